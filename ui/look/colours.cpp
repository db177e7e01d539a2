#include "ui/look/colours.h"

#include "ui/look/night_colours.h"
#include "ui/look/night_style.h"
#include "ui/widgets/picture_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

namespace ebbrane {
namespace {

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

} // namespace

bool nightColours() {
    return isNight(QApplication::palette());
}

void setNightColours(bool night) {
    if (night == nightColours()) {
        return;
    }
    if (night) {
        useNightStyle();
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

} // namespace ebbrane
