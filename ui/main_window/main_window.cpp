#include "ui/main_window/main_window.h"

#include "core/alarm.h"
#include "core/clock_texts.h"
#include "core/entry_reading.h"
#include "core/following_tides.h"
#include "core/tide_curve.h"
#include "ui/card/passage_card_actions.h"
#include "ui/info/info_windows.h"
#include "ui/look/colours.h"
#include "ui/look/fonts.h"
#include "ui/look/layout.h"
#include "ui/look/qt_text.h"
#include "ui/look/twips.h"
#include "ui/main_window/curve_readout.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/panel_slide.h"
#include "ui/platform/preferences.h"
#include "ui/tables/next_tides_window.h"
#include "ui/tables/secondary_port_window.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/entry_marks.h"
#include "ui/widgets/focus_mark.h"
#include "ui/widgets/picture_button.h"
#include "ui/widgets/trace_view.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>

#include <functional>
#include <memory>
#include <optional>

// The pictures are compiled into the library; a static library must say so before use.
static void loadPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace ebbrane {
namespace {

constexpr int kInnerWidth = 6000;
constexpr int kInnerHeight = 4572;
// The narrowing of OpenExt happens only from a window wider than this.
constexpr int kOpenThreshold = 2000;

void showText(QLabel* label, const std::string& text) {
    const QString shown = qt(text);
    if (label->text() != shown) {
        label->setText(shown);
        fitText(label);
    }
}

// A calculation's rewrite is not a new entry: it must not run the entry's change again.
void showText(QLineEdit* box, const std::string& text) {
    const QString shown = qt(text);
    if (box->text() != shown) {
        const QSignalBlocker quiet(box);
        box->setText(shown);
    }
}

const QString kTidePanelFirst = QStringLiteral("Open the tide panel first");
constexpr int kBriefly = 4000; // ms

} // namespace

QuenlowTides::QuenlowTides(Platform platform, QWidget* parent)
    // The close box alone: without CustomizeWindowHint the window system adds the others, and
    // maximised the window would be a large empty area.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      platform_(std::move(platform)), beep_([this] { platform_.beeper->beep(); }) {
    loadPictures();
    installAccessibleWidgets();
    setObjectName(QStringLiteral("QuenlowTides"));
    setWindowTitle(QStringLiteral("Quenlow"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/boat.svg")));
    setFont(makeFont(arial(10.2, false)));
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);

    // Laid out in full, then narrowed to the left-hand column before it is first seen.
    setGeometry(twipsRect(948, 1560, kInnerWidth, kInnerHeight));
    controls_ = buildControls<MainWindowControls>(this, mainWindowRows());
    const MainWindowControls& c = controls_;
    panels_ = mainWindowPanels(c);
    c.trace->setFocusPolicy(Qt::StrongFocus);
    markAsAlarm(c.warning); // at night the brightest thing on the screen
    c.warning->hide();
    for (const PictureHelp& help : mainWindowPictureHelp()) {
        PictureButton* button = c.*help.button;
        const QKeySequence keys(QString::fromLatin1(help.keys), QKeySequence::PortableText);
        const QString keysText = keys.toString(QKeySequence::NativeText);
        button->setShortcut(keys);
        button->setToolTip(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(help.tip), keysText));
        button->setAccessibleName(QString::fromUtf8(help.tip));
        button->setAccessibleDescription(QStringLiteral("Shortcut: %1").arg(keysText));
    }
    for (const auto& [control, spoken] : mainWindowSpokenNames(c)) {
        control->setAccessibleName(QString::fromUtf8(spoken));
    }
    showStageRule();
    const std::vector<QWidget*> order = mainWindowTabOrder(c);
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    c.timeUT->setChecked(true);
    c.foot30->setChecked(true);
    c.secPortYes->setChecked(true);

    new FocusMark(this);
    infoWindows_ = new InfoWindows(this);
    slide_ = new PanelSlide(this);
    connect(slide_, &PanelSlide::widthStepped, this, &QuenlowTides::widthStepped);
    connectEntries();
    connectChoices();
    connectPictures();
    connectExtras();
    CloseExt(panel(PanelId::Clock).windowWidth); // as if the boat's clock had been open

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { watch(platform_.clock->now()); });
    scheduleTick(platform_.clock->now());

    if (preferences::nightColours()) {
        setNightColours(true);
    }
}

QuenlowTides::~QuenlowTides() = default;

void QuenlowTides::connectEntries() {
    // Text boxes: what is typed is stored at once; what a calculation rewrites is shown. A
    // box marked as unreadable loses its mark once it holds what can be read.
    for (const ShownText<QLineEdit>& entry : mainWindowEntries()) {
        connect(controls_.*entry.control, &QLineEdit::textChanged, this,
                [this, box = controls_.*entry.control, field = entry.field](const QString& text) {
                    state_.*field = text.toStdString();
                    if (!entryMark(box).isEmpty() && EntryRefusal(field, state_.*field).empty()) {
                        markEntry(box, {});
                    }
                });
    }
    // The ETA is read as it is typed, and may be rewritten by its own reading.
    const MainWindowControls& c = controls_;
    connect(c.eta, &QLineEdit::textChanged, this, [this] {
        ChangeEta(state_);
        showText(controls_.eta, state_.ETA);
        showText(controls_.run, state_.Run);
        markEntry(controls_.eta, qt(state_.EtaRefusal));
    });
    connect(c.draught, &QLineEdit::textChanged, this, [this](const QString& text) {
        markEntry(controls_.draught, qt(ReadDraught(text.toStdString()).refusal));
    });
}

void QuenlowTides::connectChoices() {
    const auto onChosen = [this](QAbstractButton* option, auto choose) {
        connect(option, &QAbstractButton::toggled, this, [choose](bool chosen) {
            if (chosen) {
                choose();
            }
        });
    };
    const auto clock = [this](ClockChoice choice, const char* shown) {
        state_.BoatClock = choice;
        state_.ShowTimeAs = shown;
        showText(controls_.showTimeAs, state_.ShowTimeAs);
    };
    onChosen(controls_.timeUT, [clock] { clock(ClockChoice::UT, "UT"); });
    onChosen(controls_.timeBST, [clock] { clock(ClockChoice::BST, "BST"); });
    onChosen(controls_.timeDST, [clock] { clock(ClockChoice::DST, "DST"); });

    const auto foot = [this](FootChoice choice) { state_.YachtsmansFoot = choice; };
    onChosen(controls_.foot0, [foot] { foot(FootChoice::Foot0); });
    onChosen(controls_.foot30, [foot] { foot(FootChoice::Foot30); });
    onChosen(controls_.foot50, [foot] { foot(FootChoice::Foot50); });
    onChosen(controls_.foot100, [foot] { foot(FootChoice::Foot100); });

    onChosen(controls_.secPortYes, [this] {
        ChooseSecPortYes(state_);
        showState();
    });
    onChosen(controls_.secPortNo, [this] { afterTideEntry(ChooseSecPortNo(state_)); });
}

void QuenlowTides::onClick(PictureButton* button, std::function<void()> handler) {
    // A slide lets the window be drawn between its steps, and a screen reader's press may
    // reach it then: it is dropped, as a click then never reaches the window at all.
    connect(button, &PictureButton::clicked, this, [this, handler = std::move(handler)] {
        if (!slide_->sliding()) {
            handler();
        }
    });
}

void QuenlowTides::connectPictures() {
    for (const Panel& panel : panels_) {
        if (panel.id == PanelId::Prediction) {
            onClick(panel.button, [this] { predict(); });
        } else {
            onClick(panel.button, [this, &panel] { openPanel(panel); });
        }
    }
    const MainWindowControls& c = controls_;
    onClick(c.exit, [this] { askToLeave(); });
    const auto opens = [this](PictureButton* button, InfoWindow window) {
        onClick(button, [this, button, window] {
            const BorderWhile border(button);
            infoWindows_->open(window);
        });
    };
    opens(c.help, InfoWindow::TideHelp);
    opens(c.about, InfoWindow::QuenlowSoft);
    onClick(c.warnPicture, [this] { infoWindows_->open(InfoWindow::Warn); });
    onClick(c.calcRange, [this] { afterTideEntry(CalcRange(state_)); });
    onClick(c.calcDiff, [this] { afterTideEntry(CalcDiff(state_)); });
    onClick(c.calcGraph, [this] { calcGraph(); });
}

void QuenlowTides::connectExtras() {
    TraceView* trace = controls_.trace;
    trace->setReadout(
        [this](int minute) { return curveReadout(state_, minute, enoughWater_, curveNote_); });
    trace->setKeelLineShown(preferences::keelLine());
    connect(trace, &TraceView::keelLineShownChanged, this, &preferences::setKeelLine);

    auto* night = new QAction(QStringLiteral("Night colours"), this);
    night->setObjectName(QStringLiteral("NightColours"));
    night->setCheckable(true);
    night->setChecked(preferences::nightColours());
    night->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    night->setShortcutContext(Qt::ApplicationShortcut);
    connect(night, &QAction::toggled, this, [](bool atNight) {
        setNightColours(atNight);
        preferences::setNightColours(atNight);
    });
    addAction(night);

    connectSecondaryPorts();
    connectNextTides();
    connectAcknowledgement();
    connectPassageCard();
}

void QuenlowTides::connectSecondaryPorts() {
    auto* differences = new QAction(QStringLiteral("Secondary port differences\u2026"), this);
    differences->setObjectName(QStringLiteral("SecondaryPortDifferences"));
    differences->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    connect(differences, &QAction::triggered, this, [this] { secondaryPorts()->open(); });
    addAction(differences);
    controls_.differences->addAction(differences);
    controls_.differences->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void QuenlowTides::connectAcknowledgement() {
    // The crew acknowledges the alarm with a press on the "!", its key, or the desktop's
    // notification; a screen reader presses the "!" as a button.
    acknowledge_ = new QAction(QStringLiteral("Acknowledge the alarm"), this);
    acknowledge_->setObjectName(QStringLiteral("AcknowledgeAlarm"));
    acknowledge_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_K));
    acknowledge_->setShortcutContext(Qt::ApplicationShortcut);
    connect(acknowledge_, &QAction::triggered, this, &QuenlowTides::acknowledgeAlarm);
    addAction(acknowledge_);
    controls_.warning->addAction(acknowledge_);
    controls_.warning->setAccessibleName(QStringLiteral("Alarm: press to acknowledge"));
    // A screen reader may have met the "!" as a plain label already: met again, it is a button.
    if (QAccessibleInterface* met = QAccessible::queryAccessibleInterface(controls_.warning)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(met));
    }
    controls_.warning->installEventFilter(this);
    if (platform_.desktop) {
        platform_.desktop->onAcknowledge([this] { acknowledgeAlarm(); });
    }
}

bool QuenlowTides::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls_.warning && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        acknowledgeAlarm();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QuenlowTides::connectNextTides() {
    auto* next = new QAction(QStringLiteral("Next tides\u2026"), this);
    next->setObjectName(QStringLiteral("NextTidesOpen"));
    next->setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
    next->setToolTip(QStringLiteral("The tides after the tide panel's pair, from the same table "
                                    "page (Alt+N)"));
    connect(next, &QAction::triggered, this, [this] { nextTides()->open(); });
    addAction(next);
    controls_.tideFrame->addAction(next);
    controls_.tideFrame->setContextMenuPolicy(Qt::ActionsContextMenu);
}

NextTidesWindow* QuenlowTides::nextTides() {
    if (nextTides_ != nullptr) {
        return nextTides_;
    }
    nextTides_ = new NextTidesWindow(
        [this]() -> const AcceptedTide& { return state_.Tide; },
        [this](std::vector<TypedTide>& typed) { return AcceptFollowingTides(state_, typed); },
        this);
    // The curve on show runs through the tides as they now stand.
    connect(nextTides_, &NextTidesWindow::tidesChanged, this, [this] {
        if (state_.Stage == Stage::Predicting) {
            calcGraph();
        }
        showState();
        cards_->update();
    });
    return nextTides_;
}

SecondaryPortWindow* QuenlowTides::secondaryPorts() {
    // Built, and the saved ports read, when first asked for: most passages need none of it.
    if (secondaryPorts_ != nullptr) {
        return secondaryPorts_;
    }
    // A secondary port's differences worked out from its entry in the tables, for the tide on
    // the tide panel, and typed into the Differences as if by hand.
    secondaryPorts_ = new SecondaryPortWindow(
        [this] {
            return StandardTideTexts{qt(state_.PTimeHW), qt(state_.PHeightHW), qt(state_.PTimeLW),
                                     qt(state_.PHeightLW)};
        },
        this);
    connect(secondaryPorts_, &SecondaryPortWindow::differencesWorkedOut, this,
            [this](const QString& timeHW, const QString& heightHW, const QString& timeLW,
                   const QString& heightLW) {
                const MainWindowControls& c = controls_;
                if (const QString port = secondaryPorts_->portName(); !port.isEmpty()) {
                    c.secPortName->setText(port);
                }
                c.diffTimeHW->setText(timeHW);
                c.diffHeightHW->setText(heightHW);
                c.diffTimeLW->setText(timeLW);
                c.diffHeightLW->setText(heightLW);
                afterTideEntry(CalcWorkedDifferences(state_));
            });
    return secondaryPorts_;
}

void QuenlowTides::connectPassageCard() {
    // The passage card, printed or saved: the tide as it stands when it is asked for.
    cards_ = new PassageCardActions(
        this, [this]() -> const TideState& { return state_; },
        [this] {
            return CardFacts{platform_.clock->now(), qt(state_.TodayDate),
                             controls_.trace->keelLineShown()};
        });
    // Whether a card can be made changes with what is typed or chosen, after the window has
    // taken it in, and with each calculation.
    for (const ShownText<QLineEdit>& entry : mainWindowEntries()) {
        connect(controls_.*entry.control, &QLineEdit::textChanged, cards_,
                &PassageCardActions::update);
    }
    for (QRadioButton* option :
         {controls_.timeUT, controls_.timeBST, controls_.timeDST, controls_.foot0, controls_.foot30,
          controls_.foot50, controls_.foot100, controls_.secPortYes, controls_.secPortNo}) {
        connect(option, &QAbstractButton::toggled, cards_, &PassageCardActions::update);
    }
}

void QuenlowTides::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.setToolTipsVisible(true); // a greyed action's tooltip says why
    menu.addActions(actions());
    menu.exec(event->globalPos());
}

int QuenlowTides::widthTwips() const {
    return slide_->widthTwips();
}

void QuenlowTides::CloseExt(int fromWidth) {
    for (const Panel& panel : panels_) {
        panel.frame->hide();
    }
    slide_->narrow(fromWidth);
}

void QuenlowTides::OpenExt(int ExtOpenWidth) {
    // A window still open on a panel first narrows to its column, from the width asked for.
    if (slide_->widthTwips() > kOpenThreshold) {
        CloseExt(ExtOpenWidth);
    }
    slide_->widen(ExtOpenWidth);
}

void QuenlowTides::openPanel(const Panel& panel, std::function<void()> opened) {
    // The picture keeps its border while the panel slides out.
    auto border = std::make_shared<BorderWhile>(panel.button);
    OpenExt(panel.windowWidth);
    slide_->then([this, &panel, border = std::move(border), opened = std::move(opened)]() mutable {
        panel.frame->show();
        if (panel.id == PanelId::Arrival) {
            ApplyMargin(state_);
            showState();
        }
        border.reset();
        if (panel.id == PanelId::Tide) {
            state_.Stage = Stage::TidePanel;
            showStageRule();
        }
        focusFirstEntry(panel);
        if (tickPending_) {
            tickPending_ = false;
            watch(platform_.clock->now());
        }
        if (opened) {
            opened();
        }
    });
}

void QuenlowTides::focusFirstEntry(const Panel& panel) {
    // The keyboard goes with the eye, to the panel's first entry: of a group of options, to
    // the one chosen.
    QWidget* stop = panel.firstEntry;
    for (auto* option :
         stop->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (option->isChecked() && qobject_cast<QRadioButton*>(stop) != nullptr) {
            stop = option;
        }
    }
    stop->setFocus(Qt::OtherFocusReason);
}

bool QuenlowTides::sliding() const {
    return slide_->sliding();
}

void QuenlowTides::predict() {
    const Panel& prediction = panel(PanelId::Prediction);
    {
        const BorderWhile border(prediction.button);
        // The prediction needs the tide panel first, and opens once while it runs. A press
        // that does nothing says why, beside the picture.
        if (state_.Stage != Stage::TidePanel) {
            QToolTip::showText(
                prediction.button->mapToGlobal(QPoint(prediction.button->width(), 0)),
                kTidePanelFirst, prediction.button, {}, kBriefly);
            return;
        }
    }
    openPanel(prediction, [this] {
        state_.Stage = Stage::Predicting;
        showStageRule();
    });
}

const QuenlowTides::Panel& QuenlowTides::panel(PanelId id) const {
    return panels_.at(static_cast<std::size_t>(id));
}

void QuenlowTides::showStageRule() {
    // The curve's picture tells, as long as a press on it does nothing, what it waits for.
    PictureButton* predict = controls_.predict;
    if (predictTip_.isEmpty()) {
        predictTip_ = predict->toolTip();
    }
    // "Tide curve for the next ten hours: open the tide panel first (Alt+P)"
    QString tip = predictTip_;
    if (state_.Stage != Stage::TidePanel) {
        tip.insert(tip.lastIndexOf(QStringLiteral(" (")),
                   QStringLiteral(": ") + kTidePanelFirst.toLower());
    }
    predict->setToolTip(tip);
}

void QuenlowTides::askToLeave() {
    if (platform_.exitQuestion->confirmed(this)) {
        leaving_ = true;
        close();
    }
}

void QuenlowTides::changeEvent(QEvent* event) {
    // The window's width is its panels': maximised it is a large empty area, and a slide in
    // a maximised window breaks a Wayland compositor's rule and ends the program. Where the
    // window system draws a maximise button all the same, the window goes back at once.
    const Qt::WindowStates filling = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() == QEvent::WindowStateChange && (windowState() & filling)) {
        QTimer::singleShot(0, this, [this, filling] { setWindowState(windowState() & ~filling); });
    }
    QWidget::changeEvent(event);
}

void QuenlowTides::closeEvent(QCloseEvent* event) {
    // While an ETA is watched the close box asks first, as the Blue Peter does: closed, the
    // alarm goes with the window.
    if (!leaving_ && state_.Report.watching && !platform_.exitQuestion->confirmed(this)) {
        event->ignore();
        return;
    }
    leaving_ = true;
    // Every window of the program goes with the main one.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) {
            child->close();
        }
    }
    event->accept();
    QCoreApplication::quit();
}

void QuenlowTides::calcGraph() {
    {
        const BorderWhile border(controls_.calcGraph);
        const std::int16_t startBefore = state_.Curve.startBoatMins;
        CalcGraph(state_, timeText(platform_.clock->now()).toStdString(),
                  controls_.trace->canvas());
        keepCursorOnItsMinute(startBefore);
        showWaterWindow();
        controls_.trace->showDrawing();
    }
    showText(controls_.graphTitle, state_.GraphTitle);
    cards_->update();
}

void QuenlowTides::afterTideEntry(RejectedEntry refused) {
    QLineEdit* refusedBox = nullptr;
    for (const ShownText<QLineEdit>& entry : mainWindowEntries()) {
        QLineEdit* box = controls_.*entry.control;
        if (refused && entry.field == refused->box) {
            refusedBox = box;
        } else if (!refused && box != controls_.eta && box != controls_.draught) {
            markEntry(box, {}); // every box of the tide was read
        }
    }
    if (refusedBox != nullptr) {
        // The refused box takes the cursor, then shows as emptied if it held a time.
        refusedBox->setFocus();
    }
    showState();
    cards_->update();
    if (nextTides_ != nullptr) {
        nextTides_->tideWorkedOut();
    }
    if (refusedBox != nullptr) {
        markEntry(refusedBox, qt(refused->message));
        // Chosen by the arrow keys, an option takes the keyboard after it is clicked: the
        // refused box takes it back once that is done.
        QTimer::singleShot(0, refusedBox, [refusedBox] {
            if (!entryMark(refusedBox).isEmpty() && !refusedBox->hasFocus()) {
                refusedBox->setFocus();
                showEntryMark(refusedBox);
            }
        });
    }
}

void QuenlowTides::tick() {
    watch(platform_.clock->now());
}

void QuenlowTides::watch(const QDateTime& reading) {
    if (!timer_->isActive()) {
        scheduleTick(reading);
    }
    if (slide_->sliding()) {
        tickPending_ = true;
        return;
    }
    const std::string time = timeText(reading).toStdString();
    const std::string date = platform_.clock->dateText(reading.date()).toStdString();
    const std::int16_t startBefore = state_.Curve.startBoatMins;
    Tick(state_, time, date, controls_.trace->canvas(), beep_);
    keepCursorOnItsMinute(startBefore);
    showWaterWindow(); // before the curve is shown: its readout tells of this curve
    controls_.trace->showDrawing();
    showWatch();
    tellTheDesktop();
    // A tick only brings the readouts up to the entries: a card that could be made still can.
    if (!cards_->printAction()->isEnabled()) {
        cards_->update();
    }
}

void QuenlowTides::keepCursorOnItsMinute(std::int16_t startBefore) {
    // The keyboard's cursor marks a minute of the day, and the curve moves on beneath it: the
    // cursor keeps its minute, and rests at the curve's start once that minute has passed.
    const int moved = WrapIntoDay(state_.Curve.startBoatMins - startBefore);
    if (moved != 0) {
        controls_.trace->moveCursorBy(-moved);
    }
}

void QuenlowTides::tellTheDesktop() {
    // The alarm raised to the crew, as the tick decided it: below decks or behind another
    // window the sailor still hears of it.
    const WatchReport& report = state_.Report;
    const bool starts = report.raised && !alarming_;
    alarming_ = report.raised;
    if (platform_.desktop) {
        if (starts && !isActiveWindow()) {
            platform_.desktop->askAttention(this);
        }
        platform_.desktop->showAlarm(
            report.raised
                ? std::optional(DesktopAlarm{qt(AlarmTitle(state_)), qt(AlarmBody(state_)),
                                             state_.Acknowledged.has_value()})
                : std::nullopt);
        platform_.desktop->keepAwake(report.watching);
    }
}

void QuenlowTides::acknowledgeAlarm() {
    if (AcknowledgeAlarm(state_)) {
        showWarning();
        showDepthNote();
        tellTheDesktop();
    }
}

void QuenlowTides::scheduleTick(const QDateTime& reading) {
    // Just past the clock's next second, so the display never skips or repeats one.
    timer_->start(platform_.clock->msecsToNextSecond(reading) + 5);
}

void QuenlowTides::showState() {
    for (const ShownText<QLineEdit>& entry : mainWindowEntries()) {
        showText(controls_.*entry.control, state_.*entry.field);
    }
    for (const ShownText<QLabel>& display : mainWindowDisplays()) {
        showText(controls_.*display.control, state_.*display.field);
    }
    controls_.differences->setVisible(state_.DifferencesShown);
    showWarning();
}

void QuenlowTides::showWarning() {
    QLabel* warning = controls_.warning;
    if (state_.Warning && warning->isHidden()) {
        warning->show();
    } else if (!state_.Warning) {
        warning->hide();
    }
    // The alarm raised to the crew is heard once as it begins, and again for another cause,
    // not once a second.
    const WatchReport& report = state_.Report;
    const AlarmReason told = report.raised ? report.alarm : AlarmReason::None;
    if (told != toldAlarm_) {
        tellAlarm(warning, std::nullopt);
        toldAlarm_ = told;
    }
    tellAlarm(warning, report.raised ? std::optional(qt(AlarmBody(state_))) : std::nullopt);
    // The "!" is pressed to acknowledge the alarm; once it is, it says when and until what.
    const QString tip =
        !report.raised ? QString()
        : state_.Acknowledged
            ? qt(AcknowledgementText(state_))
            : QStringLiteral("%1: press to acknowledge (Alt+K)").arg(qt(AlarmTitle(state_)));
    if (warning->toolTip() != tip) {
        warning->setToolTip(tip);
        warning->setAccessibleDescription(tip);
    }
}

void QuenlowTides::showWaterWindow() {
    // The tick's figures: the keel line where the water gives just the margin under the keel,
    // and the lines the readouts add.
    const WatchReport& report = state_.Report;
    TraceView* trace = controls_.trace;
    trace->setKeelLine(report.keelHeight ? std::optional(CurveY(state_.Curve, *report.keelHeight,
                                                                trace->canvas().height()))
                                         : std::nullopt);
    enoughWater_ = qt(report.enoughWater);
    curveNote_ = qt(report.curveNote);
    showDepthNote();
}

void QuenlowTides::showDepthNote() {
    // What the depth box can say of the water: why there is no depth, when there is enough,
    // an acknowledged alarm, and where the cosine rule is rough.
    const QString note = qt(state_.Report.depthNote);
    if (controls_.depthLeft->toolTip() != note) {
        controls_.depthLeft->setToolTip(note);
        controls_.depthLeft->setAccessibleDescription(note);
    }
}

void QuenlowTides::showWatch() {
    const MainWindowControls& c = controls_;
    showText(c.timeNow, state_.TimeNow);
    showText(c.todayDate, state_.TodayDate);
    showText(c.run, state_.Run);
    showWarning();
    showText(c.depthLeft, state_.DepthLeft);
    if (state_.Stage == Stage::Predicting) {
        showText(c.graphTitle, state_.GraphTitle);
    }
}

} // namespace ebbrane
