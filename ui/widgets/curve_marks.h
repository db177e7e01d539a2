#pragma once

#include "core/tide_curve.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace ebbrane {

// What every tide curve on screen has alike, by day: cyan above the water and the water blue,
// as the small curve was first drawn.
inline const QColor kCurveSky(0x00, 0xFF, 0xFF);
inline const QColor kCurveWater = QColor::fromRgb(kBarColour);

// Over a curve, never in it: the dashed keel line across at y, kept in sight inside within
// where it lies beyond (above high water there is never enough water, and the line stays
// along the top edge, as it does at the foot below the lowest water).
void drawKeelLine(QPainter& painter, double y, const QRectF& within, bool night);
// The readout's cursor, upright at x from within's top to its foot.
void drawCurveCursor(QPainter& painter, double x, const QRectF& within, bool night);

} // namespace ebbrane
