#include "ui/panel_slide.h"

#include "ui/twips.h"

#include <QCoreApplication>
#include <QWidget>

namespace ebbrane {
namespace {

// What the window's border adds to its inner width: at 1788 twips the inner area is about
// 1680 wide, which is where the panels begin.
constexpr int kBorderTwips = 108;

} // namespace

PanelSlide::PanelSlide(QWidget* window) : QObject(window), window_(window) {}

int PanelSlide::widthTwips() const {
    // Pixels are coarser than twips: the width last set stands for as long as the window
    // still has it.
    const int pixels = window_->width();
    if (pixels == twipsToPixels(setTwips_ - kBorderTwips)) {
        return setTwips_;
    }
    return qRound(pixels * kTwipsPerPixel) + kBorderTwips;
}

void PanelSlide::step(int twips) {
    setTwips_ = twips;
    window_->resize(twipsToPixels(twips - kBorderTwips), window_->height());
    emit widthStepped(twips);
    show();
}

void PanelSlide::show() {
    if (window_->isVisible()) {
        // Show each step as it is taken; clicks wait until the slide is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void PanelSlide::narrow() {
    if (widthTwips() > ExtClosedWidth) {
        sliding_ = true;
        for (int width = ExtWidth; width >= ExtClosedWidth; width -= 40) {
            step(width);
        }
        sliding_ = false;
    }
}

void PanelSlide::widen(int openWidth) {
    sliding_ = true;
    for (int width = ExtClosedWidth; width <= openWidth; width += 20) {
        step(width);
    }
    sliding_ = false;
}

} // namespace ebbrane
