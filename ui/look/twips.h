#pragma once

#include <QRect>
#include <QtGlobal>

namespace ebbrane {

// The layout is drawn in twips (1/1440 inch); at 96 dpi that is 15 twips to a logical
// pixel, and Qt's high-DPI scaling takes it from there.
constexpr double kTwipsPerPixel = 15.0;

inline int twipsToPixels(double twips) {
    return qRound(twips / kTwipsPerPixel);
}

inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace ebbrane
