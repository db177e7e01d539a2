#include "dover_curve.h"

#include "ui/widgets/entry_marks.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QtTest>

namespace ebbrane {

// A standard port Ebbrane knows, in the main window: offered at the name box by the names
// sailors type, its typed table checked, and its own curve drawn.
class ListedPortsTest : public QObject {
    Q_OBJECT

  private slots:
    // Dover's table for 14 December 2026, its afternoon high water typed an hour late as a
    // BST time: the name is offered as it is typed, the slip is noted at its box and not
    // refused, and the curve is Dover's own through the tides as typed.
    void aListedPortsTableIsCheckedAndItsOwnCurveDrawn() {
        Harness h;
        h.clock->at.setDate(QDate(2026, 12, 14));
        h.click("SetHWLW");
        auto* name = h.find<QLineEdit>("SPortName");
        QTest::keyClicks(name, QStringLiteral("dov"));
        QCOMPARE(name->completer()->currentCompletion(), QStringLiteral("Dover"));
        h.enterTide("Dover", "1452", "6.0", "2104", "1.8");
        h.click("Update");
        h.click("Predict");
        h.tickAt("12:00:00");

        const QString note = QStringLiteral(
            "Dover's high water today is predicted at 13:52 UT by its harmonic constants; 1452 is "
            "an hour later: a time in BST?");
        auto* highWater = h.find<QLineEdit>("PTimeHW");
        QCOMPARE(entryNote(highWater), note);
        QCOMPARE(highWater->accessibleDescription(), note);
        QCOMPARE(entryMark(highWater), QString());
        for (const char* box : {"PHeightHW", "PTimeLW", "PHeightLW"}) {
            QCOMPARE(entryNote(h.find<QLineEdit>(box)), QString());
        }
        auto* trace = h.find<TraceView>("TideTrace");
        QCOMPARE(pointAt(trace, 172),
                 QStringLiteral("14:52 (boat's clock): 6.00 m by Dover's own curve"));

        // Typed again, the box no longer holds what the note speaks of.
        h.type("PTimeHW", QStringLiteral("1352"));
        h.tickAt("12:00:01");
        QCOMPARE(entryNote(highWater), QString());
    }

    // The name box offers a port by the names sailors type, says which ports' heights go
    // unchecked, and puts the bare name into the box.
    void thePortsAreOfferedByTheNamesSailorsType() {
        Harness h;
        h.click("SetHWLW");
        auto* name = h.find<QLineEdit>("SPortName");
        QCompleter* offered = name->completer();
        QTest::keyClicks(name, QStringLiteral("plymo"));
        QCOMPARE(offered->currentCompletion(), QStringLiteral("Plymouth"));
        QCOMPARE(offered->currentIndex().data().toString(), QStringLiteral("Plymouth"));

        name->clear();
        QTest::keyClicks(name, QStringLiteral("galway"));
        QCOMPARE(offered->currentCompletion(), QStringLiteral("Galway"));
        QCOMPARE(offered->currentIndex().data().toString(),
                 QStringLiteral("Galway  (no height check)"));
        QVERIFY(
            offered->currentIndex().data(Qt::ToolTipRole).toString().contains("not its heights"));
        // The row is read whole, not cut short at the box's width.
        const int shown = offered->popup()->viewport()->width();
        QVERIFY(offered->popup()->isVisible());
        QVERIFY2(offered->popup()->fontMetrics().horizontalAdvance(
                     offered->currentIndex().data().toString()) < shown,
                 qPrintable(QString::number(shown)));
        offered->popup()->setCurrentIndex(offered->completionModel()->index(0, 0));
        QTest::keyClick(offered->popup(), Qt::Key_Return);
        QCOMPARE(name->text(), QStringLiteral("Galway"));
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::ListedPortsTest)
#include "listed_ports_test.moc"
