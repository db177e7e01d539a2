#include "ui/widgets/picture_button.h"

#include "ui/look/colours.h"

#include <QApplication>
#include <QPainter>
#include <QShortcutEvent>

namespace ebbrane {

QImage PictureDrawing::draw(QSize size, qreal ratio, bool night) {
    QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer_.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    if (night) {
        picture = inNightColours(picture);
    }
    return picture;
}

void PictureDrawing::paint(QPainter& painter, const QWidget& widget) {
    // The picture is drawn from its vector once for each size, pixel ratio and time of day; a
    // button's border comes and goes on every tick of the curve, and a copy is all that takes.
    const qreal ratio = widget.devicePixelRatioF();
    const bool night = isNight(widget.palette());
    if (drawn_.size() != widget.size() * ratio || drawn_.devicePixelRatio() != ratio ||
        drawnAtNight_ != night) {
        drawn_ = draw(widget.size(), ratio, night);
        drawnAtNight_ = night;
    }
    painter.drawImage(0, 0, drawn_);
}

Picture::Picture(const QString& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setFocusPolicy(Qt::NoFocus);
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture_.paint(painter, *this);
}

PictureButton::PictureButton(const QString& picture, QWidget* parent)
    : QAbstractButton(parent), picture_(picture) {
    // Its keys are its way in; a button's focus would only add a stop to the tab order.
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::setBorder(bool border) {
    // Painted once the window next shows itself, and only if it changed by then: a border
    // put on and taken off within one piece of work was never to be seen, and repainting
    // the button would repaint the frame beneath it too, each second of the watch.
    border_ = border;
    if (!borderCheckDue_) {
        borderCheckDue_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                borderCheckDue_ = false;
                if (border_ != paintedBorder_) {
                    update();
                }
            },
            Qt::QueuedConnection);
    }
}

bool PictureButton::reachable() const {
    const QWidget* modal = QApplication::activeModalWidget();
    return isVisible() && (modal == nullptr || modal == window());
}

void PictureButton::press() {
    if (reachable()) {
        click();
    }
}

bool PictureButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        // A button's keys would click a tenth of a second late, and again and again while
        // held: the picture's keys press it at once, and a key held down is one press, as
        // a mouse button held down is one click.
        const auto* keys = static_cast<QShortcutEvent*>(event);
        setShortcutAutoRepeat(keys->shortcutId(), false);
        if (!keys->isAmbiguous()) {
            press();
        }
        return true;
    }
    return QAbstractButton::event(event);
}

// The window system keeps the mouse from a hidden picture and from a window behind a
// question; a click sent to the picture itself is held to the same.
bool PictureButton::hitButton(const QPoint& pos) const {
    return reachable() && QAbstractButton::hitButton(pos);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture_.paint(painter, *this);
    paintedBorder_ = border_;
    if (border_) {
        painter.setPen(QPen(shownColour(Qt::black, ColourRole::Line, isNight(palette())), 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace ebbrane
