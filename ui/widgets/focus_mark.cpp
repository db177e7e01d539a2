#include "ui/widgets/focus_mark.h"

#include "ui/look/colours.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace ebbrane {
namespace {

const QColor kDayMark(0xD0, 0x50, 0x00); // 3.9 : 1 on white, and apart from every box colour
constexpr int kMarkWidth = 2;
constexpr int kGap = 1; // between the mark and what it marks

} // namespace

FocusMark::FocusMark(QWidget* window) : QWidget(window), window_(window) {
    setObjectName(QStringLiteral("FocusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusMark::follow(QWidget* focused) {
    if (marked_ != nullptr) {
        marked_->removeEventFilter(this);
    }
    marked_ = focused != nullptr && focused->window() == window_ && focused != window_ ? focused
                                                                                       : nullptr;
    if (marked_ == nullptr) {
        hide();
        return;
    }
    marked_->installEventFilter(this);
    setParent(marked_->parentWidget());
    place();
}

void FocusMark::place() {
    if (marked_ == nullptr || !marked_->isVisible()) {
        hide();
        return;
    }
    const int out = kMarkWidth + kGap;
    setGeometry(marked_->geometry().adjusted(-out, -out, out, out));
    show();
    raise();
    update();
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == marked_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            place();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusMark::paintEvent(QPaintEvent* event) {
    // The mark is a ring about what it marks, clear inside: what is painted again within the
    // marked widget, as a new curve is, touches none of the ring.
    const int clear = kMarkWidth + kGap;
    if (rect().adjusted(clear, clear, -clear, -clear).contains(event->rect())) {
        return;
    }
    QPainter painter(this);
    painter.setPen(QPen(shownColour(kDayMark, ColourRole::Text, isNight(palette())), kMarkWidth,
                        Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const qreal half = kMarkWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

} // namespace ebbrane
