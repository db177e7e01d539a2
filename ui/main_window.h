#pragma once

#include "core/arrival_watch.h"
#include "core/tide_entry.h"
#include "core/tide_state.h"
#include "ui/platform.h"

#include <QDateTime>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QTimer;

namespace ebbrane {

class Controls;
class InfoWindows;
class PanelSlide;
class PictureButton;
class TraceView;
struct PanelRow;

// Ebbrane's one main window: a column of picture buttons with the date and the clock, and
// five panels that slide out beside it. It owns the one TideState and the one-second watch,
// and wires what the sailor does to the calculations.
class QuenlowTides : public QWidget {
    Q_OBJECT

  public:
    explicit QuenlowTides(Platform platform = Platform::system(), QWidget* parent = nullptr);
    ~QuenlowTides() override;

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
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    struct Panel {
        PictureButton* button;
        QWidget* frame;
        std::int16_t windowWidth;
        int width;
        // Where the keyboard goes as the panel opens: its first stop.
        QWidget* firstEntry;
    };

    void connectEntries();
    void connectChoices(const Controls& built);
    void connectPictures(const Controls& built);
    // Runs handler on each click of the picture, its shortcut and a screen reader's press.
    void onClick(PictureButton* button, std::function<void()> handler);
    void connectExtras();

    void CloseExt();
    void OpenExt(int ExtOpenWidth);
    void openPanel(const Panel& panel);
    void predict();
    void askToLeave();
    void calcGraph();

    void afterTideEntry(RejectedEntry refused);
    void watch(const QDateTime& reading);
    void scheduleTick(const QDateTime& reading);
    void showState();
    void showWatch();
    void showWarning();
    void showWaterWindow();
    void tellTheDesktop();
    void keepCursorOnItsMinute(std::int16_t startBefore);
    void showStageRule();
    const Panel* predictionPanel() const;

    TideState state_;
    Platform platform_;
    Beep beep_;
    QTimer* timer_ = nullptr;
    PanelSlide* slide_ = nullptr;
    InfoWindows* infoWindows_ = nullptr;
    bool tickPending_ = false;
    bool alarming_ = false;
    std::optional<std::tuple<TideCurve, std::string, float, DepthStatus>> waterWindowFor_;
    QString enoughWater_;
    QString caution_;
    QString predictTip_;

    // The controls, found once when the window is built.
    std::array<Panel, 5> panels_{};
    std::vector<std::pair<QLineEdit*, std::string TideState::*>> entries_;
    std::vector<std::pair<QLabel*, std::string TideState::*>> displays_;
    QLineEdit* eta_ = nullptr;
    QLineEdit* draught_ = nullptr;
    QWidget* differences_ = nullptr;
    TraceView* trace_ = nullptr;
    PictureButton* calcGraphPicture_ = nullptr;
    QLabel* timeNow_ = nullptr;
    QLabel* todayDate_ = nullptr;
    QLabel* run_ = nullptr;
    QLabel* graphTitle_ = nullptr;
    QLabel* showTimeAs_ = nullptr;
    QLineEdit* depthLeft_ = nullptr;
    QWidget* warning_ = nullptr;
};

} // namespace ebbrane
