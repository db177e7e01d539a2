#include "ui/widgets/entry_marks.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QToolTip>

namespace ebbrane {
namespace {

const QString kMarkName = QStringLiteral("entryMark");

QAction* markOf(const QLineEdit* box) {
    return box->findChild<QAction*>(kMarkName, Qt::FindDirectChildrenOnly);
}

} // namespace

void markEntry(QLineEdit* box, const QString& message) {
    QAction* mark = markOf(box);
    if (message.isEmpty()) {
        if (mark != nullptr) {
            delete mark;
            box->setToolTip({});
            box->setAccessibleDescription({});
            QToolTip::hideText();
        }
        return;
    }
    if (mark == nullptr) {
        mark = box->addAction(QIcon(QStringLiteral(":/pictures/warning.svg")),
                              QLineEdit::TrailingPosition);
        mark->setObjectName(kMarkName);
    }
    if (mark->toolTip() == message && box->toolTip() == message) {
        return;
    }
    mark->setToolTip(message);
    box->setToolTip(message);
    box->setAccessibleDescription(message);
    showEntryMark(box);
}

void showEntryMark(QLineEdit* box) {
    const QString message = entryMark(box);
    if (box->isVisible() && !message.isEmpty()) {
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), message, box);
    }
}

QString entryMark(const QLineEdit* box) {
    const QAction* mark = markOf(box);
    return mark == nullptr ? QString() : mark->toolTip();
}

} // namespace ebbrane
