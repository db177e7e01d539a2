#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <cstdint>

class QWidget;

namespace ebbrane {

// Slides the main window between its left-hand column and a panel: it narrows the window
// to the column, then widens it step by step until the panel fits, so that the panel seems
// to slide out. Widths are the whole window's, border included, in twips.
//
// Every width is taken in turn and told through widthStepped, at a steady pace; the screen
// is shown the width reached once a frame and always the last one, so a slide lasts the same
// on a fast or a slow desktop and the window system is asked for no more than it can show.
class PanelSlide : public QObject {
    Q_OBJECT

  public:
    explicit PanelSlide(QWidget* window);

    // The window's width as it stands now: the sailor may have dragged its border since the
    // last slide. During a slide, the width last stepped to.
    int widthTwips() const;
    bool sliding() const { return sliding_; }

    // From ExtWidth down by 40 at a time to the narrowest width not below ExtClosedWidth;
    // nothing when the window is no wider than its column.
    void narrow();
    // From ExtClosedWidth up by 20 at a time to the widest width not above openWidth.
    void widen(int openWidth);

    // The window's width with no panel open, and the width the last requested panel opens to.
    std::int16_t ExtClosedWidth = 1788;
    std::int16_t ExtWidth = 5460;

  signals:
    // Each width the window takes, in order.
    void widthStepped(int twips);

  private:
    // count widths from first, by twips apart.
    void run(int first, int by, int count);
    void stepTo(int twips);
    void resizeTo(int twips);
    void waitForFrame() const;
    void showFrame();

    QWidget* window_;
    int setTwips_ = 0;
    bool sliding_ = false;
    // Since the screen was last shown a width; invalid until the first slide on screen.
    QElapsedTimer sinceShown_;
};

} // namespace ebbrane
