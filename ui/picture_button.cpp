#include "ui/picture_button.h"

#include "ui/colours.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace ebbrane {

Picture::Picture(const QString& picture, QWidget* parent) : QWidget(parent), renderer_(picture) {
    setFocusPolicy(Qt::NoFocus);
}

QImage Picture::draw(qreal ratio) {
    QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer_.render(&painter, QRectF(QPointF(0, 0), QSizeF(size())));
    painter.end();
    if (nightColours()) {
        picture = inNightColours(picture);
    }
    return picture;
}

void Picture::paintPicture(QPainter& painter) {
    // The picture is drawn from its vector once for each size and pixel ratio; a button's
    // border comes and goes on every tick of the curve, and a copy is all that takes.
    const qreal ratio = devicePixelRatioF();
    if (drawn_.size() != size() * ratio || drawn_.devicePixelRatio() != ratio ||
        drawnAtNight_ != nightColours()) {
        drawn_ = draw(ratio);
        drawnAtNight_ = nightColours();
    }
    painter.drawImage(0, 0, drawn_);
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPicture(painter);
}

PictureButton::PictureButton(const QString& picture, QWidget* parent) : Picture(picture, parent) {}

void PictureButton::setBorder(bool border) {
    if (border_ != border) {
        border_ = border;
        update();
    }
}

void PictureButton::setShortcut(const QKeySequence& keys) {
    if (shortcut_ == nullptr) {
        // The keys belong to the picture's window, and only while the picture is in sight.
        shortcut_ = new QShortcut(this);
        // A key held down is one press, as a mouse button held down is one click.
        shortcut_->setAutoRepeat(false);
        connect(shortcut_, &QShortcut::activated, this, &PictureButton::click);
    }
    shortcut_->setKey(keys);
}

QKeySequence PictureButton::shortcut() const {
    return shortcut_ != nullptr ? shortcut_->key() : QKeySequence();
}

void PictureButton::click() {
    if (!isVisible() || !isEnabled()) {
        return;
    }
    if (const QWidget* modal = QApplication::activeModalWidget();
        modal != nullptr && modal != window()) {
        return;
    }
    emit clicked();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPicture(painter);
    if (border_) {
        painter.setPen(QPen(shownColour(Qt::black, ColourRole::Line), 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        click();
    }
}

} // namespace ebbrane
