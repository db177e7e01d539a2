#include "ui/widgets/window_note.h"

#include "ui/widgets/accessible.h"

#include <QApplication>
#include <QEvent>

namespace ebbrane {
namespace {

// Long enough to be read twice over, glancing up from the chart.
constexpr int kShownMsecs = 8000;

} // namespace

WindowNote::WindowNote(QWidget* window) : QLabel(window) {
    installAccessibleWidgets();
    setObjectName(QStringLiteral("WindowNote"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The tooltip's colours: by day and at night, a note that stands apart from the panels.
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setMargin(4);
    hide();
    shown_.setSingleShot(true);
    shown_.setInterval(kShownMsecs);
    connect(&shown_, &QTimer::timeout, this, &QWidget::hide);
    window->installEventFilter(this);
}

void WindowNote::tell(const QString& text) {
    setText(text);
    setAccessibleName(text);
    place();
    // Shown afresh, so that a screen reader speaks the new words too.
    hide();
    raise();
    show();
    shown_.start();
    // It lies over the foot of a panel: the sailor's next key or click puts it away.
    qApp->installEventFilter(this);
}

void WindowNote::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QLabel::hideEvent(event);
}

void WindowNote::place() {
    const QWidget* window = parentWidget();
    const int width = window->width();
    const int height = heightForWidth(width);
    setGeometry(0, window->height() - height, width, height);
}

bool WindowNote::eventFilter(QObject* watched, QEvent* event) {
    // The window narrows and widens as its panels slide: the note keeps to its foot.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden()) {
        place();
    }
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) &&
        watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == parentWidget()->window()) {
        hide();
    }
    return QLabel::eventFilter(watched, event);
}

} // namespace ebbrane
