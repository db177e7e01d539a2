#pragma once

#include "ui/widgets/curve_reader.h"

#include <QDate>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

#include <functional>
#include <optional>
#include <vector>

namespace ebbrane {

// A typed high or low water as the plan's curve marks it.
struct PlanCurveTide {
    int minute = 0; // minutes of the picture, from its first sample
    double metres = 0;
    bool high = false;
    QString label; // as written beside the mark, e.g. "14:30  6.1 m"
    bool operator==(const PlanCurveTide&) const = default;
};

// A stretch with enough water under the keel, both ends included, in minutes of the picture.
struct PlanCurveSpan {
    int first = 0;
    int last = 0;
    bool operator==(const PlanCurveSpan&) const = default;
};

// What the plan's large curve shows, all of it worked out before it reaches the view: the view
// only draws. Minutes count from the first sample; startBoatMins is that minute by the boat's
// clock after the midnight of the plan's date (it may run past 1440 into the next day).
struct PlanCurvePicture {
    int startBoatMins = 0;
    std::vector<double> metres; // the estimated height at each minute, from the first
    std::vector<PlanCurveTide> tides;
    std::optional<int> eta;                 // minute of the picture
    std::optional<int> now;                 // minute of the picture, when the plan is today
    std::optional<double> keelLineMetres;   // height of tide giving just the margin, if any
    std::vector<PlanCurveSpan> enoughWater; // shaded
    // The plan's date by the boat's clock, whose midnight startBoatMins counts from: the hour
    // scale names each day it runs into. Without it, a day passed is "next day".
    QDate date;
    bool operator==(const PlanCurvePicture&) const = default;
};

// The passage plan's curve, large: it fills whatever size its window is given, with hour and
// metre scales, the typed tides marked, the ETA, now, the keel line and the stretches with
// enough water shaded. The pointer and the arrow keys read it as they read the main window's
// curve, through the readout it is given; a screen reader hears the same readout.
//
// The drawing is kept as an image at the screen's pixel ratio and made again only for a new
// picture, size, palette, font or screen: any other painting, a cursor moved or a window
// uncovered, puts the kept image on screen and the cursor over it.
class PlanCurveView : public QWidget {
    Q_OBJECT

  public:
    explicit PlanCurveView(QWidget* parent = nullptr);
    ~PlanCurveView() override;

    void setPicture(PlanCurvePicture picture);
    const PlanCurvePicture& picture() const { return picture_; }

    // What the sailor reads at a minute of the picture; empty where there is nothing to read.
    void setReadout(std::function<QString(int minute)> readout);
    std::optional<int> cursor() const { return reader_.cursor(); }

    // Where a height at a minute of the picture stands on the view, in its pixels.
    QPointF placeOf(double minute, double metres) const;
    // The frame the curve is drawn in, inside its scales.
    QRectF frame() const { return layout_.frame; }
    // The drawing as it was last painted.
    const QImage& image() const { return image_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Where the picture goes at the view's size and in its font: worked out as either changes
    // or a new picture comes, not at each painting.
    struct Layout {
        QRectF frame;
        double minuteWidth = 0; // pixels a minute, from the frame's left
        double datumY = 0;      // the y of chart datum
        double metreHeight = 0; // pixels a metre, upwards
        double metreStep = 1;   // metres between the scale's lines
        int hourStep = 1;       // hours between the labelled hour lines
    };
    void arrange();
    void render();
    void drawWater(QPainter& painter, bool night) const;
    void drawScales(QPainter& painter, bool night) const;
    void drawMarks(QPainter& painter, bool night) const;
    double xOf(double minute) const;
    double yOf(double metres) const;
    std::optional<int> minuteAt(double x) const;
    int lastMinute() const { return static_cast<int>(picture_.metres.size()) - 1; }

    PlanCurvePicture picture_;
    CurveReader reader_;
    Layout layout_;
    QImage image_;
    bool drawn_ = false; // the kept image shows the picture at the view's size and look
};

} // namespace ebbrane
