// Pictures and icons as they are shown at night.
#include "ui/look/colours.h"

#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ebbrane {
namespace {

// The red a picture's lightest shape comes out in: 3.7 : 1 against black, dimmer than any
// text.
constexpr int kNightPictureRed = 0xD0;

// CIE lightness, 0 to 1, of each sRGB level of grey.
double lightness(QRgb colour) {
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> levels{};
        for (int level = 0; level < 256; ++level) {
            const double c = level / 255.0;
            levels[level] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return levels;
    }();
    const double luminance = 0.2126 * linear[qRed(colour)] + 0.7152 * linear[qGreen(colour)] +
                             0.0722 * linear[qBlue(colour)];
    return luminance <= 216.0 / 24389 ? luminance * 24389 / 2700
                                      : (116 * std::cbrt(luminance) - 16) / 100;
}
class DayAndNightIconEngine : public QIconEngine {
  public:
    explicit DayAndNightIconEngine(QIcon day) : day_(std::move(day)) {}

    // size in the device's pixels, as QIcon asks.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap shown = day_.pixmap(size, 1.0, mode, state);
        if (nightColours()) {
            shown = QPixmap::fromImage(inNightColours(shown.toImage()));
        }
        return shown;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale = painter->device()->devicePixelRatioF();
        QPixmap shown = pixmap(rect.size() * scale, mode, state);
        shown.setDevicePixelRatio(scale);
        painter->drawPixmap(rect, shown);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return day_.actualSize(size, mode, state);
    }
    QIconEngine* clone() const override { return new DayAndNightIconEngine(day_); }

  private:
    QIcon day_;
};

} // namespace

QIcon dayAndNightIcon(const QString& path) {
    return QIcon(new DayAndNightIconEngine(QIcon(path)));
}

QImage inNightColours(QImage picture) {
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    const qsizetype count = qsizetype(picture.width()) * picture.height();
    if (count == 0) {
        return picture;
    }
    std::vector<double> light(count);
    double mean = 0;
    for (int y = 0, i = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x, ++i) {
            light[i] = lightness(qUnpremultiply(line[x]));
            mean += qAlpha(line[x]) / 255.0 * light[i] / count;
        }
    }
    // A picture mostly light, a white clock face or a sky, would be a lamp in the dark: its
    // light and dark change places, and the face goes dark under bright hands.
    const bool turned = mean > 0.5;
    std::vector<double> seen(count);
    for (int y = 0, i = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x, ++i) {
            if (turned) {
                light[i] = 1 - light[i];
            }
            seen[i] = qAlpha(line[x]) / 255.0 * light[i];
        }
    }
    // The lightest tone that covers a twentieth of the picture, more than a speck, becomes
    // the brightest red, and every other tone keeps its place below it: shapes that differ
    // in lightness by day still differ at night.
    const auto top = seen.end() - 1 - count / 20;
    std::nth_element(seen.begin(), top, seen.end());
    const double brightest = *top > 0 ? *top : 1;
    for (int y = 0, i = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x, ++i) {
            const int alpha = qAlpha(line[x]);
            const double red = kNightPictureRed * std::min(1.0, light[i] / brightest);
            line[x] = qRgba(qRound(red * alpha / 255), 0, 0, alpha);
        }
    }
    return picture;
}
} // namespace ebbrane
