#include "ui/main_window.h"

#include "core/tide_curve.h"
#include "ui/colours.h"
#include "ui/fonts.h"
#include "ui/layout.h"
#include "ui/main_window_layout.h"
#include "ui/panel_slide.h"
#include "ui/picture_button.h"
#include "ui/trace_view.h"
#include "ui/twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

#include <optional>

// The pictures are compiled into the library; a static library must say so before use.
static void loadPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace ebbrane {
namespace {

constexpr int kInnerWidth = 6000;
constexpr int kInnerHeight = 4572;
constexpr int kPanelLeft = 1680;
constexpr int kPanelTop = 120;
constexpr int kPanelHeight = 4332;
// The narrowing of OpenExt happens only from a window wider than this.
constexpr int kOpenThreshold = 2000;

// Labels that show what the calculations leave.
constexpr TypedText kDisplays[] = {
    {"WorkRange", &TideState::WorkRange},
    {"RangeType", &TideState::RangeType},
    {"GraphTitle", &TideState::GraphTitle},
    {"Run", &TideState::Run},
    {"Foot", &TideState::Foot},
    {"TimeNow", &TideState::TimeNow},
    {"TodayDate", &TideState::TodayDate},
    {"ShowTimeAs", &TideState::ShowTimeAs},
};

const char* entryName(TimeEntry entry) {
    switch (entry) {
    case TimeEntry::PTimeLW:
        return "PTimeLW";
    case TimeEntry::DiffTimeHW:
        return "DiffTimeHW";
    case TimeEntry::DiffTimeLW:
        return "DiffTimeLW";
    case TimeEntry::PTimeHW:
        break;
    }
    return "PTimeHW";
}

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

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

struct PictureHelp {
    const char* name;
    const char* tip;
};

// A picture alone tells a screen reader nothing.
constexpr PictureHelp kPictureHelp[] = {
    {"RedEnsign", "Yachtsman's foot: the safety margin"},
    {"SetTimes", "Boat's clock: UT, BST or DST"},
    {"QuenlowInfo", "About Ebbrane"},
    {"SetHWLW", "Tide times and heights"},
    {"Help", "Help"},
    {"Predict", "Tide curve for the next ten hours"},
    {"Exit", "Exit"},
    {"Update", "Arrival: time to run and depth below the keel"},
    {"CalcRange", "Calculate the tidal range"},
    {"CalcDiff", "Calculate the secondary port's times and heights"},
    {"CalcGraph", "Refresh the tide curve"},
    {"Image4", "Warning: how the curve is estimated"},
};

} // namespace

// Each panel, the picture button that opens it, the window width it asks for and its own.
struct PanelRow {
    const char* button;
    const char* frame;
    std::int16_t windowWidth;
    int panelWidth;
};

namespace {

constexpr PanelRow kPanels[] = {
    {"SetTimes", "ClockFrame", 5460, 3492}, {"RedEnsign", "FootFrame", 5460, 3492},
    {"SetHWLW", "TideFrame", 6012, 4092},   {"Predict", "PredFrame", 7176, 5172},
    {"Update", "UpdateFrame", 5500, 3492},
};

const PanelRow& panelOf(const char* frame) {
    for (const PanelRow& panel : kPanels) {
        if (qstrcmp(panel.frame, frame) == 0) {
            return panel;
        }
    }
    Q_UNREACHABLE();
}

} // namespace

QuenlowTides::QuenlowTides(Platform platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      platform_(std::move(platform)), beep_([this] { platform_.beeper->beep(); }) {
    loadPictures();
    setObjectName(QStringLiteral("QuenlowTides"));
    setWindowTitle(QStringLiteral("Quenlow"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/boat.svg")));
    setFont(makeFont(arial(10.2, false)));
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);

    // Laid out as designed, then narrowed to the left-hand column before it is first seen.
    setGeometry(twipsRect(948, 1560, kInnerWidth, kInnerHeight));
    buildControls(this, mainWindowRows());
    trace_ = control<TraceView>("TideTrace");
    trace_->setFocusPolicy(Qt::StrongFocus);
    calcGraphPicture_ = picture("CalcGraph");
    timeNow_ = control<QLabel>("TimeNow");
    todayDate_ = control<QLabel>("TodayDate");
    run_ = control<QLabel>("Run");
    graphTitle_ = control<QLabel>("GraphTitle");
    depthLeft_ = control<QLineEdit>("DepthLeft");
    warning_ = control("Warning");
    warning_->hide();
    for (const PictureHelp& help : kPictureHelp) {
        PictureButton* button = picture(help.name);
        button->setToolTip(QString::fromUtf8(help.tip));
        button->setAccessibleName(QString::fromUtf8(help.tip));
    }
    const auto order = mainWindowTabOrder();
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(control(order[i - 1]), control(order[i]));
    }
    control<QAbstractButton>("TimeUT")->setChecked(true);
    control<QAbstractButton>("Foot30")->setChecked(true);
    control<QAbstractButton>("SecPortYes")->setChecked(true);

    connectEntries();
    connectChoices();
    connectPictures();

    slide_ = new PanelSlide(this);
    connect(slide_, &PanelSlide::widthStepped, this, &QuenlowTides::widthStepped);
    CloseExt();

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { watch(platform_.clock->now()); });
    scheduleTick(platform_.clock->now());
}

template <typename T> T* QuenlowTides::control(std::string_view name) const {
    const QString objectName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    T* found = findChild<T*>(objectName);
    Q_ASSERT_X(found != nullptr, "QuenlowTides::control", qPrintable(objectName));
    return found;
}

PictureButton* QuenlowTides::picture(const char* name) const {
    return control<PictureButton>(name);
}

void QuenlowTides::connectEntries() {
    // Text boxes: what is typed is stored at once; what a calculation rewrites is shown.
    for (const TypedText& entry : kTypedTexts) {
        auto* box = control<QLineEdit>(entry.name);
        const auto field = entry.field;
        connect(box, &QLineEdit::textChanged, this,
                [this, field](const QString& text) { state_.*field = text.toStdString(); });
    }
    // The ETA is read as it is typed, and may be rewritten by its own reading.
    connect(control<QLineEdit>("ETA"), &QLineEdit::textChanged, this, [this] {
        ChangeEta(state_);
        showText(control<QLineEdit>("ETA"), state_.ETA);
        showText(run_, state_.Run);
    });
}

void QuenlowTides::connectChoices() {
    const auto onChosen = [this](const char* name, auto choose) {
        connect(control<QAbstractButton>(name), &QAbstractButton::toggled, this,
                [choose](bool chosen) {
                    if (chosen) {
                        choose();
                    }
                });
    };
    const auto clock = [this](ClockChoice choice, const char* shown) {
        state_.BoatClock = choice;
        state_.ShowTimeAs = shown;
        showText(control<QLabel>("ShowTimeAs"), state_.ShowTimeAs);
    };
    onChosen("TimeUT", [clock] { clock(ClockChoice::UT, "UT"); });
    onChosen("TimeBST", [clock] { clock(ClockChoice::BST, "BST"); });
    onChosen("TimeDST", [clock] { clock(ClockChoice::DST, "DST"); });

    const auto foot = [this](FootChoice choice) { state_.YachtsmansFoot = choice; };
    onChosen("Foot0", [foot] { foot(FootChoice::Foot0); });
    onChosen("Foot30", [foot] { foot(FootChoice::Foot30); });
    onChosen("Foot50", [foot] { foot(FootChoice::Foot50); });
    onChosen("Foot100", [foot] { foot(FootChoice::Foot100); });

    onChosen("SecPortYes", [this] {
        ChooseSecPortYes(state_);
        showState();
    });
    onChosen("SecPortNo", [this] { afterTideEntry(ChooseSecPortNo(state_)); });
}

void QuenlowTides::connectPictures() {
    for (const auto& panel : kPanels) {
        if (qstrcmp(panel.button, "Predict") == 0) {
            continue;
        }
        connect(picture(panel.button), &PictureButton::clicked, this,
                [this, &panel] { openPanel(panel); });
    }
    connect(picture("Predict"), &PictureButton::clicked, this, &QuenlowTides::predict);
    connect(picture("Exit"), &PictureButton::clicked, this, &QuenlowTides::askToLeave);
    const auto opens = [this](const char* button, InfoWindow window) {
        connect(picture(button), &PictureButton::clicked, this, [this, button, window] {
            const BorderWhile border(picture(button));
            openInfoWindow(window);
        });
    };
    opens("Help", InfoWindow::TideHelp);
    opens("QuenlowInfo", InfoWindow::QuenlowSoft);
    connect(picture("Image4"), &PictureButton::clicked, this,
            [this] { openInfoWindow(InfoWindow::Warn); });
    connect(picture("CalcRange"), &PictureButton::clicked, this,
            [this] { afterTideEntry(CalcRange(state_)); });
    connect(picture("CalcDiff"), &PictureButton::clicked, this,
            [this] { afterTideEntry(CalcDiff(state_)); });
    connect(picture("CalcGraph"), &PictureButton::clicked, this, &QuenlowTides::calcGraph);
}

int QuenlowTides::widthTwips() const {
    return slide_->widthTwips();
}

void QuenlowTides::CloseExt() {
    for (const auto& panel : kPanels) {
        control(panel.frame)->hide();
    }
    slide_->narrow();
}

void QuenlowTides::OpenExt(int ExtOpenWidth) {
    if (slide_->widthTwips() > kOpenThreshold) {
        CloseExt();
    }
    slide_->widen(ExtOpenWidth);
}

void QuenlowTides::openPanel(const PanelRow& panel) {
    {
        const BorderWhile border(picture(panel.button));
        slide_->ExtWidth = panel.windowWidth;
        OpenExt(slide_->ExtWidth);
        QWidget* frame = control(panel.frame);
        frame->setGeometry(twipsRect(kPanelLeft, kPanelTop, panel.panelWidth, kPanelHeight));
        frame->show();
        if (qstrcmp(panel.frame, "UpdateFrame") == 0) {
            ApplyMargin(state_);
            showState();
        }
    }
    if (qstrcmp(panel.frame, "TideFrame") == 0) {
        state_.Stage = 1;
    }
    if (tickPending_) {
        tickPending_ = false;
        watch(platform_.clock->now());
    }
}

void QuenlowTides::predict() {
    {
        const BorderWhile border(picture("Predict"));
        // The prediction needs the tide panel first, and opens once while it runs.
        if (state_.Stage != 1) {
            return;
        }
    }
    openPanel(panelOf("PredFrame"));
    state_.Stage = 2;
}

void QuenlowTides::askToLeave() {
    if (platform_.exitQuestion->confirmed(this)) {
        close();
    }
}

void QuenlowTides::openInfoWindow(InfoWindow which) {
    QPointer<QWidget>& window = infoWindows_.at(static_cast<std::size_t>(which));
    if (window == nullptr) {
        window = buildInfoWindow(which, this);
        if (which == InfoWindow::QuenlowSoft) {
            // The legal window belongs to the program, not to the about window: it stays
            // open when the about window is closed.
            connect(window->findChild<PictureButton*>(QStringLiteral("Image3")),
                    &PictureButton::clicked, this,
                    [this] { openInfoWindow(InfoWindow::QuenlowLegals); });
        }
    }
    // Never two of one: a window already open only comes forward.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void QuenlowTides::closeEvent(QCloseEvent* event) {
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
        const BorderWhile border(calcGraphPicture_);
        CalcGraph(state_, timeText(platform_.clock->now()).toStdString(), trace_->canvas());
        trace_->showDrawing();
    }
    showText(graphTitle_, state_.GraphTitle);
}

void QuenlowTides::afterTideEntry(RejectedEntry rejected) {
    if (rejected) {
        // The rejected box takes the cursor, then shows as emptied.
        control(entryName(*rejected))->setFocus();
    }
    showState();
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
    {
        std::optional<BorderWhile> border;
        if (state_.Stage == 2) {
            border.emplace(calcGraphPicture_);
        }
        Tick(state_, time, date, trace_->canvas(), beep_);
        trace_->showDrawing();
    }
    showWatch();
}

void QuenlowTides::scheduleTick(const QDateTime& reading) {
    // Just past the clock's next second, so the display never skips or repeats one.
    timer_->start(platform_.clock->msecsToNextSecond(reading) + 5);
}

void QuenlowTides::showState() {
    for (const TypedText& entry : kTypedTexts) {
        showText(control<QLineEdit>(entry.name), state_.*entry.field);
    }
    for (const TypedText& display : kDisplays) {
        showText(control<QLabel>(display.name), state_.*display.field);
    }
    control("Differences")->setVisible(state_.DifferencesShown);
    warning_->setVisible(state_.Warning);
}

void QuenlowTides::showWatch() {
    showText(timeNow_, state_.TimeNow);
    showText(todayDate_, state_.TodayDate);
    showText(run_, state_.Run);
    warning_->setVisible(state_.Warning);
    if (state_.Stage == 2) {
        showText(graphTitle_, state_.GraphTitle);
        showText(depthLeft_, state_.DepthLeft);
    }
}

} // namespace ebbrane
