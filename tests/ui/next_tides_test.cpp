#include "dover_curve.h"

#include "ui/tables/next_tides_window.h"
#include "ui/widgets/entry_marks.h"

#include <QAccessible>
#include <QPushButton>
#include <QtTest>

namespace ebbrane {

// The tides after the pair, typed from the same page of the tables: the curve runs through
// them while the pair stands.
class NextTidesTest : public QObject {
    Q_OBJECT

  private slots:
    // The tides after the pair, typed from the same page: the curve runs on through them until
    // the tide panel works out a new tide, which the window says.
    void theNextTidesCarryTheCurveOnUntilANewTide() {
        Harness h;
        predict(h, "1.8");
        h.activate();
        QTest::keyClick(h.window.get(), Qt::Key_N, Qt::AltModifier);
        auto* next = h.window->findChild<NextTidesWindow*>(QStringLiteral("NextTides"));
        QVERIFY(next != nullptr && next->isVisible());
        // After low water at 1815 the next tide is a high water.
        QCOMPARE(h.find<QLineEdit>("NextTime1")->accessibleName(),
                 QStringLiteral("High water time, UT"));
        QCOMPARE(h.find<QLineEdit>("NextTime2")->accessibleName(),
                 QStringLiteral("Low water time, UT"));
        h.type("NextTime1", QStringLiteral("0040"));
        h.type("NextHeight1", QStringLiteral("4,7"));
        h.type("NextTime2", QStringLiteral("0700"));
        h.type("NextHeight2", QStringLiteral("1.0"));
        QTest::mouseClick(h.find<QPushButton>("NextTidesUse"), Qt::LeftButton);
        QCOMPARE(h.window->state().Tide.following.size(), 2u);
        QVERIFY(h.text("NextTidesReport").contains(QStringLiteral("the 2 tides after it")));

        // From 16:00 the curve reaches the high water at 00:40, 520 minutes on, and stands there
        // at its height; the readout reads the same curve.
        h.tickAt("16:00:00");
        const TideCurve& curve = h.window->state().Curve;
        QCOMPARE(curve.tides.size(), 4u);
        QCOMPARE(CurveHeight(curve, 520), 4.7);
        QVERIFY(pointAt(h.find<TraceView>("TideTrace"), 519)
                    .startsWith(QStringLiteral("00:40 (boat's clock): 4.70 m")));

        // Twenty minutes after the high water is no low water: refused at its box, kept there
        // to be checked, and the curve back on the pair alone.
        h.type("NextTime2", QStringLiteral("0100"));
        QTest::mouseClick(h.find<QPushButton>("NextTidesUse"), Qt::LeftButton);
        QVERIFY(h.window->state().Tide.following.empty());
        QCOMPARE(h.text("NextTime2"), QStringLiteral("0100"));
        QVERIFY(
            entryMark(h.find<QLineEdit>("NextTime2")).contains(QStringLiteral("check the times")));

        h.type("NextTime2", QStringLiteral("0700"));
        QTest::mouseClick(h.find<QPushButton>("NextTidesUse"), Qt::LeftButton);
        QCOMPARE(h.window->state().Tide.following.size(), 2u);
        h.click("SetHWLW");
        h.type("PTimeLW", QStringLiteral("1830"));
        h.click("CalcRange");
        QVERIFY(h.window->state().Tide.given);
        QVERIFY(h.window->state().Tide.following.empty());
        QCOMPARE(h.text("NextTime1"), QString());
        QVERIFY(h.text("NextTidesReport").startsWith(QStringLiteral("A new tide was worked out")));
    }

    // With the Next tides window closed, the pair worked out again keeps the tides after it;
    // a new pair clears them, and the main window says so where the sailor looks.
    void theNextTidesGoOnlyWithTheirPairAndSaySo() {
        Harness h;
        predict(h, "1.8");
        h.activate();
        QTest::keyClick(h.window.get(), Qt::Key_N, Qt::AltModifier);
        auto* next = h.window->findChild<NextTidesWindow*>(QStringLiteral("NextTides"));
        h.type("NextTime1", QStringLiteral("0040"));
        h.type("NextHeight1", QStringLiteral("4.7"));
        QTest::mouseClick(h.find<QPushButton>("NextTidesUse"), Qt::LeftButton);
        next->close();
        const auto note = [&h] {
            const auto* label = h.window->findChild<QLabel*>(QStringLiteral("WindowNote"));
            return label != nullptr && label->isVisible() ? label->text() : QString();
        };

        h.click("SetHWLW");
        h.click("CalcRange");
        QCOMPARE(h.window->state().Tide.following.size(), 1u);
        QCOMPARE(h.text("NextTime1"), QStringLiteral("0040"));
        QCOMPARE(note(), QString());

        h.type("PTimeLW", QStringLiteral("1830"));
        h.click("CalcRange");
        QVERIFY(h.window->state().Tide.given);
        QVERIFY(h.window->state().Tide.following.empty());
        QCOMPARE(h.text("NextTime1"), QString());
        QCOMPARE(note(), QStringLiteral("A new tide: the next tides typed after the last one are "
                                        "cleared (Alt+N to type them again)"));
        QCOMPARE(QAccessible::queryAccessibleInterface(h.find("WindowNote"))->role(),
                 QAccessible::Notification);
        // Lying over the foot of the panel, it goes with the sailor's next key.
        QTest::keyClick(h.window->windowHandle(), Qt::Key_Tab);
        QCOMPARE(note(), QString());
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::NextTidesTest)
#include "next_tides_test.moc"
