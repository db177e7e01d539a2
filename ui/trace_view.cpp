#include "ui/trace_view.h"

#include "ui/fonts.h"
#include "ui/twips.h"

#include <QPaintEvent>
#include <QPainter>

namespace ebbrane {
namespace {

const QColor kBackground(0x00, 0xFF, 0xFF);
const QColor kTextColour(0xC0, 0xC0, 0xC0);

} // namespace

TraceView::TraceView(QWidget* parent) : QWidget(parent), font_(makeFont({Face::Arial, 7.8, true})) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TraceView::height() const {
    return qRound(QWidget::height() * kTwipsPerPixel);
}
int TraceView::width() const {
    return qRound(QWidget::width() * kTwipsPerPixel);
}
int TraceView::left() const {
    return qRound(x() * kTwipsPerPixel);
}

void TraceView::ensureImage() {
    const qreal ratio = devicePixelRatioF();
    const QSize size = QWidget::size() * ratio;
    if (image_.size() != size || image_.devicePixelRatio() != ratio) {
        finishPainting();
        image_ = QImage(size, QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio);
        image_.fill(kBackground);
    }
}

QPainter& TraceView::painter() {
    ensureImage();
    if (!painter_.isActive()) {
        painter_.begin(&image_);
        painter_.setFont(font_);
    }
    return painter_;
}

void TraceView::finishPainting() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

const QImage& TraceView::image() {
    finishPainting();
    ensureImage();
    return image_;
}

void TraceView::Clear() {
    finishPainting();
    ensureImage();
    image_.fill(kBackground);
    update();
}

void TraceView::DrawLine(double x1, double y1, double x2, double y2, Rgb colour) {
    QPainter& lines = painter();
    const QPointF from = QPointF(x1, y1) / kTwipsPerPixel;
    const QPointF to = QPointF(x2, y2) / kTwipsPerPixel;
    const QColor penColour = QColor::fromRgb(colour);
    // The curve is all upright bars and level lines: as pixel-wide rectangles they take
    // the raster engine's fast path at any pixel ratio.
    if (from.x() == to.x() || from.y() == to.y()) {
        const QRectF span = QRectF(from, to).normalized();
        lines.fillRect(span.adjusted(-0.5, -0.5, 0.5, 0.5), penColour);
        return;
    }
    lines.setPen(QPen(penColour, 1.0));
    lines.drawLine(from, to);
}

void TraceView::PrintAt(double x, double y, std::string_view text) {
    QPainter& texts = painter();
    texts.setPen(kTextColour);
    const QPointF topLeft = QPointF(x, y) / kTwipsPerPixel;
    texts.drawText(QRectF(topLeft, QSizeF(10000, 10000)), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TraceView::paintEvent(QPaintEvent* event) {
    finishPainting();
    ensureImage();
    QPainter painter(this);
    painter.drawImage(event->rect(), image_,
                      QRectF(QPointF(event->rect().topLeft()) * image_.devicePixelRatio(),
                             QSizeF(event->rect().size()) * image_.devicePixelRatio()));
}

void TraceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ensureImage();
}

} // namespace ebbrane
