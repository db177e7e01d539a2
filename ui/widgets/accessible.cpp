#include "ui/widgets/accessible.h"

#include "ui/widgets/picture_button.h"
#include "ui/widgets/window_note.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>

#include <functional>
#include <utility>

namespace ebbrane {
namespace {

// What a screen reader finds in what the sailor presses (a picture button, the "!"): a button
// it can press, and the keys that press it.
class AccessiblePressable : public QAccessibleWidget {
  public:
    AccessiblePressable(QWidget* widget, std::function<void()> press,
                        std::function<QKeySequence()> keys)
        : QAccessibleWidget(widget, QAccessible::Button), press_(std::move(press)),
          keys_(std::move(keys)) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // The screen reader waits for its press to be answered: the press comes after the
        // answer, or a question it asks (leave Ebbrane?) would hold the reader until answered.
        if (action == pressAction()) {
            QMetaObject::invokeMethod(widget(), press_, Qt::QueuedConnection);
        }
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction() && !keys().isEmpty()) {
            return {keys()};
        }
        return {};
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Accelerator ? keys() : QAccessibleWidget::text(kind);
    }

  private:
    QString keys() const { return keys_().toString(QKeySequence::NativeText); }

    std::function<void()> press_;
    std::function<QKeySequence()> keys_;
};

QAccessibleInterface* accessibleWidget(const QString& className, QObject* object) {
    if (className == QLatin1String(PictureButton::staticMetaObject.className())) {
        auto* button = static_cast<PictureButton*>(object);
        return new AccessiblePressable(
            button, [button] { button->press(); }, [button] { return button->shortcut(); });
    }
    // Orca speaks an object of role notification as it starts showing, and passes over a
    // label that does.
    if (className == QLatin1String(WindowNote::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    // A label pressed for its action, as the "!" is pressed to acknowledge the alarm.
    if (className == QLatin1String("QLabel") &&
        !static_cast<QWidget*>(object)->actions().isEmpty()) {
        auto* label = static_cast<QWidget*>(object);
        return new AccessiblePressable(
            label, [label] { label->actions().constFirst()->trigger(); },
            [label] { return label->actions().constFirst()->shortcut(); });
    }
    // The main window and the information windows are plain widgets, which a screen reader
    // would otherwise take for a pane inside some other window and not name as it comes up.
    if (className == QLatin1String("QWidget") && static_cast<QWidget*>(object)->isWindow()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

// The alarm as a screen reader hears it. Qt 6.4's AT-SPI bridge drops QAccessible::Alert, and
// Orca passes over a label that starts showing; it speaks an object of role notification as
// it starts showing. The "!" label cannot be that object: it starts showing each time the
// arrival panel opens, before any tide too, and not at all while another panel is open. So a
// notice with no widget of its own stands beside it, shown only as the alarm begins.
class AlarmNotice : public QObject {
  public:
    explicit AlarmNotice(QWidget* warning) : QObject(warning), warning_(warning) {
        setObjectName(QStringLiteral("WarningNotice"));
    }
    QWidget* warning() const { return warning_; }

    QString alarm;
    bool standing = false;

  private:
    QWidget* warning_;
};

class AccessibleAlarmNotice : public QAccessibleObject {
  public:
    explicit AccessibleAlarmNotice(AlarmNotice* notice) : QAccessibleObject(notice) {}

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !notice()->standing;
        return state;
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? notice()->alarm : QString();
    }
    QRect rect() const override { return parent()->rect(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(notice()->warning());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  private:
    AlarmNotice* notice() const { return static_cast<AlarmNotice*>(object()); }
};

AlarmNotice* alarmNotice(QWidget* warning) {
    for (QObject* child : warning->children()) {
        if (auto* notice = dynamic_cast<AlarmNotice*>(child)) {
            return notice;
        }
    }
    auto* notice = new AlarmNotice(warning);
    QAccessible::registerAccessibleInterface(new AccessibleAlarmNotice(notice));
    return notice;
}

} // namespace

void tellAlarm(QWidget* warning, const std::optional<QString>& alarm) {
    AlarmNotice* notice = alarmNotice(warning);
    if (alarm.has_value() == notice->standing) {
        return;
    }
    notice->standing = alarm.has_value();
    notice->alarm = alarm.value_or(QString());
    QAccessibleEvent shown(notice,
                           notice->standing ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&shown);
}

void installAccessibleWidgets() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWidget);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ebbrane
