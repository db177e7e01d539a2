#include "dover_curve.h"

#include "ui/look/text_fit.h"

#include <QtTest>

#include <memory>

namespace ebbrane {

// What the sailor reads off the curve: the height at any minute by the pointer and the keys,
// the window of enough water, the notes where the cosine rule is rough, and the keel line.
class CurveReadoutTest : public QObject {
    Q_OBJECT

  private slots:
    void pointingAtTheCurveReadsTheHeight() {
        Harness h;
        predict(h);
        auto* trace = h.find<TraceView>("TideTrace");
        // A pixel is a minute and a half: the pointer reads the minute nearest to it.
        // Dover is a listed port: its own curve runs through the typed tides.
        QCOMPARE(pointAt(trace, 120),
                 QStringLiteral("12:01 (boat's clock): 4.50 m by Dover's own curve"));
        QCOMPARE(pointAt(trace, 495),
                 QStringLiteral("18:16 (boat's clock): 1.20 m by Dover's own curve"));

        h.type("Draught", QStringLiteral("1.8"));
        h.tickAt("10:00:01");
        QCOMPARE(pointAt(trace, 120),
                 QStringLiteral("12:01 (boat's clock): 4.50 m by Dover's own curve\n"
                                "below the keel: 2.699 m\n"
                                "Enough water from 10:00 until 16:00"));
        QCOMPARE(h.find("DepthLeft")->toolTip(),
                 QStringLiteral("No depth without an ETA: type it as HHMM by the boat's clock\n"
                                "Enough water from 10:00 until 16:00"));
        QCOMPARE(h.find("DepthLeft")->accessibleDescription(), h.find("DepthLeft")->toolTip());
    }

    void theKeysMoveAReadoutAlongTheCurve() {
        Harness h;
        predict(h);
        auto* trace = h.find<TraceView>("TideTrace");
        QCOMPARE(trace->focusPolicy(), Qt::StrongFocus);
        struct Step {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int minute;
        };
        const Step steps[] = {{Qt::Key_Right, {}, 0},
                              {Qt::Key_Right, {}, 1},
                              {Qt::Key_Right, Qt::ShiftModifier, 11},
                              {Qt::Key_End, {}, 492},
                              {Qt::Key_Right, {}, 492},
                              {Qt::Key_Left, Qt::ShiftModifier, 482},
                              {Qt::Key_Left, {}, 481},
                              {Qt::Key_Home, {}, 0},
                              {Qt::Key_Left, {}, 0}};
        for (const Step& step : steps) {
            QTest::keyClick(trace, step.key, step.modifiers);
            QCOMPARE(trace->cursor(), std::optional<int>(step.minute));
        }
        QTest::keyClick(trace, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(trace, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(trace->accessibleDescription(),
                 QStringLiteral("10:20 (boat's clock): 3.46 m by Dover's own curve"));
        // The cursor is drawn over the curve, not into it.
        const QImage kept = trace->image();
        const QImage shown = trace->grab().toImage();
        QCOMPARE(shown.pixelColor(qRound(CurveBarX(20) / 15), 2), QColor(0xFF, 0x80, 0x00));
        QCOMPARE(kept.pixelColor(qRound(CurveBarX(20) / 15), 2), QColor(Qt::cyan));

        QTest::keyClick(trace, Qt::Key_Escape);
        QCOMPARE(trace->cursor(), std::nullopt);
        QCOMPARE(trace->accessibleDescription(), QString());
    }

    // A new curve each minute keeps its readout to the screen reader while the sailor looks
    // elsewhere: no tooltip pops up by itself.
    void theReadoutPopsUpOnlyWhereTheSailorLooks() {
        Harness h;
        predict(h, "1.8");
        auto* trace = h.find<TraceView>("TideTrace");
        QTest::keyClick(trace, Qt::Key_Right);
        QTRY_VERIFY(QToolTip::isVisible());
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        trace->clearFocus(); // the sailor's eyes and hands elsewhere
        QVERIFY(!trace->hasFocus() && !trace->underMouse());
        h.tickAt("10:01:00");
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(trace->accessibleDescription().startsWith(QStringLiteral("10:01 (boat's clock)")));
    }

    void theCursorKeepsItsMinuteAsTheCurveMovesOn() {
        Harness h;
        predict(h);
        auto* trace = h.find<TraceView>("TideTrace");
        trace->setFocus();
        QTest::keyClick(trace, Qt::Key_Right);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(trace, Qt::Key_Right, Qt::ShiftModifier);
        }
        QCOMPARE(trace->cursor(), 30); // 10:30
        h.tickAt("10:01:00");
        QCOMPARE(trace->cursor(), 29);
        QVERIFY(trace->accessibleDescription().startsWith(QStringLiteral("10:30 ")));
        h.tickAt("10:01:59");
        QCOMPARE(trace->cursor(), 29);
        h.tickAt("10:45:00"); // 10:30 has passed: the cursor rests at the curve's start
        QCOMPARE(trace->cursor(), 0);
        QVERIFY(trace->accessibleDescription().startsWith(QStringLiteral("10:45 ")));
    }

    void theKeelLineIsOffUntilChosenAndRemembered() {
        auto h = std::make_unique<Harness>();
        predict(*h, "1.8");
        auto* trace = h->find<TraceView>("TideTrace");
        QVERIFY(!trace->keelLineShown());
        const QImage before = trace->grab().toImage();
        QCOMPARE(before, trace->image()); // nothing over the curve by default

        trace->setKeelLineShown(true);
        // Draught 1.8 m and the margin 0.30 m: the line at 2.1 m, over a bar near its foot.
        const QImage shown = trace->grab().toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y) {
            red += shown.pixelColor(shown.width() / 2, y) == QColor(Qt::red);
        }
        QCOMPARE(red, 2); // two pixels wide, to stand apart from the metre lines

        // A window opened later shows it too.
        h->window.reset();
        const auto again = nextRunsWindow();
        QVERIFY(again->findChild<TraceView*>(QStringLiteral("TideTrace"))->keelLineShown());
    }

    // High and low water 4 h 48 min apart: the curve falls in just that time, and the readouts
    // say quietly that the cosine rule is rough there. Nothing is drawn over the curve for it.
    void aShortFallIsNotedQuietly() {
        Harness h;
        h.enterTide("Dover", "0000", "4.0", "0448", "0.0");
        h.click("Predict");
        h.tickAt("00:00:00");
        const QString note = QStringLiteral(
            "The table's fall lasts 4 h 48 min; outside 5 to 7 hours this curve can be 0.3 m or "
            "more out.");
        auto* trace = h.find<TraceView>("TideTrace");
        // The long note is broken to reading lines on screen.
        QCOMPARE(pointAt(trace, 143),
                 tooltipLines(QStringLiteral("02:24 (boat's clock): 2.00 m\n") + note));
        QCOMPARE(pointAt(trace, 287),
                 tooltipLines(QStringLiteral("04:48 (boat's clock): 0.00 m\n") + note));
        QVERIFY(h.find("DepthLeft")->toolTip().endsWith(note));
        QCOMPARE(h.find("DepthLeft")->accessibleDescription(), h.find("DepthLeft")->toolTip());
        QCOMPARE(trace->grab().toImage(), trace->image());
    }

    void aTideOfAboutTheCurvesOwnDurationHasNoNote() {
        Harness h;
        predict(h, "1.8");
        QVERIFY(!h.find("DepthLeft")->toolTip().contains(QStringLiteral("5 to 7 hours")));
        QVERIFY(!pointAt(h.find<TraceView>("TideTrace"), 100).contains(QStringLiteral("hours")));
    }

    void aKeelLineAboveHighWaterStaysInSightAtTheTop() {
        Harness h;
        predict(h, "9"); // 9.3 m needed, 4.5 m at most: never enough water
        auto* trace = h.find<TraceView>("TideTrace");
        trace->setKeelLineShown(true);
        const QImage shown = trace->grab().toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y) {
            red += shown.pixelColor(shown.width() / 2, y) == QColor(Qt::red) ? 1 : 0;
        }
        QCOMPARE(red, 2);
        QCOMPARE(shown.pixelColor(shown.width() / 2, 0), QColor(Qt::red));
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::CurveReadoutTest)
#include "curve_readout_test.moc"
