// The passage plan's window built: its boxes, lists and large curve laid out, and what a
// change in each sets going.

#include "ui/plan/passage_plan_window.h"

#include "core/entry_reading.h"
#include "core/tide_entry.h"
#include "ui/look/qt_text.h"
#include "ui/plan/days_ahead_list.h"
#include "ui/plan/plan_picture.h"
#include "ui/widgets/entry_marks.h"
#include "ui/widgets/plan_curve_view.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace ebbrane {

// Must run once, before anything calls workOut, which writes to nearly every control made here.
// Starting values and formats are set before a box's signals are connected, so building the window
// does not set off a calculation while the lists and the curve are still null.
void PassagePlanWindow::build() {
    date_ = new QDateEdit(this);
    date_->setObjectName(QStringLiteral("PlanDate"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("ddd dd/MM/yyyy"));
    date_->setAccessibleName(QStringLiteral("Plan's date, by the boat's clock"));
    time_ = new QTimeEdit(this);
    time_->setObjectName(QStringLiteral("PlanTime"));
    time_->setDisplayFormat(QStringLiteral("HH:mm"));
    time_->setAccessibleName(QStringLiteral("Plan's time, by the boat's clock"));
    auto* now = new QPushButton(QStringLiteral("&Now"), this);
    now->setObjectName(QStringLiteral("PlanNow"));
    now->setAutoDefault(false);
    now->setToolTip(QStringLiteral("The plan from now, following the clock"));
    clockNote_ = new QLabel(this);
    clockNote_->setObjectName(QStringLiteral("PlanClock"));
    // A date or time changed by hand stops the plan following the clock. workOut blocks these
    // signals when it moves the boxes itself, or its own update would end the following.
    connect(date_, &QDateEdit::dateChanged, this, [this] { followNow(false); });
    connect(time_, &QTimeEdit::timeChanged, this, [this] { followNow(false); });
    connect(now, &QPushButton::clicked, this, [this] { followNow(true); });

    // Starts at 0 rather than empty, so there is a charted depth to read before the sailor types
    // one.
    chartedDepth_ = new QLineEdit(QStringLiteral("0"), this);
    chartedDepth_->setObjectName(QStringLiteral("PlanChartedDepth"));
    chartedDepth_->setAccessibleName(QStringLiteral("Charted depth at the spot, metres"));
    chartedDepth_->setToolTip(QStringLiteral(
        "The chart's depth at the spot that matters, below chart datum; a drying height as the "
        "chart prints it, negative (-0.8). Depth below the keel = charted depth + height of "
        "tide - draught"));
    atArrival_ =
        new QCheckBox(QStringLiteral("Count it at the &arrival (depth box and alarm)"), this);
    atArrival_->setObjectName(QStringLiteral("PlanChartedAtArrival"));
    passage_ = new QLineEdit(this);
    passage_->setObjectName(QStringLiteral("PlanPassageTime"));
    passage_->setPlaceholderText(QStringLiteral("HHMM"));
    passage_->setAccessibleName(QStringLiteral("Passage time, hours and minutes"));
    passage_->setToolTip(
        QStringLiteral("Time under way to the spot, HHMM: the departures that arrive with enough "
                       "water"));
    // Runs at each keystroke, so a half-typed number is marked and worked out too. The arrival is
    // told only while the box below is ticked: unticked, its charted depth is 0 whatever is typed
    // here.
    connect(chartedDepth_, &QLineEdit::textChanged, this, [this](const QString& text) {
        markEntry(chartedDepth_, qt(ReadChartedDepth(text.toStdString()).refusal));
        workOut();
        if (atArrival_->isChecked()) {
            emit arrivalChartedDepthChanged(arrivalChartedDepth());
        }
    });
    // Ticking sends the typed depth and unticking sends 0. The plan is not worked out again,
    // because water() uses the typed depth whether this is ticked or not.
    connect(atArrival_, &QCheckBox::toggled, this,
            [this] { emit arrivalChartedDepthChanged(arrivalChartedDepth()); });
    eta_ = new QLineEdit(this);
    eta_->setObjectName(QStringLiteral("PlanEta"));
    eta_->setPlaceholderText(QStringLiteral("HHMM"));
    eta_->setAccessibleName(QStringLiteral("ETA on the plan's day, HHMM by the boat's clock"));
    eta_->setToolTip(QStringLiteral(
        "The ETA at the spot, HHMM by the boat's clock: the arrival panel's until typed here; "
        "before the plan's time it is the next day's. The arrival panel's alarm keeps its own."));
    // An empty box, or one with just spaces, means no ETA and is not marked as a mistake.
    connect(eta_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const std::string typed = text.trimmed().toStdString();
        markEntry(eta_, typed.empty() ? QString() : qt(ReadTideTime(typed).refusal));
        workOut();
    });
    // textEdited comes from the sailor's typing and not from setText, so workOut can fill the box
    // without claiming it. The flag has to be up when workOut runs for the first keystroke, or the
    // arrival's ETA would be written over it. Emptying the box by hand counts as typing: it then
    // stays empty.
    connect(eta_, &QLineEdit::textEdited, this, [this] { etaTaken_ = true; });
    connect(passage_, &QLineEdit::textChanged, this, [this](const QString& text) {
        markEntry(passage_, qt(ReadPassageTime(text.toStdString()).refusal));
        workOut();
    });

    auto* when = new QHBoxLayout;
    when->addWidget(date_);
    when->addWidget(time_);
    when->addWidget(now);
    when->addWidget(clockNote_);
    when->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Date and time"), when);
    form->addRow(QStringLiteral("&Charted depth (m)"), chartedDepth_);
    form->addRow(QString(), atArrival_);
    form->addRow(QStringLiteral("&ETA"), eta_);
    form->addRow(QStringLiteral("&Passage time"), passage_);
    // A form row that holds a layout gets no buddy by itself; without this the label's Alt key
    // would lead nowhere.
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(when))) {
        label->setBuddy(date_);
    }

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("PlanSummary"));
    summary_->setWordWrap(true);
    // Plain text, so that a line with angle brackets in it is shown as it stands and not read as
    // markup.
    summary_->setTextFormat(Qt::PlainText);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    windows_ = new QListWidget(this);
    windows_->setObjectName(QStringLiteral("PlanWindows"));
    windows_->setAccessibleName(QStringLiteral("Enough water at the spot"));
    departures_ = new QListWidget(this);
    departures_->setObjectName(QStringLiteral("PlanDepartures"));
    departures_->setAccessibleName(QStringLiteral("Departures"));
    daysAhead_ = new DaysAheadList(this);
    // The index that arrives counts into days_, which showPlan hands to the list in the same
    // order.
    connect(daysAhead_, &DaysAheadList::pairAsked, this, &PassagePlanWindow::takePair);

    auto* lists = new QHBoxLayout;
    auto* windowsColumn = new QVBoxLayout;
    windowsColumn->addWidget(new QLabel(QStringLiteral("Enough water (boat's clock)"), this));
    windowsColumn->addWidget(windows_);
    auto* departuresColumn = new QVBoxLayout;
    departuresColumn->addWidget(new QLabel(QStringLiteral("Departures"), this));
    departuresColumn->addWidget(departures_);
    lists->addLayout(windowsColumn);
    lists->addLayout(departuresColumn);

    // The controls were made as children of the window; laying them out in this column makes them
    // children of left, so the splitter moves them together.
    auto* left = new QWidget(this);
    auto* column = new QVBoxLayout(left);
    column->addLayout(form);
    column->addWidget(summary_);
    // Spare height is shared one part to the two lists and two parts to the days ahead.
    column->addLayout(lists, 1);
    column->addWidget(daysAhead_, 2);

    curve_ = new PlanCurveView(this);
    curve_->setFocusPolicy(Qt::StrongFocus);
    curve_->setMinimumSize(320, 200);
    curve_->setAccessibleName(QStringLiteral("The plan's tide curve"));
    // The readout looks up plan_ at each call, so it follows a new plan without being set again.
    curve_->setReadout([this](int minute) { return planReadout(plan_, minute); });

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(left);
    split->addWidget(curve_);
    // The curve, at index 1, takes the width gained when the window grows.
    split->setStretchFactor(1, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(split);
    resize(1100, 640);
}

} // namespace ebbrane
