#include "ui/picture_button.h"

#include "ui/colours.h"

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

QImage PictureButton::draw(qreal ratio) {
    QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer_.render(&painter, QRectF(QPointF(0, 0), QSizeF(size())));
    painter.end();
    if (nightColours()) {
        // At night a picture is its shapes in dim red, the lightest no brighter than the
        // dark red of the lines: nothing bright, nothing blue.
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const int alpha = qAlpha(line[x]);
                const int grey = qGray(line[x]);
                line[x] = qRgba((32 + grey / 4) * alpha / 255, 0, 0, alpha);
            }
        }
    }
    return picture;
}

void PictureButton::paintEvent(QPaintEvent*) {
    // The picture is drawn from its vector once for each size and pixel ratio; the border
    // comes and goes on every tick of the curve, and a copy is all that takes.
    const qreal ratio = devicePixelRatioF();
    if (drawn_.size() != size() * ratio || drawn_.devicePixelRatio() != ratio ||
        drawnAtNight_ != nightColours()) {
        drawn_ = draw(ratio);
        drawnAtNight_ = nightColours();
    }
    QPainter painter(this);
    painter.drawImage(0, 0, drawn_);
    if (border_) {
        painter.setPen(QPen(shownColour(Qt::black, ColourRole::Line), 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

} // namespace ebbrane
