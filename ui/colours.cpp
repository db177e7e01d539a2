#include "ui/colours.h"

#include <QAbstractButton>
#include <QFont>
#include <QLineEdit>
#include <QPalette>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

namespace ebbrane {
namespace {

bool night = false;

// Red alone: at its brightest it stands 5.25 : 1 against black, so texts keep near the top
// and all else stays dark.
const QColor kNightText(0xF0, 0x00, 0x00);
const QColor kNightLine(0x80, 0x00, 0x00);
const QColor kNightBackground(0x00, 0x00, 0x00);

constexpr const char* kDayPalette = "dayPalette";
constexpr const char* kDayFont = "dayFont";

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
            palette.setColor(colourGroup, colourRole,
                             shownColour(day.color(colourGroup, colourRole), roleOf(colourRole)));
        }
    }
    return palette;
}

// The day's colours are kept before any colour of the window changes: a widget's palette
// takes what it does not set itself from its parent's.
void keepDay(QWidget* widget) {
    if (!widget->property(kDayPalette).isValid()) {
        widget->setProperty(kDayPalette, QVariant::fromValue(widget->palette()));
        widget->setProperty(kDayFont, QVariant::fromValue(widget->font()));
    }
}

void show(QWidget* widget) {
    const QPalette day = widget->property(kDayPalette).value<QPalette>();
    QPalette palette = night ? nightPalette(day) : day;
    if (night && (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractButton*>(widget))) {
        // A box's frame and an option's ring are drawn a shade darker than the window
        // colour: on black they would vanish.
        palette.setColor(QPalette::Window, kNightLine);
    }
    widget->setPalette(palette);
    // Softened edges of small red letters fade into the black: at night every pixel of a
    // letter is the whole red.
    QFont font = widget->property(kDayFont).value<QFont>();
    if (night) {
        font.setStyleStrategy(QFont::NoAntialias);
    }
    widget->setFont(font);
    widget->update();
}

} // namespace

bool nightColours() {
    return night;
}

void setNightColours(bool atNight) {
    static const QPalette dayTips = QToolTip::palette();
    night = atNight;
    QToolTip::setPalette(night ? nightPalette(dayTips) : dayTips);
}

QColor shownColour(QColor day, ColourRole role) {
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

void restyle(QWidget* window) {
    QList<QWidget*> widgets{window};
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isWindow()) {
            widgets << widget;
        }
    }
    // Never yet shown at night, a window stands in the day's colours already.
    if (!night && !window->property(kDayPalette).isValid()) {
        return;
    }
    for (QWidget* widget : widgets) {
        keepDay(widget);
    }
    for (QWidget* widget : widgets) {
        show(widget);
    }
}

} // namespace ebbrane
