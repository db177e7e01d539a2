#include "ui/look/colours.h"

#include "ui/widgets/picture_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QIcon>
#include <QIconEngine>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ebbrane {
namespace {

// Red alone: at its brightest it stands 5.25 : 1 against black. The whole red is kept for the
// alarm; texts stand 4.7 : 1 just below it, pictures 3.7 : 1, and lines stay dark.
const QColor kNightAlarm(0xFF, 0x00, 0x00);
const QColor kNightText(0xF0, 0x00, 0x00);
constexpr int kNightPictureRed = 0xD0;
const QColor kNightLine(0x80, 0x00, 0x00);
// Dimmer than the lines, and yet apart from the black: a stretch shaded behind them.
const QColor kNightShade(0x48, 0x00, 0x00);
const QColor kNightBackground(0x00, 0x00, 0x00);

ColourRole roleOf(QPalette::ColorRole role) {
    switch (role) {
    case QPalette::Window:
    case QPalette::Base:
    case QPalette::AlternateBase:
    case QPalette::Button:
    case QPalette::ToolTipBase:
        return ColourRole::Background;
    case QPalette::Light:
    case QPalette::Midlight:
    case QPalette::Mid:
    case QPalette::Dark:
    case QPalette::Shadow:
    case QPalette::Highlight:
        return ColourRole::Line;
    default:
        return ColourRole::Text;
    }
}

QPalette nightPalette(const QPalette& day) {
    QPalette palette = day;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourGroup = static_cast<QPalette::ColorGroup>(group);
            const auto colourRole = static_cast<QPalette::ColorRole>(role);
            if (colourRole == QPalette::NoRole) {
                continue;
            }
            palette.setColor(
                colourGroup, colourRole,
                shownColour(day.color(colourGroup, colourRole), roleOf(colourRole), true));
        }
    }
    return palette;
}

// The letters of a face this few pixels high never cover a whole pixel: smoothed, even their
// cores fall short of the text red, and the text of its 4.5 : 1.
constexpr int kFullCoveragePixels = 10;

// Letters too small to reach their red, brightened until the brightest of their pixels is the
// text red, each softened edge in proportion: they keep their shapes, weight and places.
QPixmap brightenedLetters(const QPainter& painter, QSize size, int flags, QColor colour,
                          const QString& text) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QFont font = painter.font();
    const QString key = QStringLiteral("night letters %1 %2 %3 %4 %5 %6")
                            .arg(font.key(), QString::number(flags), QString::number(size.width()),
                                 QString::number(size.height()), QString::number(colour.rgba()),
                                 QString::number(ratio)) +
                        text;
    QPixmap kept;
    if (QPixmapCache::find(key, &kept)) {
        return kept;
    }
    QImage letters(size * ratio, QImage::Format_ARGB32_Premultiplied);
    letters.setDevicePixelRatio(ratio);
    letters.fill(Qt::transparent);
    QPainter drawing(&letters);
    drawing.setFont(QFont(font, painter.device()));
    drawing.setPen(colour);
    drawing.drawText(QRect(QPoint(), size), flags, text);
    drawing.end();
    int brightest = 0;
    for (int y = 0; y < letters.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(letters.constScanLine(y));
        for (int x = 0; x < letters.width(); ++x) {
            brightest = std::max(brightest, qRed(line[x]));
        }
    }
    const int more = kNightText.red();
    for (int y = 0; brightest > 0 && y < letters.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(letters.scanLine(y));
        for (int x = 0; x < letters.width(); ++x) {
            const int alpha = std::min(255, qAlpha(line[x]) * more / brightest);
            const int red = std::min({more, alpha, qRed(line[x]) * more / brightest});
            line[x] = qRgba(red, 0, 0, alpha);
        }
    }
    kept = QPixmap::fromImage(letters);
    QPixmapCache::insert(key, kept);
    return kept;
}

// The application's style, whichever the desktop gives, as it is drawn at night. The night
// palette turns nearly all it draws to red, and this takes care of the rest: the frames,
// panels and indicators a style draws in greys of its own (a group's frame is a grey picture,
// a button's edge has a white line inside it) keep only their red; a box's caret, the inverse
// of what lies under it and so white on black, is drawn in the text red; and letters too
// small to reach the text red are brightened. By day it draws exactly as the style it holds.
class NightStyle : public QProxyStyle {
  public:
    explicit NightStyle(QStyle* style) : QProxyStyle(style) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Red and the alpha are kept bit for bit, and green and blue are cleared: a grey
        // becomes the red of its lightness, and what is red already stays as it is. Where
        // the painter has no such mode, a printer's, the style's own drawing stands.
        if (isNight(option->palette) &&
            painter->paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
            painter->save();
            painter->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            painter->fillRect(option->rect, QColor(0xFF, 0x00, 0x00));
            painter->restore();
        }
    }

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text, QPalette::ColorRole role) const override {
        if (!enabled || text.isEmpty() || rect.isEmpty() || !isNight(palette) ||
            QFontInfo(painter->font()).pixelSize() >= kFullCoveragePixels) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
            return;
        }
        const QColor colour =
            role == QPalette::NoRole ? painter->pen().color() : palette.color(role);
        painter->drawPixmap(rect.topLeft(),
                            brightenedLetters(*painter, rect.size(), flags, colour, text));
    }

    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        if (qobject_cast<QLineEdit*>(widget) != nullptr) {
            widget->installEventFilter(this);
        }
    }
    using QProxyStyle::polish;

    void unpolish(QWidget* widget) override {
        widget->removeEventFilter(this);
        QProxyStyle::unpolish(widget);
    }
    using QProxyStyle::unpolish;

  protected:
    // A box with the keyboard paints itself, caret and all, and then the room of its caret is
    // darkened to the text red: the caret, when it shows, comes out in it, and the letters
    // beside it are no brighter than that already.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (event->type() != QEvent::Paint || box == nullptr || !box->hasFocus() ||
            !isNight(box->palette())) {
            return QProxyStyle::eventFilter(watched, event);
        }
        static_cast<QObject*>(box)->event(event); // its own paintEvent, as if unfiltered
        QPainter painter(box);
        painter.setCompositionMode(QPainter::CompositionMode_Darken);
        painter.fillRect(box->inputMethodQuery(Qt::ImCursorRectangle).toRect(), kNightText);
        return true;
    }
};

// A style's button icons are drawn in their own greens and greys: at night the button's words
// say it alone, and the icon waits on the button for the day.
constexpr char kDayIcon[] = "dayIcon";

// Keeps the buttons of a window built without a table in the look of the time of day its
// palette says. A dialog of Qt's is known only by what it holds: it is gone through again
// only as its palette turns between day and night.
class NightLooks : public QObject {
  public:
    explicit NightLooks(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

    void show() {
        night_ = isNight(window_->palette());
        showNightLook(window_, night_);
        for (QWidget* widget : window_->findChildren<QWidget*>()) {
            if (!widget->isWindow()) {
                showNightLook(widget, night_);
            }
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange && isNight(window_->palette()) != night_) {
            show();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* window_;
    bool night_ = false;
};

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

} // namespace

bool nightColours() {
    return isNight(QApplication::palette());
}

void setNightColours(bool night) {
    if (night == nightColours()) {
        return;
    }
    if (night) {
        // Once the first night comes the style stays: by day it draws as the one it holds.
        if (dynamic_cast<NightStyle*>(QApplication::style()) == nullptr) {
            QApplication::setStyle(new NightStyle(QApplication::style()));
        }
        const QPalette palette = nightPalette(QApplication::palette());
        QApplication::setPalette(palette);
        // A box's frame, an option's ring and a button's edge are drawn a shade darker than
        // the window colour: on black they would vanish.
        QPalette boxes = palette;
        boxes.setColor(QPalette::Window, kNightLine);
        for (const char* kind : {"QLineEdit", "QRadioButton", "QCheckBox", "QPushButton"}) {
            QApplication::setPalette(boxes, kind);
        }
        QToolTip::setPalette(palette);
    } else {
        // As if none had ever been set: the style's and the desktop's own, and no palette
        // of a kind of widget but those the desktop gives.
        QApplication::setPalette(QPalette());
        QToolTip::setPalette(QPalette());
    }
    // The windows would take the new palette only as the event loop next runs: whoever
    // switched sees every window in it at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
}

bool isNight(const QPalette& palette) {
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button,
          QPalette::ButtonText}) {
        const QColor colour = palette.color(role);
        if (colour.green() != 0 || colour.blue() != 0) {
            return false;
        }
    }
    return true;
}

QColor shownColour(QColor day, ColourRole role, bool night) {
    if (!night) {
        return day;
    }
    switch (role) {
    case ColourRole::Text:
        return kNightText;
    case ColourRole::Line:
        return kNightLine;
    case ColourRole::Shade:
        return kNightShade;
    case ColourRole::Background:
        break;
    }
    return kNightBackground;
}

QPalette nightAlarmPalette() {
    QPalette palette;
    palette.setColor(QPalette::WindowText, kNightBackground);
    palette.setColor(QPalette::Window, kNightAlarm);
    return palette;
}

void showNightLook(QWidget* control, bool night) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    // A picture has a night tint of its own.
    if (button == nullptr || qobject_cast<PictureButton*>(control) != nullptr) {
        return;
    }
    const QVariant dayIcon = button->property(kDayIcon);
    if (night && !dayIcon.isValid()) {
        button->setProperty(kDayIcon, QVariant::fromValue(button->icon()));
        button->setIcon(QIcon());
    } else if (!night && dayIcon.isValid()) {
        button->setIcon(dayIcon.value<QIcon>());
        button->setProperty(kDayIcon, QVariant());
    }
}

void restyle(QWidget* window) {
    NightLooks* looks = nullptr;
    for (QObject* child : window->children()) {
        if (auto* kept = dynamic_cast<NightLooks*>(child)) {
            looks = kept;
        }
    }
    if (looks == nullptr) {
        looks = new NightLooks(window);
    }
    looks->show();
}

namespace {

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
