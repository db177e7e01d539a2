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
    QPainter painter(this);
    renderer_.render(&painter, rect());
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
