#include "ui/main_window/main_window.h"

#include "core/clock_texts.h"
#include "core/entry_reading.h"
#include "core/standard_ports.h"
#include "ui/builder/control_rows.h"
#include "ui/builder/row_colours.h"
#include "ui/info/info_windows.h"
#include "ui/look/colours.h"
#include "ui/look/fonts.h"
#include "ui/look/qt_text.h"
#include "ui/look/twips.h"
#include "ui/main_window/curve_readout.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/offered_ports.h"
#include "ui/main_window/panel_slide.h"
#include "ui/main_window/shown_text.h"
#include "ui/plan/passage_plan_window.h"
#include "ui/platform/preferences.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/entry_marks.h"
#include "ui/widgets/focus_mark.h"
#include "ui/widgets/picture_button.h"
#include "ui/widgets/trace_view.h"
#include "ui/widgets/window_note.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

// The pictures are compiled into the library; a static library must say so before use.
static void loadPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace ebbrane {
namespace {

constexpr int kInnerWidth = 6000;
constexpr int kInnerHeight = 4572;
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
    c.foot30->setChecked(true);
    c.secPortYes->setChecked(true);

    new FocusMark(this);
    note_ = new WindowNote(this);
    infoWindows_ = new InfoWindows(this);
    slide_ = new PanelSlide(this);
    connect(slide_, &PanelSlide::widthStepped, this, &QuenlowTides::widthStepped);
    connectEntries();
    connectChoices();
    connectPictures();
    connectExtras();
    CloseExt(panel(PanelId::Clock).windowWidth); // as if the boat's clock had been open

    // A computer that knows its zone keeps the boat's clock: started on UT in summer, every
    // figure would be an hour out. Once chosen, the clock is the sailor's.
    const QDateTime started = platform_.clock->now();
    computerOffsetSecs_ = started.offsetFromUtc();
    QRadioButton* const options[] = {c.timeUT, c.timeBST, c.timeDST}; // as ClockChoice runs
    options[static_cast<int>(ComputerClock(computerOffsetSecs_))]->setChecked(true);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { watch(platform_.clock->now()); });
    scheduleTick(started);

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
    // The standard ports are offered at the port's name box, or the box says why none are.
    QCompleter* completer = offerStandardPorts(c.sPortName, StandardPorts::Listed());
    if (completer == nullptr) {
        return;
    }
    // The list holds the keyboard while it shows, and hands every key to its box: once the
    // box has lost the keyboard, the list goes, or keys meant for another box edit this one.
    connect(qApp, &QApplication::focusChanged, completer, [completer](QWidget* old) {
        // A box being destroyed is no QLineEdit any more, and has no list to close.
        auto* box = qobject_cast<QLineEdit*>(old);
        if (box != nullptr && box == completer->widget()) {
            closeOfferedList(box);
        }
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
        showClockRemark();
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
    onChosen(controls_.secPortNo, [this] { afterTideEntry(ChooseSecPortNo); });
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
    onClick(c.calcRange, [this] { afterTideEntry(CalcRange); });
    onClick(c.calcDiff, [this] { afterTideEntry(CalcDiff); });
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
    connectPassagePlan();
}

void QuenlowTides::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.setToolTipsVisible(true); // a greyed action's tooltip says why
    menu.addActions(actions());
    menu.exec(event->globalPos());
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
    for (QObject* child : children()) {
        if (auto* window = qobject_cast<QWidget*>(child); window != nullptr && window->isWindow()) {
            window->close();
        }
    }
    event->accept();
    QCoreApplication::quit();
}

} // namespace ebbrane
