/*
 * Gathers what the passage plan depends on, works the plan out and writes it to the window.
 * Opening, refreshing and changes to the plan's date, time, depth, ETA and passage time lead to
 * workOut, which asks source_ for the main window's present figures, collects them with the typed
 * entries in a Worked and stops if that equals the last one. Otherwise it makes plan_ and days_,
 * stores the Worked and calls showPlan, which needs all three. moment() and water() read last_, so
 * they are right only after source_ has been asked.
 */
#include "ui/plan/passage_plan_window.h"

#include "core/clock_texts.h"
#include "core/day_length.h"
#include "core/entry_reading.h"
#include "core/numbers.h"
#include "core/port_curve.h"
#include "core/standard_ports.h"
#include "core/tide_curve.h"
#include "core/tide_entry.h"
#include "core/typed_tides.h"
#include "ui/builder/control_rows.h"
#include "ui/card/passage_card.h"
#include "ui/look/colours.h"
#include "ui/look/fonts.h"
#include "ui/look/qt_text.h"
#include "ui/plan/days_ahead_list.h"
#include "ui/plan/plan_picture.h"
#include "ui/widgets/entry_marks.h"
#include "ui/widgets/plan_curve_view.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace ebbrane {
namespace {

// The inverse of the addDays used in dateText: 2 January 1970 gives 1, and earlier dates than 1970
// come out negative.
std::int32_t daysOf(QDate date) {
    return static_cast<std::int32_t>(date.toJulianDay() - QDate(1970, 1, 1).toJulianDay());
}

QString dateText(std::int32_t days) {
    return QDate(1970, 1, 1).addDays(days).toString(QStringLiteral("ddd dd/MM/yyyy"));
}

// UT leaves the switch to share the last return, so a value outside the listed choices still gets
// a name and not a null pointer.
const char* clockName(ClockChoice clock) {
    switch (clock) {
    case ClockChoice::BST:
        return "BST";
    case ClockChoice::DST:
        return "DST";
    case ClockChoice::UT:
        break;
    }
    return "UT";
}

void fill(QListWidget* list, const QStringList& lines) {
    list->clear();
    list->addItems(lines);
}

} // namespace

// What the figures on show were worked out from: while it holds, nothing is worked out again.
struct PassagePlanWindow::Worked {
    AcceptedTide tide;
    std::string port;
    bool secondary = false;
    PlanMoment moment;
    PlanWater water;
    std::optional<int> eta;
    std::optional<double> passage;
    // The present minute is compared too: with the plan fixed at another time, the mark for now on
    // the curve still has to move.
    std::int32_t nowDate = 0;
    int nowMins = 0;
    // Compares each member. A new input to the plan has to become a member, or a change in it
    // alone would leave the old figures on show.
    bool operator==(const Worked&) const = default;
};

PassagePlanWindow::PassagePlanWindow(std::function<PlanSource()> source, QWidget* owner)
    : QWidget(owner, Qt::Window), source_(std::move(source)) {
    setObjectName(QStringLiteral("PassagePlan"));
    setWindowTitle(QStringLiteral("Passage plan"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/curve.svg")));
    setFont(makeFont(arial(10.2, false)));
    // A plain QWidget does not close on Escape as a QDialog does, so both keys are wired here.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    }
    build();
    restyle(this);
}

// Defined here, where Worked is complete, because destroying the pointer to it needs the full
// type.
PassagePlanWindow::~PassagePlanWindow() = default;

// Works the figures out first, since refresh skips a hidden window and they may be out of date.
// Clearing just the minimized bit brings a maximized window back maximized.
void PassagePlanWindow::open() {
    workOut();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    date_->setFocus(Qt::ActiveWindowFocusReason);
}

void PassagePlanWindow::refresh() {
    if (isVisible()) {
        workOut();
    }
}

// Gives nothing while the window is hidden or before the first calculation. The last value handed
// over is true when the charted depth cannot be read.
std::shared_ptr<const PlanOnCard> PassagePlanWindow::onCard() const {
    if (!isVisible() || !worked_) {
        return nullptr;
    }
    const StandardPort* port = StandardPorts::Listed().find(worked_->port);
    const std::optional<double> passage = worked_->passage;
    return std::make_shared<const PlanOnCard>(
        PlanOnCard{plan_, passage ? std::optional(static_cast<int>(*passage)) : std::nullopt,
                   port != nullptr ? port->name : worked_->port, days_,
                   !ReadChartedDepth(chartedDepth_->text().toStdString()).value});
}

// Three outcomes: 0 when the depth is not to be counted, the depth typed when it can be read, and
// no value when it cannot. A caller must not take the last for 0.
std::optional<double> PassagePlanWindow::arrivalChartedDepth() const {
    if (!atArrival_->isChecked()) {
        return 0.0;
    }
    return ReadChartedDepth(chartedDepth_->text().toStdString()).value;
}

void PassagePlanWindow::followNow(bool follow) {
    followingNow_ = follow;
    workOut();
}

// Minutes from midnight: 14:35 is 14 * 60 + 35 = 875.
PlanMoment PassagePlanWindow::moment() const {
    const QTime time = time_->time();
    return PlanMoment{daysOf(date_->date()), time.hour() * 60 + time.minute(), last_.clock};
}

PlanWater PassagePlanWindow::water() const {
    // No depth is reckoned at a charted depth that cannot be read: its box says why.
    const std::optional<double> charted =
        ReadChartedDepth(chartedDepth_->text().toStdString()).value;
    // Leaving out the draught is what marks the depth as not to be reckoned; the 0 beside it is
    // then a filler, not a depth.
    return PlanWater{charted ? last_.draught : std::nullopt, last_.margin, charted.value_or(0)};
}

void PassagePlanWindow::workOut() {
    last_ = source_();
    // Without the blockers, setting the date would call followNow(false), which ends the following
    // and enters workOut again. A clock that is not valid leaves the boxes alone.
    if (followingNow_ && last_.now.isValid()) {
        const QSignalBlocker dateQuiet(date_);
        const QSignalBlocker timeQuiet(time_);
        date_->setDate(last_.now.date());
        time_->setTime(QTime(last_.now.time().hour(), last_.now.time().minute()));
    }
    // The arrival's ETA, until the sailor types the plan's own.
    if (!etaTaken_) {
        // With the signals blocked the box's own handler does not run, so the mark of an earlier
        // entry is cleared by hand below. An ETA of 605 minutes is written as 1005.
        const QSignalBlocker etaQuiet(eta_);
        eta_->setText(last_.etaBoatMins ? QString::asprintf("%02d%02d", *last_.etaBoatMins / 60,
                                                            *last_.etaBoatMins % 60)
                                        : QString());
        markEntry(eta_, {});
    }
    const Reading eta = ReadTideTime(eta_->text().trimmed().toStdString());
    // The ETA wraps within a day, so a reading of exactly kMinsPerDay becomes 0, midnight. Times
    // are kept to the minute, so a refresh within the same minute finds nothing changed.
    Worked now{last_.tide,
               last_.portName,
               last_.secondary,
               moment(),
               water(),
               eta.value ? std::optional(static_cast<int>(*eta.value) % kMinsPerDay) : std::nullopt,
               ReadPassageTime(passage_->text().toStdString()).value,
               last_.now.isValid() ? daysOf(last_.now.date()) : 0,
               last_.now.isValid() ? last_.now.time().hour() * 60 + last_.now.time().minute() : 0};
    if (worked_ && *worked_ == now) {
        return;
    }
    plan_ = MakePassagePlan(now.tide, now.moment, now.water, now.eta);
    // Emptied first, so that a port that is not listed, or a secondary one, does not keep the last
    // port's days.
    days_.clear();
    if (const StandardPort* port = StandardPorts::Listed().find(now.port);
        port != nullptr && !now.secondary) {
        days_ =
            DaysAhead(*port, now.moment, now.water,
                      now.passage ? std::optional(static_cast<int>(*now.passage)) : std::nullopt);
    }
    // now is moved from here and must not be read below. worked_ has to be set before showPlan,
    // which reads through it.
    worked_ = std::make_unique<Worked>(std::move(now));
    showPlan();
}

void PassagePlanWindow::showPlan() {
    const PassagePlan& plan = plan_;
    const Worked& worked = *worked_;
    clockNote_->setText(QStringLiteral("by the boat's clock (%1)%2")
                            .arg(QString::fromLatin1(clockName(plan.moment.clock)),
                                 followingNow_ ? QStringLiteral(", now") : QString()));

    // Why no water at the spot is reckoned, when it is not.
    const QString noWindows = !ReadChartedDepth(chartedDepth_->text().toStdString()).value
                                  ? QStringLiteral("The charted depth cannot be read")
                              : !last_.draught
                                  ? QStringLiteral("Type a draught on the arrival panel")
                                  : QString();
    QStringList summary;
    QStringList windows;
    QStringList departures;
    // Without a curve both lists stay empty, but the days ahead and the picture are still brought
    // up to date below.
    if (!plan.curve.drawn) {
        summary << QStringLiteral("No tide: work out the tide on the tide panel first.");
    } else {
        QString from = QStringLiteral("From %1 on %2 for %3")
                           .arg(qt(HoursMinutesText(plan.moment.boatMins)),
                                dateText(plan.moment.date), qt(DurationText(plan.minutes)));
        if (const std::string rule = CurveRule(plan.curve); !rule.empty()) {
            from += QLatin1Char(' ') + qt(rule);
        }
        summary << from + QLatin1Char('.');
        if (const std::string note = CurveNote(plan.curve); !note.empty()) {
            summary << qt(note);
        }
        // The typed table checked against the port's prediction for the plan's date.
        if (const auto& port = plan.curve.port) {
            for (const TableNote& note : port->notes) {
                for (const std::string& line : {note.time, note.height}) {
                    if (!line.empty()) {
                        summary << qt(line);
                    }
                }
            }
        }
        // Three cases: an ETA typed but outside the plan, one with a depth below the keel, and one
        // with just a height of tide because no depth was reckoned. The last reads etaHeight
        // unchecked, so the plan must give it with such an ETA.
        if (worked.eta) {
            if (!plan.eta) {
                summary << QStringLiteral("The ETA, %1, is beyond the plan.")
                               .arg(qt(HoursMinutesText(*worked.eta)));
            } else if (plan.etaDepth) {
                summary << QStringLiteral("At the ETA, %1: %2 m below the keel.")
                               .arg(qt(PlanTimeText(plan, *plan.eta)),
                                    qt(FormatDepth(*plan.etaDepth)));
            } else {
                summary << QStringLiteral("At the ETA, %1: height of tide %2 m.")
                               .arg(qt(PlanTimeText(plan, *plan.eta)),
                                    qt(MetresText(*plan.etaHeight)));
            }
        }
        // The plan's draught is also missing when the charted depth cannot be read, as water()
        // drops it; noWindows tells the two apart by looking at last_.draught.
        if (!plan.water.draught) {
            windows << noWindows;
        } else if (plan.windows.empty()) {
            windows << QStringLiteral("Not enough water in the plan's %1")
                           .arg(qt(DurationText(plan.minutes)));
        }
        for (const PlanSpan& window : plan.windows) {
            windows << qt(WindowText(plan, window));
        }
        // The missing passage time is asked for first, even when the draught is missing too.
        if (!worked.passage) {
            departures << QStringLiteral("Type a passage time");
        } else if (!plan.water.draught) {
            departures << noWindows;
        } else {
            for (const PlanSpan& departure : Departures(plan, static_cast<int>(*worked.passage))) {
                departures << qt(DepartureText(plan, departure));
            }
            if (departures.isEmpty()) {
                departures << QStringLiteral("No departure arrives with enough water");
            }
        }
    }
    summary_->setText(summary.join(QLatin1Char('\n')));
    fill(windows_, windows);
    fill(departures_, departures);

    // Shown by the list when days_ is empty. The order matters: a secondary port is named as the
    // reason only once its name is known to be listed.
    QString reason;
    if (worked.port.empty()) {
        reason = QStringLiteral("For a listed standard port named on the tide panel, the days "
                                "ahead from its prediction.");
    } else if (StandardPorts::Listed().find(worked.port) == nullptr) {
        reason = QStringLiteral("%1 is not a listed standard port: no prediction for the days "
                                "ahead.")
                     .arg(qt(worked.port));
    } else if (worked.secondary) {
        reason = QStringLiteral("The days ahead are a standard port's own tide, not a "
                                "secondary port's.");
    }
    const StandardPort* port = StandardPorts::Listed().find(worked.port);
    daysAhead_->showDays(port != nullptr ? port->name : worked.port, days_, noWindows,
                         worked.passage.has_value(), reason);

    // Tests the clock itself, because workOut stores 0 for both date and minutes when there is
    // none, and that would pass for midnight on 1 January 1970.
    const std::optional<int> now =
        last_.now.isValid() ? planMinuteOf(plan, worked.nowDate, worked.nowMins) : std::nullopt;
    curve_->setPicture(planCurvePicture(plan, now));
}

// Takes an index into days_ from the list. One past the end, or a day that yields no pair, changes
// nothing.
void PassagePlanWindow::takePair(std::size_t day) {
    if (day >= days_.size()) {
        return;
    }
    const std::optional<TablePair> pair = DayPair(days_[day], moment().boatMins);
    if (!pair) {
        return;
    }
    const std::int32_t date = days_[day].date;
    // worked_ is set by now: days_ is filled in the same run of workOut that stores it.
    const StandardPort* port = StandardPorts::Listed().find(worked_->port);
    const QString source =
        QStringLiteral("From %1's harmonic prediction for %2, not your table: type over it "
                       "from the table")
            .arg(qt(port != nullptr ? port->name : worked_->port), dateText(date));
    // The plan goes to that day, at the time it had.
    {
        // Blocked, or the change of date would work out the plan for the new day before the new
        // pair has been handed on.
        const QSignalBlocker dateQuiet(date_);
        date_->setDate(QDate(1970, 1, 1).addDays(date));
    }
    // Must come before workOut, which would otherwise put the clock's own date back.
    followingNow_ = false;
    emit pairTaken(*pair, source);
    // Last, so that source_ is asked after the listeners have been given the pair.
    workOut();
}

} // namespace ebbrane
