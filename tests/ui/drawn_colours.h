#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace ebbrane {

// Colours as they are drawn, measured as an eye reads them: WCAG's relative luminance and
// contrast ratio.
inline double luminance(QColor colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

inline double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a widget's text as it is drawn: its most common colour is taken for the
// background, the colour that stands out most from it for the text.
inline double drawnContrast(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb background = counts.begin()->first;
    for (const auto& [colour, count] : counts) {
        if (count > counts[background]) {
            background = colour;
        }
    }
    double best = 1;
    for (const auto& [colour, count] : counts) {
        best = std::max(best, contrast(QColor(colour), QColor(background)));
    }
    return best;
}

// Red alone, and no brighter than the texts.
inline bool nightColoured(QColor colour) {
    return colour.green() == 0 && colour.blue() == 0 && colour.red() <= 0xF0;
}

} // namespace ebbrane
