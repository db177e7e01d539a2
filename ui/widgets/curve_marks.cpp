#include "ui/widgets/curve_marks.h"

#include "ui/look/colours.h"

#include <QPainter>

#include <algorithm>

namespace ebbrane {
namespace {

// Both twice as wide as the curve's own lines, so that neither is taken for one of them.
const QColor kKeelLineColour(0xFF, 0x00, 0x00);
const QColor kCursorColour(0xFF, 0x80, 0x00);
constexpr double kOverlayWidth = 2;

} // namespace

void drawKeelLine(QPainter& painter, double y, const QRectF& within, bool night) {
    painter.setPen(
        QPen(shownColour(kKeelLineColour, ColourRole::Text, night), kOverlayWidth, Qt::DashLine));
    const double edge = kOverlayWidth / 2;
    const double shown = std::clamp(y, within.top() + edge, within.bottom() - edge);
    painter.drawLine(QPointF(within.left(), shown), QPointF(within.right(), shown));
}

void drawCurveCursor(QPainter& painter, double x, const QRectF& within, bool night) {
    painter.setPen(QPen(shownColour(kCursorColour, ColourRole::Text, night), kOverlayWidth));
    painter.drawLine(QPointF(x, within.top()), QPointF(x, within.bottom()));
}

} // namespace ebbrane
