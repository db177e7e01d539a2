#pragma once

#include "core/arrival_watch.h"
#include "core/tide_entry.h"
#include "core/tide_state.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/platform/platform.h"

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
class QAction;
class QLabel;
class QLineEdit;
class QTimer;

namespace ebbrane {

class InfoWindows;
class PanelSlide;
class PassageCardActions;
class NextTidesWindow;
class PassagePlanWindow;
class SecondaryPortWindow;
class PictureButton;
class WindowNote;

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
    // A panel is sliding in or out: the window takes no clicks or keys until it is over.
    bool sliding() const;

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    using Panel = PanelRow;

    void connectEntries();
    void connectChoices();
    void connectPictures();
    // Runs handler on each click of the picture, its shortcut and a screen reader's press.
    void onClick(PictureButton* button, std::function<void()> handler);
    void connectExtras();
    void connectSecondaryPorts();
    SecondaryPortWindow* secondaryPorts();
    void connectNextTides();
    void connectAcknowledgement();
    void acknowledgeAlarm();
    void showDepthNote();
    NextTidesWindow* nextTides();
    void connectPassageCard();
    void connectPassagePlan();
    PassagePlanWindow* passagePlan();

    // Narrows the window to its column, from fromWidth.
    void CloseExt(int fromWidth);
    void OpenExt(int ExtOpenWidth);
    // Slides the panel out; once it is open, runs opened.
    void openPanel(const Panel& panel, std::function<void()> opened = {});
    void focusFirstEntry(const Panel& panel);
    // The list of names offered at a box, closed as the box loses the keyboard or its panel.
    static void closeOfferedList(const QLineEdit* box);
    void predict();
    void askToLeave();
    void calcGraph();

    // Runs a calculation of the tide panel and shows what it leaves: a refused box marked and
    // given the keyboard, the tides typed after the pair kept only while the pair is the same.
    void afterTideEntry(RejectedEntry (*calculate)(TideState&));
    void watch(const QDateTime& reading);
    void scheduleTick(const QDateTime& reading);
    void showState();
    void showWatch();
    void showClockRemark();
    void showWarning();
    void showWaterWindow();
    void tellTheDesktop();
    // The boat's date from the clock's reading, for the reading's time.
    void readBoatDate(const QDateTime& reading);
    // The typed table's notes, at the boxes that still hold what they speak of.
    void showTableNotes();
    void keepCursorOnItsMinute(std::int16_t startBefore);
    void showStageRule();
    const Panel& panel(PanelId id) const;

    TideState state_;
    Platform platform_;
    Beep beep_;
    QTimer* timer_ = nullptr;
    PanelSlide* slide_ = nullptr;
    InfoWindows* infoWindows_ = nullptr;
    PassageCardActions* cards_ = nullptr;
    SecondaryPortWindow* secondaryPorts_ = nullptr;
    NextTidesWindow* nextTides_ = nullptr;
    PassagePlanWindow* passagePlan_ = nullptr;
    WindowNote* note_ = nullptr;
    QAction* acknowledge_ = nullptr;
    bool leaving_ = false;
    AlarmReason toldAlarm_ = AlarmReason::None;
    bool tickPending_ = false;
    bool alarming_ = false;
    // The computer's own offset from UT, as the clock last read it.
    int computerOffsetSecs_ = 0;
    QString enoughWater_;
    QString curveNote_;
    QString predictTip_;

    // The controls, filled once as the window is built.
    MainWindowControls controls_{};
    std::array<Panel, 5> panels_{};
};

} // namespace ebbrane
