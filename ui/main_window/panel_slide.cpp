#include "ui/main_window/panel_slide.h"

#include "ui/look/twips.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace ebbrane {
namespace {

// What the window's border adds to its inner width: at 1788 twips the inner area is about
// 1680 wide, which is where the panels begin.
constexpr int kBorderTwips = 108;
// A screen shows a new picture about every 16 ms: a width shown between two is never seen,
// and on a compositing desktop each one shown costs a whole frame.
constexpr int kFrameMsecs = 16;

// What the sailor does with the mouse or the keys.
bool isUserInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

PanelSlide::PanelSlide(QWidget* window) : QObject(window), window_(window) {
    // Everything in the window stays put as it narrows and widens: only the strip a step
    // bares needs painting, not the whole window again.
    window_->setAttribute(Qt::WA_StaticContents);
    frame_.setTimerType(Qt::PreciseTimer);
    frame_.setInterval(kFrameMsecs);
    connect(&frame_, &QTimer::timeout, this, &PanelSlide::step);
}

PanelSlide::~PanelSlide() {
    if (sliding()) {
        qApp->removeEventFilter(this);
    }
}

int PanelSlide::widthTwips() const {
    if (sliding()) {
        return setTwips_;
    }
    // Pixels are coarser than twips: the width last set stands for as long as the window
    // still has it.
    const int pixels = window_->width();
    if (pixels == twipsToPixels(setTwips_ - kBorderTwips)) {
        return setTwips_;
    }
    return qRound(pixels * kTwipsPerPixel) + kBorderTwips;
}

void PanelSlide::resizeTo(int twips) {
    // A window filling the screen has the size the window system gave it; asking for another
    // breaks a Wayland compositor's rule. It is put back to its own size first.
    if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return;
    }
    window_->resize(twipsToPixels(twips - kBorderTwips), window_->height());
}

void PanelSlide::queue(int first, int by, int count) {
    if (count <= 0) {
        return;
    }
    const bool starts = !sliding();
    for (int i = 0; i < count; ++i) {
        widths_.push_back(first + i * by);
    }
    if (!starts) {
        return;
    }
    if (!window_->isVisible()) {
        // Unseen, the window goes straight to the last width, each width still told in turn.
        while (!widths_.empty()) {
            setTwips_ = widths_.front();
            widths_.pop_front();
            emit widthStepped(setTwips_);
        }
        resizeTo(setTwips_);
        finish();
        return;
    }
    qApp->installEventFilter(this);
    taken_ = 0;
    pace_.invalidate();
    step(); // the first width at once, the rest as the pace reaches them
    if (sliding()) {
        frame_.start();
    }
}

void PanelSlide::step() {
    // The first frame shows the first width; each later one the widths the pace has reached
    // since, taken one by one, so a slow frame never loses a width.
    int due = 1;
    if (stepPace_.count() <= 0) {
        due = static_cast<int>(widths_.size());
    } else if (pace_.isValid()) {
        const qint64 reached = pace_.nsecsElapsed() / stepPace_.count() + 1;
        due = static_cast<int>(std::max<qint64>(reached, taken_ + 1)) - taken_;
    } else {
        pace_.start();
    }
    for (; due > 0 && !widths_.empty(); --due, ++taken_) {
        setTwips_ = widths_.front();
        widths_.pop_front();
        emit widthStepped(setTwips_);
    }
    resizeTo(setTwips_);
    if (!sliding()) {
        frame_.stop();
        qApp->removeEventFilter(this);
        finish();
    }
}

void PanelSlide::finish() {
    // What waits for the slide may start another.
    std::vector<std::function<void()>> done;
    done.swap(done_);
    for (const auto& run : done) {
        run();
    }
}

void PanelSlide::then(std::function<void()> done) {
    if (sliding()) {
        done_.push_back(std::move(done));
    } else {
        done();
    }
}

bool PanelSlide::eventFilter(QObject* watched, QEvent* event) {
    // Clicks and keys for the window or anything in it are dropped while it slides.
    if (isUserInput(event) && watched->isWidgetType()) {
        const QWidget* widget = static_cast<QWidget*>(watched);
        if (widget->window() == window_) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PanelSlide::narrow(int fromWidth) {
    if (widthTwips() > ExtClosedWidth) {
        queue(fromWidth, -40, (fromWidth - ExtClosedWidth) / 40 + 1);
    }
}

void PanelSlide::widen(int openWidth) {
    queue(ExtClosedWidth, 20,
          openWidth >= ExtClosedWidth ? (openWidth - ExtClosedWidth) / 20 + 1 : 0);
}

} // namespace ebbrane
