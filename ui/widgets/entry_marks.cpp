#include "ui/widgets/entry_marks.h"

#include "ui/look/colours.h"

#include <QAction>
#include <QEvent>
#include <QPainter>
#include <QPolygonF>
#include <QIcon>
#include <QLineEdit>
#include <QToolTip>

#include <algorithm>

namespace ebbrane {
namespace {

const QString kMarkName = QStringLiteral("entryMark");
const QString kNoteName = QStringLiteral("entryNote");

const char* const kSourceProperty = "entrySource";

QAction* markOf(const QLineEdit* box) {
    return box->findChild<QAction*>(kMarkName, Qt::FindDirectChildrenOnly);
}

// A note's flag: a small triangle in the box's top right corner, in the colour of a
// selection, that leaves all the box's room to what is typed in it. The note is its tooltip.
class NoteCorner : public QWidget {
  public:
    explicit NoteCorner(QLineEdit* box) : QWidget(box) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        box->installEventFilter(this);
        place();
        show();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            place();
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Highlight));
        painter.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(width(), 0),
                                       QPointF(width(), height())}));
    }

  private:
    void place() {
        const auto* box = parentWidget();
        const int side = std::max(7, box->height() * 2 / 5);
        setGeometry(box->width() - side, 0, side, side);
    }
};

} // namespace

void markEntry(QLineEdit* box, const QString& message) {
    QAction* mark = markOf(box);
    if (message.isEmpty()) {
        if (mark != nullptr) {
            delete mark;
            // A note beneath the refusal speaks again, or where the entry came from.
            const QString note = entryNote(box).isEmpty() ? entrySource(box) : entryNote(box);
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
    auto* corner = box->findChild<QWidget*>(kNoteName, Qt::FindDirectChildrenOnly);
    const bool refused = markOf(box) != nullptr;
    if (note.isEmpty()) {
        if (corner != nullptr) {
            delete corner;
            if (!refused) {
                box->setToolTip(entrySource(box));
                box->setAccessibleDescription(entrySource(box));
            }
        }
        return;
    }
    if (corner != nullptr && corner->toolTip() == note) {
        return;
    }
    if (corner == nullptr) {
        corner = new NoteCorner(box);
        corner->setObjectName(kNoteName);
    }
    corner->setToolTip(note);
    if (!refused) {
        box->setToolTip(note);
        box->setAccessibleDescription(note);
        if (box->isVisible()) {
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), note, box);
        }
    }
}

QString entryNote(const QLineEdit* box) {
    const auto* corner = box->findChild<QWidget*>(kNoteName, Qt::FindDirectChildrenOnly);
    return corner == nullptr ? QString() : corner->toolTip();
}

void sourceEntry(QLineEdit* box, const QString& source) {
    box->setProperty(kSourceProperty, source);
    if (markOf(box) == nullptr && entryNote(box).isEmpty()) {
        box->setToolTip(source);
        box->setAccessibleDescription(source);
    }
}

QString entrySource(const QLineEdit* box) {
    return box->property(kSourceProperty).toString();
}

} // namespace ebbrane
