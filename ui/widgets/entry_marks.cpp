#include "ui/widgets/entry_marks.h"

#include "ui/look/colours.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QToolTip>

namespace ebbrane {
namespace {

const QString kMarkName = QStringLiteral("entryMark");
const QString kNoteName = QStringLiteral("entryNote");

QAction* markOf(const QLineEdit* box, const QString& name = kMarkName) {
    return box->findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

} // namespace

void markEntry(QLineEdit* box, const QString& message) {
    QAction* mark = markOf(box);
    if (message.isEmpty()) {
        if (mark != nullptr) {
            delete mark;
            // A note beneath the refusal speaks again.
            const QString note = entryNote(box);
            box->setToolTip(note);
            box->setAccessibleDescription(note);
            QToolTip::hideText();
        }
        return;
    }
    if (mark == nullptr) {
        mark = box->addAction(dayAndNightIcon(QStringLiteral(":/pictures/warning.svg")),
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

void noteEntry(QLineEdit* box, const QString& note) {
    QAction* mark = markOf(box, kNoteName);
    const bool refused = markOf(box) != nullptr;
    if (note.isEmpty()) {
        if (mark != nullptr) {
            delete mark;
            if (!refused) {
                box->setToolTip({});
                box->setAccessibleDescription({});
            }
        }
        return;
    }
    if (mark != nullptr && mark->toolTip() == note) {
        return;
    }
    if (mark == nullptr) {
        mark = box->addAction(dayAndNightIcon(QStringLiteral(":/pictures/note.svg")),
                              QLineEdit::TrailingPosition);
        mark->setObjectName(kNoteName);
    }
    mark->setToolTip(note);
    if (!refused) {
        box->setToolTip(note);
        box->setAccessibleDescription(note);
        if (box->isVisible()) {
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), note, box);
        }
    }
}

QString entryNote(const QLineEdit* box) {
    const QAction* mark = markOf(box, kNoteName);
    return mark == nullptr ? QString() : mark->toolTip();
}

} // namespace ebbrane
