#pragma once

#include "core/trace_canvas.h"
#include "ui/card/passage_card.h"

#include <QColor>
#include <QFont>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <string_view>
#include <utility>
#include <vector>

class QPageLayout;
class QPainter;

namespace ebbrane {

// The passage card's page: where things stand on it, and the means of drawing them.

// The page is laid out in points (1/72 inch) from the whole page's top-left corner.
constexpr double kMargin = 36;
constexpr double kLine = 12;
constexpr double kTallestCurve = 300;
constexpr double kShortestCurve = 100;
// Room kept for everything below the curve: its legend, the half-hourly heights, the arrival
// and the line on the method, each at its longest.
constexpr double kBelowCurve = 320;
// The heading and the tide's entries, a secondary port's included.
constexpr double kAboveCurve = 150;

// In black and white the curve's two kinds of line stay apart by shade and pattern: the
// estimate a grey area, the keel line dashed.
const QColor kFill(0xBE, 0xBE, 0xBE);
const QColor kInk(0x00, 0x00, 0x00);
constexpr double kScaleWidth = 0.4;

// Sized in points: the painter draws in points whatever the device's resolution.
QFont cardFont(int points, bool bold = false);

// How the heights were estimated: by a listed port's own curve or by the cosine rule.
QString method(const TideCurve& curve);

// Two decimals with a point whatever the locale, as the curve's readout shows a height.
QString metres(double value);

// The port a page is headed with, and a secondary port's standard port.
QString portHeading(const TideState& entries);

// The curve's canvas on the page: as many twips to a point across as down, kCardCurveTwips
// across the content's width.
struct CurveFrame {
    QRectF area; // points
    int heightTwips;

    double pointsPerTwip() const { return area.width() / kCardCurveTwips; }
    QPointF at(double x, double y) const {
        return area.topLeft() + QPointF(x, y) * pointsPerTwip();
    }
};

// The page's content: the page inside its margins and the device's printable area.
QRectF contentRect(const QPageLayout& layout);
CurveFrame curveFrame(const QPageLayout& layout);

// What the curve is drawn on, on paper: the same strokes as on screen, in points. The bars
// stand side by side, so they are filled as one grey area, a run at a time.
class PageCanvas : public TraceCanvas {
  public:
    PageCanvas(QPainter& painter, const CurveFrame& frame);
    ~PageCanvas() override;

    int height() const override { return frame_.heightTwips; }
    int width() const override { return kCardCurveTwips; }
    int left() const override { return 0; }
    void Clear() override { bars_.clear(); }
    void DrawLine(double x1, double y1, double x2, double y2, Rgb colour) override;
    void PrintAt(double x, double y, std::string_view text) override;

  private:
    void addBar(double x, double top);
    void fillBars();

    QPainter& painter_;
    const CurveFrame& frame_;
    QPolygonF bars_; // twips
};

// Writes lines of text down the page.
class Writer {
  public:
    Writer(QPainter& painter, QRectF content) : painter_(painter), content_(content) {
        y_ = content.top();
    }
    double y() const { return y_; }
    void moveTo(double y) { y_ = y; }
    void skip(double points) { y_ += points; }

    // A line, or more where it is too long for the page's width.
    void line(const QString& text, const QFont& font, double indent = 0);
    // Texts on one line, each at its left edge from the content's left, or right-aligned to
    // it when negative.
    void cells(const std::vector<std::pair<double, QString>>& texts, const QFont& font);
    void rule();

  private:
    QPainter& painter_;
    QRectF content_;
    double y_;
};

} // namespace ebbrane
