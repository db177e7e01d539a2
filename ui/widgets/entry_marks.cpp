#include "ui/widgets/entry_marks.h"

#include "ui/look/colours.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>
#include <QToolTip>

#include <algorithm>

namespace ebbrane {
namespace {

const char* const kSourceProperty = "entrySource";

// A refusal's warning sign inside the box, at its end. The message is its tooltip.
class RefusalMark : public QAction {
    Q_OBJECT

  public:
    using QAction::QAction;
};

// A note's flag: a small triangle in the box's top right corner, in the colour of a
// selection, that leaves all the box's room to what is typed in it. The note is its tooltip.
class NoteCorner : public QWidget {
    Q_OBJECT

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
        painter.drawPolygon(
            QPolygonF({QPointF(0, 0), QPointF(width(), 0), QPointF(width(), height())}));
    }

  private:
    void place() {
        const auto* box = parentWidget();
        const int side = std::max(7, box->height() * 2 / 5);
        setGeometry(box->width() - side, 0, side, side);
    }
};

// Each box carries at most one of each, known by its kind.
RefusalMark* markOf(const QLineEdit* box) {
    return box->findChild<RefusalMark*>(QString(), Qt::FindDirectChildrenOnly);
}
NoteCorner* noteOf(const QLineEdit* box) {
    return box->findChild<NoteCorner*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void markEntry(QLineEdit* box, const QString& message) {
    RefusalMark* mark = markOf(box);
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
        mark = new RefusalMark(dayAndNightIcon(QStringLiteral(":/pictures/warning.svg")), QString(),
                               box);
        box->addAction(mark, QLineEdit::TrailingPosition);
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
    NoteCorner* corner = noteOf(box);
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
    const NoteCorner* corner = noteOf(box);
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

#include "entry_marks.moc"
