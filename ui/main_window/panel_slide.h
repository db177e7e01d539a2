#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>

class QWidget;

namespace ebbrane {

// Slides the main window between its left-hand column and a panel: it narrows the window
// to the column, then widens it step by step until the panel fits, so that the panel seems
// to slide out. Widths are the whole window's, border included, in twips.
//
// Every width is taken in turn and told through widthStepped, at a steady pace, from the
// event loop: a timer shows the screen the width the pace has reached once a frame, and
// always the last one, so a slide lasts the same on a fast or a slow desktop and the window
// system is asked for no more than it can show. While a slide runs, the sailor's clicks and
// keys aimed at the window's controls are dropped: a picture pressed in mid-slide does
// nothing. The window's menu keys (the night colours, the card, the secondary ports) still
// work: they touch no panel.
// A window not yet shown goes straight to its last width, each width still told in turn.
class PanelSlide : public QObject {
    Q_OBJECT

  public:
    explicit PanelSlide(QWidget* window);
    ~PanelSlide() override;

    // The window's width as it stands now: the sailor may have dragged its border since the
    // last slide. During a slide, the width last stepped to.
    int widthTwips() const;
    bool sliding() const { return !widths_.empty(); }

    // From fromWidth down by 40 at a time to the narrowest width not below the column's;
    // nothing when the window is no wider than its column.
    void narrow(int fromWidth);
    // From the column's width up by 20 at a time to the widest width not above openWidth.
    void widen(int openWidth);
    // Runs done once every width asked for so far has been taken, at once if none is left.
    void then(std::function<void()> done);

    // How long each width stands before the next: a quarter of a second for the longest
    // slide. At zero, a slide takes one frame, every width still told in turn.
    void setStepPace(std::chrono::nanoseconds perStep) { stepPace_ = perStep; }

    // The window's width with no panel open.
    static constexpr std::int16_t ExtClosedWidth = 1788;

  signals:
    // Each width the window takes, in order.
    void widthStepped(int twips);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void queue(int first, int by, int count);
    void step();
    void finish();
    void resizeTo(int twips);

    QWidget* window_;
    int setTwips_ = 0;
    // The widths still to be taken, and what waits for the last of them.
    std::deque<int> widths_;
    std::vector<std::function<void()>> done_;
    QTimer frame_;
    // Since the slide's first width was shown.
    QElapsedTimer pace_;
    std::chrono::nanoseconds stepPace_{500'000};
    int taken_ = 0;
};

} // namespace ebbrane
