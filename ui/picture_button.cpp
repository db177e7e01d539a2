#include "ui/picture_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace ebbrane {

PictureButton::PictureButton(const QString& picture, QWidget* parent)
    : QWidget(parent), renderer_(picture) {
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::setBorder(bool border) {
    if (border_ != border) {
        border_ = border;
        update();
    }
}

void PictureButton::paintEvent(QPaintEvent*) {
    // The picture is drawn from its vector once for each size and pixel ratio; the border
    // comes and goes on every tick of the curve, and a copy is all that takes.
    const qreal ratio = devicePixelRatioF();
    if (drawn_.size() != size() * ratio || drawn_.devicePixelRatio() != ratio) {
        drawn_ = QPixmap(size() * ratio);
        drawn_.setDevicePixelRatio(ratio);
        drawn_.fill(Qt::transparent);
        QPainter picture(&drawn_);
        renderer_.render(&picture, QRectF(QPointF(0, 0), QSizeF(size())));
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, drawn_);
    if (border_) {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

} // namespace ebbrane
