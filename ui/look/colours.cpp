#include "ui/look/colours.h"

#include "ui/widgets/picture_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QGraphicsEffect>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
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

// At night a label, a box, a button or a group of them is drawn through this. What a style
// draws in colours of its own comes out red by its lightness: a box's caret is the inverse of
// what lies under it, white on black, and a group box's frame is a grey picture. A label in a
// face too small to cover a pixel is brightened until its brightest pixel is the text red,
// each softened edge in proportion: its letters keep their shapes, weight and places.
class NightLook : public QGraphicsEffect {
  public:
    // Nothing drawn through it comes out brighter than the ceiling.
    NightLook(QWidget* widget, int ceiling) : QGraphicsEffect(widget), ceiling_(ceiling) {}

    // A style's button icons are drawn in their own greens and greys: at night the button's
    // words say it alone, and the icon waits here for the day.
    QIcon dayIcon;

  protected:
    void draw(QPainter* painter) override {
        QPoint offset;
        QImage image = sourcePixmap(Qt::DeviceCoordinates, &offset, NoPad).toImage();
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        int brightest = 0;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int red = std::max({qRed(line[x]), qGreen(line[x]), qBlue(line[x])});
                line[x] = qRgba(red, 0, 0, qAlpha(line[x]));
                brightest = std::max(brightest, red);
            }
        }
        int more = 1;
        int than = 1;
        const auto* label = qobject_cast<const QLabel*>(parent());
        if (label != nullptr && !label->text().isEmpty() && brightest > 0 &&
            QFontInfo(label->font()).pixelSize() < kFullCoveragePixels) {
            more = kNightText.red();
            than = brightest;
        }
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = std::min(255, qAlpha(line[x]) * more / than);
                const int red = std::min({ceiling_, alpha, qRed(line[x]) * more / than});
                line[x] = qRgba(red, 0, 0, alpha);
            }
        }
        const QTransform kept = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        painter->drawImage(offset, image);
        painter->setWorldTransform(kept);
    }

  private:
    int ceiling_;
};

// Keeps the controls of a window built without a table in the look of the time of day its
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
    // A picture has a night tint of its own.
    const bool own = (qobject_cast<QLabel*>(control) || qobject_cast<QLineEdit*>(control) ||
                      qobject_cast<QAbstractButton*>(control)) &&
                     !qobject_cast<PictureButton*>(control);
    const bool group = qobject_cast<QGroupBox*>(control) != nullptr;
    if (!own && !group) {
        return;
    }
    auto* look = dynamic_cast<NightLook*>(control->graphicsEffect());
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (night && look == nullptr) {
        // A group leaves what it holds as bright as it is.
        look = new NightLook(control, own ? kNightText.red() : 255);
        if (button != nullptr) {
            look->dayIcon = button->icon();
            button->setIcon(QIcon());
        }
        control->setGraphicsEffect(look);
    } else if (!night && look != nullptr) {
        if (button != nullptr) {
            button->setIcon(look->dayIcon);
        }
        control->setGraphicsEffect(nullptr);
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
