#include "ui/panel_slide.h"

#include "ui/twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace ebbrane {
namespace {

// What the window's border adds to its inner width: at 1788 twips the inner area is about
// 1680 wide, which is where the panels begin.
constexpr int kBorderTwips = 108;
// A screen shows a new picture about every 16 ms: a width shown between two is never seen,
// and on a compositing desktop each one shown costs a whole frame.
constexpr qint64 kFrameNsecs = 16'000'000;
// The pace of a slide: the longest, to the prediction, takes about a quarter of a second.
constexpr qint64 kStepNsecs = 500'000;

// Where the window is drawn but shown to nobody, as in the window tests, there is no frame to
// wait for and no pace to keep.
bool watched() {
    static const bool onScreen = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                                 QGuiApplication::platformName() != QLatin1String("minimal");
    return onScreen;
}

} // namespace

PanelSlide::PanelSlide(QWidget* window) : QObject(window), window_(window) {
    // Everything in the window stays put as it narrows and widens: only the strip a step
    // bares needs painting, not the whole window again.
    window_->setAttribute(Qt::WA_StaticContents);
}

int PanelSlide::widthTwips() const {
    if (sliding_) {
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

void PanelSlide::stepTo(int twips) {
    setTwips_ = twips;
    emit widthStepped(twips);
}

void PanelSlide::resizeTo(int twips) {
    // A window filling the screen has the size the window system gave it; asking for another
    // breaks a Wayland compositor's rule. It is put back to its own size first.
    if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return;
    }
    window_->resize(twipsToPixels(twips - kBorderTwips), window_->height());
}

void PanelSlide::showFrame() {
    // Clicks wait until the slide is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceShown_.start();
}

void PanelSlide::waitForFrame() const {
    if (sinceShown_.isValid()) {
        const qint64 early = kFrameNsecs - sinceShown_.nsecsElapsed();
        if (early > 0) {
            QThread::usleep(static_cast<unsigned long>(early / 1000));
        }
    }
}

void PanelSlide::run(int first, int by, int count) {
    sliding_ = true;
    const bool visible = window_->isVisible();
    // Unseen, the window goes straight to the last width, each width still told in turn.
    const bool paced = visible && watched();
    QElapsedTimer pace;
    int taken = 0;
    while (taken < count) {
        int due = count;
        if (paced) {
            waitForFrame();
            // The first frame shows the first width; each later one the widths the pace has
            // reached since, taken one by one, so a slow frame never loses a width.
            if (pace.isValid()) {
                due = static_cast<int>(
                    std::clamp<qint64>(pace.nsecsElapsed() / kStepNsecs + 1, taken + 1, count));
            } else {
                pace.start();
                due = 1;
            }
        }
        for (; taken < due; ++taken) {
            stepTo(first + taken * by);
        }
        resizeTo(setTwips_);
        if (visible) {
            showFrame();
        }
    }
    sliding_ = false;
}

void PanelSlide::narrow() {
    if (widthTwips() > ExtClosedWidth) {
        run(ExtWidth, -40, (ExtWidth - ExtClosedWidth) / 40 + 1);
    }
}

void PanelSlide::widen(int openWidth) {
    run(ExtClosedWidth, 20,
        openWidth >= ExtClosedWidth ? (openWidth - ExtClosedWidth) / 20 + 1 : 0);
}

} // namespace ebbrane
