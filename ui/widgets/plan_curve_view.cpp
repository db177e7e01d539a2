/*
 * Draws a tide curve into a kept image and lets a cursor read it minute by minute. A new picture,
 * size or font goes through arrange(), which must run before anything converts between minutes and
 * pixels, since placeOf() and minuteAt() both work from layout_. Clearing drawn_ marks the image
 * stale, and the next paintEvent() renders it again before copying it. The cursor belongs to
 * reader_ and is drawn over the copy, so moving it leaves the image alone.
 */
#include "ui/widgets/plan_curve_view.h"

#include "ui/look/colours.h"
#include "ui/widgets/curve_marks.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ebbrane {

PlanCurveView::PlanCurveView(QWidget* parent)
    : QWidget(parent), reader_(this, [this](int minute) {
          // A minute outside the samples must not index metres, so it is placed at height 0, on
          // the datum line.
          const double metres = minute >= 0 && minute <= lastMinute() ? picture_.metres[minute] : 0;
          return placeOf(minute, metres).toPoint();
      }) {
    setObjectName(QStringLiteral("PlanCurve"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    arrange();
}

PlanCurveView::~PlanCurveView() = default;

void PlanCurveView::setPicture(PlanCurvePicture picture) {
    if (picture == picture_)
        return;
    picture_ = std::move(picture);
    arrange();
    drawn_ = false;
    update();
    // With 301 samples in the new picture, a cursor at minute 500 moves to 300; with none it is
    // removed.
    if (const std::optional<int> cursor = reader_.cursor()) {
        // The cursor keeps its minute while the picture reaches it, and reads it anew.
        reader_.placeCursor(lastMinute() < 0 ? std::nullopt
                                             : std::optional(std::min(*cursor, lastMinute())));
        reader_.showReadout(false);
    }
}

void PlanCurveView::setReadout(std::function<QString(int)> readout) {
    reader_.setReadout(std::move(readout));
    if (reader_.cursor()) {
        reader_.showReadout(false);
    }
}

QPointF PlanCurveView::placeOf(double minute, double metres) const {
    return {xOf(minute), yOf(metres)};
}

std::optional<int> PlanCurveView::minuteAt(double x) const {
    if (lastMinute() < 0) {
        return std::nullopt;
    }
    // Half a minute's width, but at least a pixel, is allowed beyond either end of the frame. With
    // the frame's left at 40 and 1.5 pixels a minute, x = 100 gives minute 40, and x = 39.2 rounds
    // to -1 and is clamped to 0.
    const double half = std::max(layout_.minuteWidth / 2, 1.0);
    if (x < layout_.frame.left() - half || x > layout_.frame.right() + half) {
        return std::nullopt; // over the metre scale, not the curve
    }
    const double minute =
        layout_.minuteWidth > 0 ? std::round((x - layout_.frame.left()) / layout_.minuteWidth) : 0;
    return static_cast<int>(std::clamp(minute, 0.0, double(lastMinute())));
}

QSize PlanCurveView::sizeHint() const {
    return {960, 540};
}

QSize PlanCurveView::minimumSizeHint() const {
    return {360, 240};
}

double PlanCurveView::xOf(double minute) const {
    return layout_.frame.left() + minute * layout_.minuteWidth;
}

double PlanCurveView::yOf(double metres) const {
    // Pixels grow downwards and heights upwards: with the datum at y = 400 and 50 pixels a metre,
    // 3 m stands at y = 250.
    return layout_.datumY - metres * layout_.metreHeight;
}

void PlanCurveView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        arrange();
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        drawn_ = false;
        update();
    }
}

bool PlanCurveView::event(QEvent* event) {
    // Escape puts the cursor away before any shortcut of the window's hears it.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && reader_.cursor()) {
        // Accepting the override makes Qt deliver Escape as an ordinary key press, which then
        // reaches keyPressEvent().
        event->accept();
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (!reader_.showPointed(*help, minuteAt(help->pos().x() + 0.5))) {
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void PlanCurveView::keyPressEvent(QKeyEvent* event) {
    // Escape with no cursor to put away is the window's, which may close on it.
    const bool windowsEscape = event->key() == Qt::Key_Escape && !reader_.cursor();
    // The order matters: readKey() is not called for an empty picture, whose last minute is -1.
    if (lastMinute() < 0 || windowsEscape || !reader_.readKey(*event, lastMinute())) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PlanCurveView::paintEvent(QPaintEvent* event) {
    // A move to a screen of another pixel ratio keeps the size and needs the drawing anew.
    if (!drawn_ || image_.devicePixelRatio() != devicePixelRatioF()) {
        render();
    }
    QPainter painter(this);
    const qreal ratio = image_.devicePixelRatio();
    // The source rectangle is in image pixels: at ratio 2, a 30 by 40 area at (10, 20) is read
    // from (20, 40), 60 by 80.
    painter.drawImage(
        event->rect(), image_,
        QRectF(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio));
    if (const std::optional<int> cursor = reader_.cursor()) {
        drawCurveCursor(painter, placeOf(*cursor, 0).x(), layout_.frame, isNight(palette()));
    }
}

void PlanCurveView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
    drawn_ = false;
}

} // namespace ebbrane
