#pragma once

#include <QObject>

#include <cstdint>

class QWidget;

namespace ebbrane {

// Slides the main window between its left-hand column and a panel: it narrows the window
// to the column, then widens it step by step until the panel fits, so that the panel seems
// to slide out. Widths are the whole window's, border included, in twips.
class PanelSlide : public QObject {
    Q_OBJECT

  public:
    explicit PanelSlide(QWidget* window);

    // The window's width as it stands now: the sailor may have dragged its border since the
    // last slide.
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
    void step(int twips);
    void show();

    QWidget* window_;
    int setTwips_ = 0;
    bool sliding_ = false;
};

} // namespace ebbrane
