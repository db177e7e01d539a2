#include "ui/trace_view.h"

#include "ui/fonts.h"
#include "ui/twips.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace ebbrane {
namespace {

const QColor kBackground(0x00, 0xFF, 0xFF);
const QColor kTextColour(0xC0, 0xC0, 0xC0);

} // namespace

// What the calculations draw on: the view's size in twips, and a record of each stroke.
class TraceView::Canvas : public TraceCanvas {
  public:
    explicit Canvas(TraceView* view) : view_(view) {}

    int height() const override { return qRound(view_->height() * kTwipsPerPixel); }
    int width() const override { return qRound(view_->width() * kTwipsPerPixel); }
    int left() const override { return qRound(view_->x() * kTwipsPerPixel); }
    void Clear() override {
        view_->drawing_.clear();
        view_->drawn_ = true;
    }
    void DrawLine(double x1, double y1, double x2, double y2, Rgb colour) override {
        view_->drawing_.push_back({x1, y1, x2, y2, colour, {}});
    }
    void PrintAt(double x, double y, std::string_view text) override {
        view_->drawing_.push_back({x, y, x, y, 0, std::string(text)});
    }

  private:
    TraceView* view_;
};

TraceView::TraceView(QWidget* parent)
    : QWidget(parent), canvas_(std::make_unique<Canvas>(this)),
      font_(makeFont({Face::Arial, 7.8, true})) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    render();
}

TraceView::~TraceView() = default;

TraceCanvas& TraceView::canvas() {
    return *canvas_;
}

void TraceView::showDrawing() {
    if (!drawn_) {
        return;
    }
    drawn_ = false;
    if (drawing_ != shown_) {
        std::swap(drawing_, shown_);
        render();
    }
}

void TraceView::render() {
    const qreal ratio = devicePixelRatioF();
    const QSize size = this->size() * ratio;
    if (image_.size() != size || image_.devicePixelRatio() != ratio) {
        image_ = QImage(size, QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio);
    }
    image_.fill(kBackground);
    QPainter painter(&image_);
    painter.setFont(font_);
    for (const Stroke& stroke : shown_) {
        const QPointF from = QPointF(stroke.x1, stroke.y1) / kTwipsPerPixel;
        if (!stroke.text.empty()) {
            painter.setPen(kTextColour);
            painter.drawText(QRectF(from, QSizeF(10000, 10000)), Qt::AlignLeft | Qt::AlignTop,
                             QString::fromStdString(stroke.text));
            continue;
        }
        const QPointF to = QPointF(stroke.x2, stroke.y2) / kTwipsPerPixel;
        const QColor colour = QColor::fromRgb(stroke.colour);
        // The curve is all upright bars and level lines: as pixel-wide rectangles they take
        // the raster engine's fast path at any pixel ratio.
        if (from.x() == to.x() || from.y() == to.y()) {
            painter.fillRect(QRectF(from, to).normalized().adjusted(-0.5, -0.5, 0.5, 0.5), colour);
        } else {
            painter.setPen(QPen(colour, 1.0));
            painter.drawLine(from, to);
        }
    }
    painter.end();
    update();
}

bool TraceView::event(QEvent* event) {
    // On a screen of another pixel ratio the kept image would be blurred or blank.
    if (event->type() == QEvent::ScreenChangeInternal) {
        render();
    }
    return QWidget::event(event);
}

void TraceView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const qreal ratio = image_.devicePixelRatio();
    painter.drawImage(
        event->rect(), image_,
        QRectF(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio));
}

void TraceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    render();
}

} // namespace ebbrane
