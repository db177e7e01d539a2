#include "fake_platform.h"

#include "ui/widgets/entry_marks.h"
#include "ui/widgets/picture_button.h"
#include "ui/widgets/trace_view.h"

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace ebbrane {
namespace {

const QColor kEmptyCanvas(0x00, 0xFF, 0xFF);

} // namespace

class PanelsTest : public QObject {
    Q_OBJECT

  private slots:
    void timesAreShownNormalised() {
        Harness h;
        h.click("SetHWLW");
        h.type("PTimeHW", QStringLiteral("930"));
        h.click("CalcRange");
        QCOMPARE(h.text("PTimeHW"), QStringLiteral("0930"));
    }

    void rejectedTimeIsFocusedEmptiedAndTold() {
        Harness h;
        h.click("SetHWLW");
        h.type("PTimeHW", QStringLiteral("1200"));
        h.type("PTimeLW", QStringLiteral("1815"));
        h.type("DiffTimeHW", QStringLiteral("0010"));
        h.type("DiffTimeLW", QStringLiteral("2400"));
        h.find("SPortName")->setFocus();
        h.click("CalcDiff");
        QCOMPARE(h.text("DiffTimeLW"), QString());
        QCOMPARE(h.window->focusWidget(), h.find("DiffTimeLW"));
        const QString told =
            QStringLiteral("'2400' is not a time: type four figures, HHMM, e.g. 0930");
        auto* box = h.find<QLineEdit>("DiffTimeLW");
        QCOMPARE(box->toolTip(), told);
        QCOMPARE(box->accessibleDescription(), told);
        QCOMPARE(box->actions().size(), 1); // the warning sign in the box
        // Mended, the box loses its mark.
        h.type("DiffTimeLW", QStringLiteral("0015"));
        QCOMPARE(box->toolTip(), QString());
        QCOMPARE(box->accessibleDescription(), QString());
        QVERIFY(box->actions().isEmpty());
    }

    void secondaryPortChoiceShowsAndHidesTheDifferences() {
        Harness h;
        h.enterDoverTide();
        QVERIFY(h.find("Differences")->isHidden());
        QCOMPARE(h.text("WorkRange"), QStringLiteral("3.3"));
        QCOMPARE(h.text("RangeType"), QStringLiteral("Standard"));

        h.type("DiffTimeHW", QStringLiteral("-30"));
        h.type("DiffHeightHW", QStringLiteral("-0.3"));
        h.type("DiffTimeLW", QStringLiteral("0015"));
        h.type("DiffHeightLW", QStringLiteral("0.1"));
        QTest::mouseClick(h.find<QAbstractButton>("SecPortYes"), Qt::LeftButton);
        QVERIFY(!h.find("Differences")->isHidden());
        QCOMPARE(h.text("WorkRange"), QString());
        QCOMPARE(h.text("RangeType"), QStringLiteral("Sec."));
        QCOMPARE(h.text("DiffTimeHW"), QStringLiteral("-30")); // kept while hidden
        h.click("CalcDiff");
        QCOMPARE(h.text("DiffTimeHW"), QStringLiteral("0030-"));
        QCOMPARE(h.text("SecPortTimeHW"), QStringLiteral("1130"));
        QCOMPARE(h.text("RangeType"), QStringLiteral("Secondary"));
    }

    void clockChoiceShowsAtOnce() {
        Harness h;
        h.click("SetTimes");
        QTest::mouseClick(h.find<QAbstractButton>("TimeBST"), Qt::LeftButton);
        QCOMPARE(h.text("ShowTimeAs"), QStringLiteral("BST"));
        QCOMPARE(h.window->state().BoatClock, ClockChoice::BST);
        QTest::mouseClick(h.find<QAbstractButton>("TimeDST"), Qt::LeftButton);
        QCOMPARE(h.text("ShowTimeAs"), QStringLiteral("DST"));
    }

    // A laptop keeping BST starts on BST: at 13:00 by its clock the curve starts at 12:00 UT,
    // where the tables' times are. An offset that is none of the three starts on UT, remarked.
    void clockAtStartIsTheComputers() {
        struct Case {
            int aheadSecs;
            const char* option;
            const char* shown;
            int curveStartUTMins;
            const char* remark;
        };
        const Case cases[] = {
            {0, "TimeUT", "UT", 780, ""},
            {3600, "TimeBST", "BST", 720, ""},
            {7200, "TimeDST", "DST", 660, ""},
            {-4 * 3600, "TimeUT", "UT", 780, "This computer keeps UT-4"},
        };
        for (const Case& c : cases) {
            Harness h(sessionBusDesktop(), c.aheadSecs);
            h.slideAtOnce();
            QVERIFY(h.find<QAbstractButton>(c.option)->isChecked());
            QCOMPARE(h.text("ShowTimeAs"), QString::fromUtf8(c.shown));
            QCOMPARE(h.text("ClockRemark"), QString::fromUtf8(c.remark));
            h.enterDoverTide();
            h.tickAt("13:00:00");
            QCOMPARE(h.window->state().Curve.startUTMins, c.curveStartUTMins);
        }
    }

    // Once chosen, the boat's clock is the sailor's; the remark follows the computer as summer
    // time begins or ends.
    void clockRemarkFollowsTheComputer() {
        Harness h(sessionBusDesktop(), 3600);
        h.click("SetTimes");
        QCOMPARE(h.text("ClockRemark"), QString());
        QTest::mouseClick(h.find<QAbstractButton>("TimeUT"), Qt::LeftButton);
        const QString keepsBST = QStringLiteral("This computer keeps BST (UT+1)");
        QCOMPARE(h.text("ClockRemark"), keepsBST);
        h.clock->aheadOfUtcSecs = 0;
        h.tickAt("01:00:00");
        QCOMPARE(h.text("ClockRemark"), QString());
        h.clock->aheadOfUtcSecs = 3600;
        h.tickAt("02:00:00");
        QCOMPARE(h.text("ClockRemark"), keepsBST);
        QCOMPARE(h.window->state().BoatClock, ClockChoice::UT);
        QCOMPARE(h.text("ShowTimeAs"), QStringLiteral("UT"));
    }

    void arrivalPanelTakesTheFootChosenWhenOpened() {
        Harness h;
        h.type("ETA", QStringLiteral("1430"));
        h.click("Update");
        QCOMPARE(h.text("Foot"), QStringLiteral("0.30m"));
        QCOMPARE(h.text("Run"), QStringLiteral("1430"));
        h.click("RedEnsign");
        QTest::mouseClick(h.find<QAbstractButton>("Foot100"), Qt::LeftButton);
        QCOMPARE(h.window->state().FootMargin, 0.3F);
        h.click("Update");
        QCOMPARE(h.text("Foot"), QStringLiteral("1.0m"));
        QCOMPARE(h.window->state().FootMargin, 1.0F);
    }

    void etaIsReadAsItIsTyped() {
        Harness h;
        h.click("Update");
        h.type("ETA", QStringLiteral("2400"));
        QCOMPARE(h.text("ETA"), QStringLiteral("0000"));
        QCOMPARE(h.text("Run"), QStringLiteral("0000"));
        h.type("ETA", QStringLiteral("1275"));
        QCOMPARE(h.text("ETA"), QString()); // 127 is accepted on the way, 1275 is not
        QCOMPARE(h.text("Run"), QString());
        h.type("ETA", QStringLiteral("0930"));
        h.tickAt("09:00:00");
        QCOMPARE(h.text("Run"), QStringLiteral("00:30:00"));
    }

    void alarmShowsAndBeepsOnlyWithADraught() {
        Harness h;
        h.click("Update");
        QWidget* warning = h.find("Warning");
        // Before any prediction the depth is 0, at or below any margin.
        h.tickAt("10:00:00");
        QVERIFY(!warning->isHidden());
        QCOMPARE(h.beeper->beeps, 0);
        h.type("Draught", QStringLiteral("0"));
        h.tickAt("10:00:01");
        QCOMPARE(h.beeper->beeps, 0);
        h.type("Draught", QStringLiteral("1.5"));
        h.tickAt("10:00:02");
        h.tickAt("10:00:03");
        QCOMPARE(h.beeper->beeps, 2);
        QVERIFY(!warning->isHidden());
    }

    void predictionDrawsTheCurveAndWatchesTheDepth() {
        Harness h;
        h.enterDoverTide();
        h.type("ETA", QStringLiteral("1200"));
        h.type("Draught", QStringLiteral("1.8"));
        h.click("Update"); // the margin of 0.30 m comes into force
        h.click("Predict");
        h.tickAt("10:00:00");

        QCOMPARE(h.text("GraphTitle"), QStringLiteral("Dover from 1000 (by boat's clock)."));
        QCOMPARE(h.text("DepthLeft"), QStringLiteral("2.7"));
        QVERIFY(h.find("Warning")->isHidden());
        QCOMPARE(h.beeper->beeps, 0);
        QVERIFY(!h.find<PictureButton>("CalcGraph")->hasBorder());

        const QImage image = h.find<TraceView>("TideTrace")->image();
        const auto at = [&image](double xTwips, double yTwips) {
            return image.pixelColor(QPointF(xTwips / 15, yTwips / 15).toPoint());
        };
        const QColor blue(0x00, 0x00, 0xFF), cyan(0x00, 0xFF, 0xFF), black(Qt::black);
        QCOMPARE(at(1210, 30), blue); // high water at 1200 reaches the top
        QCOMPARE(at(150, 30), cyan);  // two hours earlier the tide is lower
        QCOMPARE(at(150, 2000), blue);
        QCOMPARE(at(3000, 2156), black); // the 1 m line, over the bars
        QCOMPARE(at(600, 1000), black);  // the 11h line

        // Less than the margin under the keel: the alarm.
        h.type("Draught", QStringLiteral("4.3"));
        h.tickAt("10:00:01");
        QCOMPARE(h.text("DepthLeft"), QStringLiteral(".2"));
        QVERIFY(!h.find("Warning")->isHidden());
        QCOMPARE(h.beeper->beeps, 1);
    }

    void refreshRedrawsWithTheClockTimeAndKeepsTheDrawing() {
        Harness h;
        h.enterDoverTide();
        h.click("Predict");
        h.clock->setTime(QStringLiteral("11:00:00"));
        h.type("ETA", QStringLiteral("1200"));
        h.type("Draught", QStringLiteral("1.8"));
        h.click("CalcGraph");
        QCOMPARE(h.text("GraphTitle"), QStringLiteral("Dover from 1100 (by boat's clock)."));
        // The time to run and the depth are the refresh's, not left for the next second.
        QCOMPARE(h.text("Run"), QStringLiteral("01:00:00"));
        QCOMPARE(h.text("DepthLeft"), QStringLiteral("2.7"));

        // What the canvas shows on screen, not what it keeps: the curve is there...
        auto* trace = h.find<TraceView>("TideTrace");
        const QImage before = trace->grab().toImage();
        QImage empty(before.size(), before.format());
        empty.fill(kEmptyCanvas);
        QVERIFY(before != empty);
        // ...and is there again when the window comes back from under another.
        h.window->hide();
        h.window->show();
        QCoreApplication::processEvents();
        QCOMPARE(trace->grab().toImage(), before);
    }

    // The refresh picture is bordered while a press of it draws the curve; the watch's own
    // redraw each second sets and clears no border.
    void refreshPictureIsBorderedWhileItsPressDrawsTheCurve() {
        Harness h;
        h.enterDoverTide();
        h.click("Predict");
        h.click("CalcGraph");
        // With a minute picked on the curve, each new curve tells a screen reader what it
        // reads there as it is drawn: that moment is caught here.
        auto* trace = h.find<TraceView>("TideTrace");
        QTest::keyClick(trace, Qt::Key_Right);
        QVERIFY(!trace->accessibleDescription().isEmpty());
        static QList<bool> bordered;
        static PictureButton* picture = nullptr;
        bordered.clear();
        picture = h.find<PictureButton>("CalcGraph");
        const QAccessible::UpdateHandler before =
            QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
                if (event->type() == QAccessible::DescriptionChanged &&
                    event->object() != nullptr &&
                    event->object()->objectName() == QLatin1String("TideTrace")) {
                    bordered << picture->hasBorder();
                }
            });
        // A screen reader listening: the platform's own accessibility, switched on.
        QPlatformAccessibility* accessibility =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        accessibility->setActive(true);

        h.clock->setTime(QStringLiteral("11:00:00"));
        h.click("CalcGraph"); // a refresh
        h.tickAt("11:01:00"); // the watch while the prediction runs

        accessibility->setActive(false);
        QAccessible::installUpdateHandler(before);
        QCOMPARE(bordered, QList<bool>({true, false}));
        QVERIFY(!picture->hasBorder());
    }

    // Choosing a secondary port leaves the tide on show, curve and alarm, until the next
    // calculation: refused for the differences missing, it leaves an empty canvas.
    void missingNumbersLeaveAnEmptyCanvas() {
        Harness h;
        h.enterDoverTide();
        h.type("Draught", QStringLiteral("1.5"));
        h.click("Predict");
        h.tickAt("10:00:00");
        const QImage curve = h.find<TraceView>("TideTrace")->image();
        QTest::mouseClick(h.find<QAbstractButton>("SecPortYes"), Qt::LeftButton);
        h.tickAt("10:00:00");
        QCOMPARE(h.find<TraceView>("TideTrace")->image(), curve);
        QCOMPARE(h.window->state().Report.alarm, AlarmReason::None);
        QCOMPARE(h.beeper->beeps, 0);

        h.click("SetHWLW");
        h.click("CalcRange");
        QCOMPARE(Harness::focused(), QStringLiteral("DiffTimeHW"));
        QCOMPARE(entryMark(h.find<QLineEdit>("DiffTimeHW")),
                 QStringLiteral("Type a secondary port's differences, or choose No"));
        h.click("Predict");
        h.tickAt("10:00:01");
        const QImage image = h.find<TraceView>("TideTrace")->image();
        QImage empty(image.size(), image.format());
        empty.fill(kEmptyCanvas);
        QCOMPARE(image, empty);
        QCOMPARE(h.window->state().Report.alarm, AlarmReason::NoTide);
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::PanelsTest)
#include "panels_test.moc"
