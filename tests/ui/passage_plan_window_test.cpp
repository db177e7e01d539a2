/*
 * Drives the passage plan window through its controls and checks two things: that its figures,
 * lists and curve agree with each other, and that planning leaves the live arrival alone unless
 * the sailor ties them together. The first test works on the core functions and the picture alone;
 * the others go through a Harness, whose clock is moved by hand with tickAt. The usual path is
 * atSea for the tide and arrival, openPlan for the window, then typing in controls found by object
 * name. Changes passing between the arrival panel and the plan are checked after a tick. Minutes
 * in a plan count from its own start, while boatMins counts from midnight.
 */
#include "core/following_tides.h"
#include "core/passage_plan.h"
#include "core/tide_entry.h"
#include "fake_platform.h"
#include "ui/plan/days_ahead_list.h"
#include "ui/plan/passage_plan_window.h"
#include "ui/plan/plan_picture.h"
#include "ui/widgets/entry_marks.h"
#include "ui/widgets/plan_curve_view.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QtTest>

namespace ebbrane {
namespace {

// The texts in row order, so that a whole list can be compared at once and front() is its top row.
QStringList lines(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts << list->item(row)->text();
    }
    return texts;
}

} // namespace

// The passage plan: any day and hour, beside the live watch and never in its place.
class PassagePlanWindowTest : public QObject {
    Q_OBJECT

  private:
    // Dover, high water 1200 at 4.5 m and low water 1815 at 1.2 m on 13 December 2026, an ETA
    // and a draught on the arrival panel, the curve from 10:00.
    static void atSea(const Harness& h, const char* eta, const char* draught) {
        // The tide goes in before the arrival is predicted, and the tick comes last, so that the
        // state the tests read belongs to 10:00:00 with everything typed.
        h.enterDoverTide();
        h.click("Update");
        h.type("ETA", QString::fromUtf8(eta));
        h.type("Draught", QString::fromUtf8(draught));
        h.click("Predict");
        h.tickAt("10:00:00");
    }
    // Gives back a window that is there and visible, or ends the program, so callers use the
    // pointer unchecked. QVERIFY would not do here: on failure it returns without a value, which a
    // function with a result cannot do.
    static PassagePlanWindow* openPlan(const Harness& h) {
        QAction* open = h.find<QAction>("PassagePlanOpen");
        open->trigger();
        auto* plan = h.window->findChild<PassagePlanWindow*>();
        if (plan == nullptr || !plan->isVisible()) {
            qFatal("the passage plan did not open");
        }
        return plan;
    }
    // Finds a control of the plan by type and object name. A wrong name stops the run with that
    // name in the message, instead of a null pointer in the middle of a test.
    template <typename T> static T* in(PassagePlanWindow* plan, const char* name) {
        T* found = plan->findChild<T*>(QString::fromUtf8(name));
        if (found == nullptr) {
            qFatal("no control %s in the plan", name);
        }
        return found;
    }

  private slots:
    // Tomorrow's page typed tonight, planned from 22:00: now at 00:30 is the plan's minute
    // 150, and only the typed tides within the plan are marked.
    void thePictureMarksNowAcrossMidnightAndTheTidesWithin() {
        TideState state;
        state.SPortName = "Nowhere";
        state.SecPort = SecPortChoice::No;
        state.PTimeHW = "0030";
        state.PHeightHW = "4.5";
        state.PTimeLW = "0645";
        state.PHeightLW = "1.2";
        // CalcRange and AcceptFollowingTides are both expected to return nothing to complain of.
        // The pair has to be accepted first, since the following tide goes on from it.
        QVERIFY(!CalcRange(state));
        std::vector<TypedTide> next{{"1300", "4.4"}};
        QVERIFY(!AcceptFollowingTides(state, next));
        // A date is a plain day count, so date + 1 is the next day; this one is 14 December 2026.
        const std::int32_t date = 20801;
        // The plan starts at 22:00. The last argument is the ETA in minutes from midnight, 60 for
        // 01:00, which from a 22:00 start can only be the next day's.
        const PassagePlan plan =
            MakePassagePlan(state.Tide, PlanMoment{date, 22 * 60}, PlanWater{1.0, 0.3F, 0}, 60);
        QCOMPARE(plan.minutes, 15 * 60); // to 13:00 next day
        // Two hours to midnight and 30 minutes after it make 150. The next two lines try a minute
        // before the start and a minute past the end, and both must give no minute at all, not a
        // negative or a clamped one.
        QCOMPARE(planMinuteOf(plan, date + 1, 30), std::optional<int>(150));
        QCOMPARE(planMinuteOf(plan, date, 21 * 60 + 59), std::nullopt);
        QCOMPARE(planMinuteOf(plan, date + 1, 13 * 60 + 1), std::nullopt);
        const PlanCurvePicture picture = planCurvePicture(plan, planMinuteOf(plan, date + 1, 30));
        QCOMPARE(picture.now, std::optional<int>(150));
        // From 22:00 to 01:00 is three hours, 180 minutes.
        QCOMPARE(picture.eta, std::optional<int>(180));
        QCOMPARE(picture.startBoatMins, 22 * 60);
        // The three are 00:30, 06:45 and 13:00, at minutes 150, 525 and 900. The last lies exactly
        // on the plan's end and still counts as within it.
        QCOMPARE(picture.tides.size(), 3u);
        QCOMPARE(picture.tides[0], (PlanCurveTide{150, 4.5, true, QStringLiteral("00:30  4.5 m")}));
        QCOMPARE(picture.tides[2].label, QStringLiteral("13:00  4.4 m"));
        QCOMPARE(picture.enoughWater.size(), plan.windows.size());
    }

    void opensByAKeyOfItsOwnAndFromTheColumnsMenu() {
        Harness h;
        QAction* open = h.find<QAction>("PassagePlanOpen");
        QCOMPARE(open->shortcut(), QKeySequence(Qt::ALT | Qt::Key_L));
        // Being among the window's own actions is also what lets the shortcut work from the
        // window.
        QVERIFY(h.window->actions().contains(open)); // the column's context menu
        // No other key of the program is the same.
        int same = 0;
        for (const QAction* action : h.window->findChildren<QAction*>()) {
            // The opening action is itself among the children searched, so a total of 1 means that
            // nothing else has the key. Buttons are searched apart because their shortcuts are not
            // QActions.
            same += action->shortcut() == open->shortcut() ? 1 : 0;
        }
        for (const QAbstractButton* button : h.window->findChildren<QAbstractButton*>()) {
            same += button->shortcut() == open->shortcut() ? 1 : 0;
        }
        QCOMPARE(same, 1);
        // A shortcut is delivered only to an active window, so the key click needs this first.
        h.activate();
        QTest::keyClick(h.window.get(), Qt::Key_L, Qt::AltModifier);
        auto* plan = h.window->findChild<PassagePlanWindow*>();
        QVERIFY(plan != nullptr && plan->isVisible());
        QCOMPARE(plan->windowTitle(), QStringLiteral("Passage plan"));
        // The plan is found as a child of the main window and yet has to be a window of its own,
        // not a panel inside it.
        QVERIFY(plan->isWindow());
        // The keyboard goes to the plan's date.
        auto* date = in<QDateEdit>(plan, "PlanDate");
        // Focus may arrive some time after the window is shown, so this waits for it instead of
        // asking once.
        QVERIFY(QTest::qWaitFor([date] { return date->hasFocus(); }, kSlideWaitMs));
    }

    void startsNowAndKeepsTheMomentTheSailorSets() {
        Harness h;
        atSea(h, "1530", "1.8");
        PassagePlanWindow* plan = openPlan(h);
        auto* date = in<QDateEdit>(plan, "PlanDate");
        auto* time = in<QTimeEdit>(plan, "PlanTime");
        QCOMPARE(date->date(), QDate(2026, 12, 13));
        QCOMPARE(time->time(), QTime(10, 0));
        // Untouched, the plan's time follows the clock: 10:05 is minute 605 of the day.
        h.tickAt("10:05:00");
        QCOMPARE(time->time(), QTime(10, 5));
        QCOMPARE(plan->plan().moment.boatMins, 10 * 60 + 5);

        // Setting the time by hand ends the following, so the next tick must leave 15:00 alone.
        // The Now button then takes the clock's latest time, 10:06, not the time at which the plan
        // was opened.
        time->setTime(QTime(15, 0));
        h.tickAt("10:06:00");
        QCOMPARE(time->time(), QTime(15, 0));
        QCOMPARE(plan->plan().moment.boatMins, 15 * 60);
        QTest::mouseClick(in<QPushButton>(plan, "PlanNow"), Qt::LeftButton);
        QCOMPARE(time->time(), QTime(10, 6));
    }

    void theLargeCurveIsDrawnFromThePlansOwnFigures() {
        Harness h;
        atSea(h, "1530", "1.8");
        PassagePlanWindow* plan = openPlan(h);
        // A reference to the plan's own figures, not a copy, so the comparisons with it all stand
        // before the date is changed further down.
        const PassagePlan& figures = plan->plan();
        QVERIFY(figures.curve.drawn);
        const PlanCurvePicture& picture = in<PlanCurveView>(plan, "PlanCurve")->picture();
        QCOMPARE(picture.startBoatMins, 10 * 60);
        QCOMPARE(picture.metres, figures.metres);
        // The ETA of 15:30 is five and a half hours after the start at 10:00, 330 minutes. Now is
        // minute 0 because the plan starts at the clock's time.
        QCOMPARE(picture.eta, std::optional<int>(330));
        QCOMPARE(picture.now, std::optional<int>(0));
        QVERIFY(picture.keelLineMetres);
        // Draught 1.8 m and margin 0.3 m. The small tolerance is for sums of floating-point
        // numbers.
        QVERIFY(std::abs(*picture.keelLineMetres - 2.1) < 1e-6);
        QVERIFY(!picture.enoughWater.empty());
        QCOMPARE(picture.enoughWater.size(), figures.windows.size());
        QCOMPARE(picture.enoughWater.front().first, figures.windows.front().first);
        QVERIFY(std::any_of(picture.tides.begin(), picture.tides.end(), [](const auto& t) {
            return t.minute == 120 && t.high && t.label == QStringLiteral("12:00  4.5 m");
        }));
        // The lists say what the shading shows.
        QCOMPARE(lines(in<QListWidget>(plan, "PlanWindows")).front(),
                 QString::fromStdString(WindowText(figures, figures.windows.front())));
        // At minute 120, high water, 4.50 m less the draught of 1.8 m leaves 2.7 m.
        QCOMPARE(planReadout(figures, 120),
                 QStringLiteral("12:00 (boat's clock): 4.50 m by Dover's own curve\n"
                                "below the keel: 2.7 m"));

        // Tomorrow: no now on the curve, and the typed page read for a day it is not.
        in<QDateEdit>(plan, "PlanDate")->setDate(QDate(2026, 12, 14));
        const PlanCurvePicture& tomorrow = in<PlanCurveView>(plan, "PlanCurve")->picture();
        // The clock is still on 13 December, before the plan's first minute, so the picture must
        // have no now, and not one at minute 0.
        QCOMPARE(tomorrow.now, std::nullopt);
        QCOMPARE(plan->plan().moment.date, 20801); // 2026-12-14
        QVERIFY(in<QLabel>(plan, "PlanSummary")->text().contains(QStringLiteral("Dover's")));
    }

    void thePlansEtaIsTheArrivalsUntilTypedAndTheArrivalKeepsItsOwn() {
        Harness h;
        atSea(h, "1530", "1.8");
        PassagePlanWindow* plan = openPlan(h);
        auto* eta = in<QLineEdit>(plan, "PlanEta");
        QCOMPARE(eta->text(), QStringLiteral("1530"));
        QCOMPARE(plan->plan().eta, std::optional<int>(330));
        // Nothing has been typed in the plan's box yet, so the arrival's new ETA comes through
        // with the next tick.
        h.type("ETA", QStringLiteral("1400"));
        h.tickAt("10:00:01");
        QCOMPARE(eta->text(), QStringLiteral("1400"));

        // Tomorrow morning's arrival, planned: the live watch keeps 1400.
        eta->selectAll();
        QTest::keyClicks(eta, QStringLiteral("0900"));
        // 09:00 is earlier than the start at 10:00, so it is read as the next day's: 14 hours to
        // midnight and 9 after it are 23 hours.
        QCOMPARE(plan->plan().eta, std::optional<int>(23 * 60));
        QVERIFY(
            in<QLabel>(plan, "PlanSummary")
                ->text()
                .contains(QStringLiteral("At the ETA, 09:00 next day: %1 m below the keel.")
                              .arg(QString::fromStdString(FormatDepth(*plan->plan().etaDepth)))));
        // The two now go separate ways: the arrival takes 15:00, 54000 seconds of the day, and the
        // plan stays at 0900.
        h.type("ETA", QStringLiteral("1500"));
        h.tickAt("10:00:02");
        QCOMPARE(eta->text(), QStringLiteral("0900"));
        QCOMPARE(h.window->state().EtaSecs, 15 * 3600);
    }

    void aPassageTimeGivesTheDeparturesOrSaysThereAreNone() {
        Harness h;
        // With a draught of 3.5 m and the margin of 0.3 m the spot needs 3.8 m of tide, which
        // leaves water only around a high water of 4.5 m.
        atSea(h, "1530", "3.5");
        PassagePlanWindow* plan = openPlan(h);
        auto* departures = in<QListWidget>(plan, "PlanDepartures");
        QCOMPARE(lines(departures), QStringList{QStringLiteral("Type a passage time")});
        QTest::keyClicks(in<QLineEdit>(plan, "PlanPassageTime"), QStringLiteral("0100"));
        // Leaving at 10:00 for an hour's passage arrives at 11:00, an hour before high water, so
        // the very start of the plan is already a departure.
        QVERIFY(lines(departures).front().startsWith(QStringLiteral("leave between 10:00 and ")));
        auto* passage = in<QLineEdit>(plan, "PlanPassageTime");
        // With 23 hours under way, even leaving at 10:00 arrives no earlier than 09:00 the next
        // day. The list must say that nothing fits and not stay empty.
        passage->setText(QStringLiteral("2300"));
        QCOMPARE(lines(departures),
                 QStringList{QStringLiteral("No departure arrives with enough water")});
        // 75 is no count of minutes, so the box must be marked as wrong.
        passage->setText(QStringLiteral("0975"));
        QVERIFY(!entryMark(passage).isEmpty());
    }

    void aChartedDepthCountsAtTheArrivalOnlyWhenSetForIt() {
        Harness h;
        // High water at the ETA gives 4.5 - 4.0 = 0.5 m, just above the margin of 0.3 m. The small
        // reserve is needed: 0.4 m less will bring the warning on.
        atSea(h, "1200", "4.0");
        // Depth and tool tip are kept as they were, to show at the end that unticking the box
        // brings back exactly the same arrival.
        const QString depth = h.text("DepthLeft");
        const QString tip = h.find("DepthLeft")->toolTip();
        QCOMPARE(depth, QStringLiteral(".5"));
        PassagePlanWindow* plan = openPlan(h);
        auto* charted = in<QLineEdit>(plan, "PlanChartedDepth");
        QCOMPARE(charted->text(), QStringLiteral("0"));
        charted->setText(QStringLiteral("-0.4"));
        h.tickAt("10:00:01");
        // In the plan it counts; at the arrival not yet.
        QVERIFY(std::abs(*plan->plan().etaDepth - 0.1F) < 1e-5F);
        QCOMPARE(h.text("DepthLeft"), depth);
        QCOMPARE(h.find("DepthLeft")->toolTip(), tip);

        // With the box ticked the arrival counts the same drying height, so its depth falls to .1,
        // under the margin, and the warning comes on.
        in<QCheckBox>(plan, "PlanChartedAtArrival")->setChecked(true);
        h.tickAt("10:00:02");
        QCOMPARE(h.text("DepthLeft"), QStringLiteral(".1"));
        QVERIFY(h.find("DepthLeft")
                    ->toolTip()
                    .contains(QStringLiteral("At the spot a drying height of 0.40 m is counted")));
        QVERIFY(h.window->state().Warning);

        // Typed so that it cannot be read, it gives no depth anywhere, and says why.
        charted->setText(QStringLiteral("-0.4m"));
        h.tickAt("10:00:03");
        QCOMPARE(h.text("DepthLeft"), QString());
        QVERIFY(h.find("DepthLeft")
                    ->toolTip()
                    .startsWith(QStringLiteral("No depth: the charted depth set for the arrival in "
                                               "the passage plan cannot be read")));
        QVERIFY(!plan->plan().etaDepth);
        QCOMPARE(lines(in<QListWidget>(plan, "PlanWindows")),
                 QStringList{QStringLiteral("The charted depth cannot be read")});
        // Made readable again before the box is unticked, so that the return to the old depth is
        // due to the box and not to the text.
        charted->setText(QStringLiteral("-0.4"));

        in<QCheckBox>(plan, "PlanChartedAtArrival")->setChecked(false);
        h.tickAt("10:00:04");
        QCOMPARE(h.text("DepthLeft"), depth);
        QCOMPARE(h.find("DepthLeft")->toolTip(), tip);
        QVERIFY(!h.window->state().Warning);
    }

    void aPlanWithoutWaterNeverSounds() {
        Harness h;
        atSea(h, "1200", "1.8"); // 2.7 m below the keel at the ETA: no alarm
        // The count is taken before the plan is opened, so only sounds made from here on matter.
        const int beeps = h.beeper->beeps;
        PassagePlanWindow* plan = openPlan(h);
        // The ETA on a plan from 17:00 falls the next day, at the next noon's water; a
        // drying height makes it short of water there.
        in<QTimeEdit>(plan, "PlanTime")->setTime(QTime(17, 0));
        // A spot drying 5 m is above even a 4.5 m high water, before the draught of 1.8 m is taken
        // off, so the planned depth is well below zero.
        in<QLineEdit>(plan, "PlanChartedDepth")->setText(QStringLiteral("-5"));
        QVERIFY(plan->plan().etaDepth);
        QVERIFY(*plan->plan().etaDepth < 0);
        // Several ticks, so that an alarm raised by a later update of the watch would be heard as
        // well.
        for (const char* second : {"10:00:01", "10:00:02", "10:00:03"}) {
            h.tickAt(second);
        }
        QCOMPARE(h.beeper->beeps, beeps);
        QVERIFY(!h.window->state().Warning);
        QCOMPARE(h.text("DepthLeft"), QStringLiteral("2.7"));
    }

    void aDayAheadsPairGoesIntoTheTidePanelMarkedAsPredicted() {
        Harness h;
        // The day is set before the port is entered, so the days ahead start from 14 December. No
        // tide is typed here: Dover's name is enough for the prediction.
        h.clock->at.setDate(QDate(2026, 12, 14));
        h.click("SetHWLW");
        h.type("SPortName", QStringLiteral("Dover"));
        h.click("Update");
        h.type("Draught", QStringLiteral("1.5"));
        h.tickAt("12:00:00");
        PassagePlanWindow* plan = openPlan(h);
        auto* days = in<QTreeWidget>(plan, "DaysAheadTable");
        QCOMPARE(days->topLevelItemCount(), 7);
        QVERIFY(in<QLabel>(plan, "DaysAheadHeading")
                    ->text()
                    .contains(QString::fromLatin1(kPredictedMark)));
        QCOMPARE(plan->days().size(), 7u);
        QCOMPARE(days->topLevelItem(0)->text(3), QStringLiteral("type a passage time"));
        // The same column that asked for a passage time now holds departures, one to a line; the
        // first line is compared with the first departure of that day.
        in<QLineEdit>(plan, "PlanPassageTime")->setText(QStringLiteral("0130"));
        QVERIFY(!plan->days()[0].departures.empty());
        QCOMPARE(days->topLevelItem(0)->text(3).section(QLatin1Char('\n'), 0, 0),
                 QString::fromStdString(DayDepartureText(plan->days()[0].departures[0])));

        // Worked out before the button is pressed, because taking the pair moves the plan a day on
        // and days()[1] would then be another day.
        const std::optional<TablePair> pair = DayPair(plan->days()[1], 12 * 60);
        QVERIFY(pair);
        // Rows count from 0, so this is the second day of the list, 15 December.
        plan->findChild<DaysAheadList*>()->choose(1);
        QTest::mouseClick(in<QPushButton>(plan, "DaysAheadTake"), Qt::LeftButton);
        QCOMPARE(h.text("PTimeHW"), QString::fromStdString(pair->hwTime));
        QCOMPARE(h.text("PHeightLW"), QString::fromStdString(pair->lwHeight));
        QVERIFY(h.window->state().Tide.given);
        QCOMPARE(in<QDateEdit>(plan, "PlanDate")->date(), QDate(2026, 12, 15));
        // The plan's curve is the port's own through the predicted pair on that day, and the
        // days ahead run from it.
        QVERIFY(OwnCurve(plan->plan().curve));
        // 20802 is the day after 20801, so 15 December now heads the list. The chosen day has
        // moved from row 1 to row 0 with it: the choice keeps to the day, not to the row.
        QCOMPARE(plan->days().front().date, 20802);
        QCOMPARE(plan->findChild<DaysAheadList*>()->chosen(), std::optional<std::size_t>(0));
        auto* highWater = h.find<QLineEdit>("PTimeHW");
        QVERIFY(highWater->toolTip().startsWith(
            QStringLiteral("From Dover's harmonic prediction for Tue 15/12/2026, not your table")));
        // A screen reader gets the same notice as the tool tip, so the mark does not depend on a
        // mouse.
        QCOMPARE(highWater->accessibleDescription(), highWater->toolTip());
        // Typed over, the box is the sailor's again.
        h.type("PTimeHW", QString::fromStdString(pair->hwTime));
        QCOMPARE(highWater->toolTip(), QString());
        QVERIFY(h.find<QLineEdit>("PTimeLW")->toolTip().startsWith(QStringLiteral("From Dover's")));
    }
};

} // namespace ebbrane

// Builds the test program's main with an application object for the widgets. The class stands
// outside the unnamed namespace so that it can be named here.
QTEST_MAIN(ebbrane::PassagePlanWindowTest)
#include "passage_plan_window_test.moc"
