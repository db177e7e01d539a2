#pragma once

#include "core/arrival_watch.h"
#include "core/tide_entry.h"
#include "core/tide_state.h"
#include "ui/info_windows.h"
#include "ui/platform.h"

#include <QPointer>

#include <QWidget>

#include <array>
#include <cstdint>
#include <string_view>

class QLabel;
class QLineEdit;
class QTimer;

namespace ebbrane {

class PanelSlide;
class PictureButton;
class TraceView;
struct PanelRow;

// Ebbrane's one main window: a column of picture buttons with the date and the clock, and
// five panels that slide out beside it. It owns the one TideState and the one-second watch.
class QuenlowTides : public QWidget {
    Q_OBJECT

  public:
    explicit QuenlowTides(Platform platform = Platform::system(), QWidget* parent = nullptr);

    const TideState& state() const { return state_; }
    // The window's width, border included, in twips.
    int widthTwips() const;

  public slots:
    // The once-a-second watch on a fresh reading of the clock; the window's timer runs it on
    // each second of the clock.
    void tick();

  signals:
    // Each width the window takes while a panel slides in or out.
    void widthStepped(int twips);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    template <typename T = QWidget> T* control(std::string_view name) const;
    PictureButton* picture(const char* name) const;

    void connectEntries();
    void connectPictures();
    void connectChoices();

    void CloseExt();
    void OpenExt(int ExtOpenWidth);
    void openPanel(const PanelRow& panel);
    void predict();
    void askToLeave();
    void openInfoWindow(InfoWindow window);
    void calcGraph();

    void afterTideEntry(RejectedEntry rejected);
    void showState();
    void showWatch();
    void watch(const QDateTime& reading);
    void scheduleTick(const QDateTime& reading);

    TideState state_;
    Platform platform_;
    Beep beep_;
    QTimer* timer_ = nullptr;
    std::array<QPointer<QWidget>, 4> infoWindows_;

    // What the once-a-second watch touches, found once.
    TraceView* trace_ = nullptr;
    PictureButton* calcGraphPicture_ = nullptr;
    QLabel* timeNow_ = nullptr;
    QLabel* todayDate_ = nullptr;
    QLabel* run_ = nullptr;
    QLabel* graphTitle_ = nullptr;
    QLineEdit* depthLeft_ = nullptr;
    QWidget* warning_ = nullptr;

    PanelSlide* slide_ = nullptr;
    bool tickPending_ = false;
};

} // namespace ebbrane
