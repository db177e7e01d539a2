#pragma once

#include <QString>
#include <QWidget>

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
    bool operator==(const PlanCurvePicture&) const = default;
};

// The passage plan's curve, large: it fills whatever size its window is given, with hour and
// metre scales, the typed tides marked, the ETA, now, the keel line and the stretches with
// enough water shaded. The pointer and the arrow keys read it as they read the main window's
// curve, through the readout it is given; a screen reader hears the same readout.
class PlanCurveView : public QWidget {
    Q_OBJECT

  public:
    explicit PlanCurveView(QWidget* parent = nullptr);
    ~PlanCurveView() override;

    void setPicture(PlanCurvePicture picture);
    const PlanCurvePicture& picture() const { return picture_; }

    // What the sailor reads at a minute of the picture; empty where there is nothing to read.
    void setReadout(std::function<QString(int minute)> readout);
    std::optional<int> cursor() const { return cursor_; }

  private:
    PlanCurvePicture picture_;
    std::function<QString(int)> readout_;
    std::optional<int> cursor_;
};

} // namespace ebbrane
