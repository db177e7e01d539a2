#include "ui/builder/row_colours.h"

#include "ui/look/colours.h"

#include <QApplication>
#include <QEvent>

#include <vector>

namespace ebbrane {
namespace {

// The colours a row gives its control, and nothing else of its own: every role the row leaves
// is its surroundings'. Asked for by day alone, when the system's window colour is the day's.
QPalette rowPalette(const QWidget* widget, ControlKind kind, Rgb fg, Rgb bg) {
    QPalette palette;
    const bool textBox = kind == ControlKind::TextBox;
    if (fg != kNoColour && kind != ControlKind::Line) {
        palette.setColor(textBox ? QPalette::Text : QPalette::WindowText, rgb(fg));
        palette.setColor(QPalette::ButtonText, rgb(fg));
    }
    if (bg != kNoColour) {
        const QColor colour = bg == kWindowColour ? QPalette().color(QPalette::Window) : rgb(bg);
        // Each kind fills with its own role: a box its base, a button its button colour.
        palette.setColor(widget->backgroundRole(), colour);
        palette.setColor(QPalette::Window, colour);
    }
    return palette;
}

// A box fills itself; anything else a row gives a background fills with it.
bool filledByRow(ControlKind kind, Rgb bg) {
    return bg != kNoColour && kind != ControlKind::TextBox;
}

} // namespace

// The colours of a window built from a table, by day and at night. By day each control stands
// in its row's colours and the window in those it was given before its table was built; at
// night they all give way to the application's night palette, which every widget without
// colours of its own has taken already. No control's palette is kept for the morning: the
// rows are the day's colours. The window turns as the application's palette turns, and its
// controls are built in the colours of the time.
class TableColours : public QObject {
  public:
    explicit TableColours(QWidget* owner)
        : QObject(owner), owner_(owner), ownerColours_(owner->palette()),
          night_(isNight(QApplication::palette(owner))) {
        owner->installEventFilter(this);
        showOwner();
    }

    void add(QWidget* widget, const ControlRow& row) {
        if (row.kind != ControlKind::Label && row.kind != ControlKind::TextBox &&
            row.kind != ControlKind::Option && row.kind != ControlKind::Frame) {
            return; // a picture, a line or the curve: drawn from the palette it takes
        }
        widget->setAutoFillBackground(filledByRow(row.kind, row.bg));
        controls_.push_back({widget, row.kind, row.fg, row.bg});
        show(controls_.back());
    }

    void markAsAlarm(QWidget* widget) {
        for (const Control& control : controls_) {
            if (control.widget == widget) {
                alarm_ = widget;
                show(control);
            }
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange ||
            event->type() == QEvent::PaletteChange) {
            const bool night = isNight(QApplication::palette(owner_));
            if (night != night_) {
                night_ = night;
                showOwner();
                for (const Control& control : controls_) {
                    show(control);
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    struct Control {
        QWidget* widget; // the table's controls live as long as its window
        ControlKind kind;
        Rgb fg;
        Rgb bg;
    };

    void showOwner() const { owner_->setPalette(night_ ? QPalette() : ownerColours_); }

    void show(const Control& control) const {
        QWidget* widget = control.widget;
        if (widget == alarm_) {
            widget->setPalette(night_ ? nightAlarmPalette()
                                      : rowPalette(widget, control.kind, control.fg, control.bg));
            widget->setAutoFillBackground(night_ || filledByRow(control.kind, control.bg));
            return;
        }
        widget->setPalette(night_ ? QPalette()
                                  : rowPalette(widget, control.kind, control.fg, control.bg));
    }

    QWidget* owner_;
    QPalette ownerColours_; // as the window was given them before its table was built
    bool night_;
    std::vector<Control> controls_;
    QWidget* alarm_ = nullptr;
};

TableColours* tableColours(QWidget* owner) {
    return new TableColours(owner);
}

void addRowColours(TableColours* colours, QWidget* widget, const ControlRow& row) {
    colours->add(widget, row);
}

QColor rgb(Rgb colour) {
    return QColor::fromRgb(static_cast<QRgb>(colour));
}

void markAsAlarm(QWidget* control) {
    for (QObject* child : control->window()->children()) {
        if (auto* colours = dynamic_cast<TableColours*>(child)) {
            colours->markAsAlarm(control);
        }
    }
}

} // namespace ebbrane
