#include "ui/accessible.h"

#include "ui/picture_button.h"

#include <QAccessibleWidget>

namespace ebbrane {
namespace {

// What a screen reader finds in a picture button: a button it can press, and the keys that
// press it.
class AccessiblePictureButton : public QAccessibleWidget {
  public:
    explicit AccessiblePictureButton(PictureButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // The screen reader waits for its press to be answered: the click comes after the
        // answer, or a question it asks (leave Ebbrane?) would hold the reader until answered.
        if (action == pressAction()) {
            QMetaObject::invokeMethod(button(), &PictureButton::click, Qt::QueuedConnection);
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
    PictureButton* button() const { return static_cast<PictureButton*>(widget()); }
    QString keys() const { return button()->shortcut().toString(QKeySequence::NativeText); }
};

QAccessibleInterface* accessibleWidget(const QString& className, QObject* object) {
    if (className == QLatin1String(PictureButton::staticMetaObject.className())) {
        return new AccessiblePictureButton(static_cast<PictureButton*>(object));
    }
    // The main window and the information windows are plain widgets, which a screen reader
    // would otherwise take for a pane inside some other window and not name as it comes up.
    if (className == QLatin1String("QWidget") && static_cast<QWidget*>(object)->isWindow()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installAccessibleWidgets() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWidget);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ebbrane
