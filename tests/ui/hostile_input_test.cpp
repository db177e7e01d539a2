#include "fake_platform.h"

#include "core/numbers.h"

#include <QtTest>

namespace ebbrane {
namespace {

const char* const kBoxes[] = {
    "SPortName",     "PTimeHW",       "PHeightHW",       "PTimeLW",         "PHeightLW",
    "SecPortName",   "DiffTimeHW",    "DiffHeightHW",    "DiffTimeLW",      "DiffHeightLW",
    "SecPortTimeHW", "SecPortTimeLW", "SecPortHeightHW", "SecPortHeightLW", "ETA",
    "Draught",       "DepthLeft"};

const char* const kTimes[] = {"PTimeHW", "PTimeLW", "DiffTimeHW", "DiffTimeLW"};

struct Hostile {
    const char* tag;
    QString text;
};

QList<Hostile> hostileTexts() {
    return {{"empty", QString()},
            {"spaces", QStringLiteral("   ")},
            {"a million sevens", QString(1 << 20, QLatin1Char('7'))},
            {"1e308", QStringLiteral("1e308")},
            {"-1e308", QStringLiteral("-1e308")},
            {"1e999", QStringLiteral("1e999")},
            {"nan", QStringLiteral("nan")},
            {"inf", QStringLiteral("inf")},
            {"0x1A", QStringLiteral("0x1A")},
            {"minus", QStringLiteral("-")},
            {"plus", QStringLiteral("+")},
            {"other scripts", QStringLiteral("Ütö 潮 🌊")},
            {"control characters", QString::fromUtf8("\x01\x02\t\x7f\xc2\xa0")},
            {"12:30", QStringLiteral("12:30")}};
}

QString shortly(const QString& text) {
    return text.size() > 20 ? text.left(20) + "..." : text;
}

} // namespace

// Whatever is typed into whatever box: nothing crashes or hangs, a time that is not a time
// is emptied, and nothing that cannot be read becomes a number. The work comes in rows, each run
// on its own, so that none comes near the test runner's time limit.
class HostileInputTest : public QObject {
    Q_OBJECT

  private:
    // Every calculator, both port choices, both panels that calculate, and the watch.
    static void workEverything(const Harness& h) {
        h.click("CalcRange");
        QTest::mouseClick(h.find<QAbstractButton>("SecPortNo"), Qt::LeftButton);
        QTest::mouseClick(h.find<QAbstractButton>("SecPortYes"), Qt::LeftButton);
        // Each reading stops at the first time it rejects: enough readings reach them all.
        for (int reading = 0; reading < 5; ++reading) {
            h.click("CalcDiff");
        }
        h.click("Update");
        h.click("SetHWLW");
        h.click("Predict");
        h.click("CalcGraph");
        h.tickAt("23:59:59");
        h.tickAt("00:00:00");
    }

    // typed tells what was typed where, for the message. A calculation stops at the first box
    // it cannot read, so boxes after it may keep what was typed; but then there is no tide,
    // and no curve or depth comes from the entries.
    static void checkTimesAreTimesOrEmpty(const Harness& h, const QString& typed) {
        const TideState& state = h.window->state();
        for (const char* name : kTimes) {
            QString shown = h.text(name);
            if (shown.endsWith(QLatin1Char('-'))) {
                shown.chop(1);
            }
            const bool time = shown.size() == 4 && !shown.contains(QRegularExpression("[^0-9.]"));
            QVERIFY2(
                shown.isEmpty() || time || !state.Tide.given,
                qPrintable(
                    QStringLiteral("%1 shows \"%2\" after %3").arg(name, shortly(shown), typed)));
        }
        if (!state.Tide.given) {
            QVERIFY2(!state.Curve.drawn && h.text("DepthLeft").isEmpty(),
                     qPrintable(
                         QStringLiteral("a curve or a depth without a tide after %1").arg(typed)));
        }
        // A time to run only for an ETA that could be read.
        const QString run = h.text("Run");
        const bool clock = QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(run).hasMatch();
        QVERIFY2(h.window->state().EtaGiven ? clock : run.isEmpty(),
                 qPrintable(QStringLiteral("Run shows \"%1\" after %2").arg(run, typed)));
    }

  private slots:
    // A row for each box, with each hostile text in turn on a window of its own.
    void eachBoxAlone_data() {
        QTest::addColumn<QByteArray>("box");
        for (const char* name : kBoxes) {
            QTest::newRow(name) << QByteArray(name);
        }
    }
    void eachBoxAlone() {
        QFETCH(const QByteArray, box);
        for (const auto& [tag, text] : hostileTexts()) {
            Harness h;
            h.slideAtOnce();
            h.enterDoverTide();
            h.find<QLineEdit>(box.constData())->setText(text);
            workEverything(h);
            checkTimesAreTimesOrEmpty(h, QStringLiteral("%1 in %2").arg(tag, box));
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }

    // A row for each hostile text, typed into every box at once.
    void everyBoxAtOnce_data() {
        QTest::addColumn<QString>("text");
        for (const auto& [tag, text] : hostileTexts()) {
            QTest::newRow(tag) << text;
        }
    }
    void everyBoxAtOnce() {
        QFETCH(const QString, text);
        Harness h;
        h.slideAtOnce();
        h.click("SetHWLW");
        for (const char* name : kBoxes) {
            h.find<QLineEdit>(name)->setText(text);
        }
        workEverything(h);
        checkTimesAreTimesOrEmpty(h, QStringLiteral("\"%1\" in every box").arg(shortly(text)));
    }

    void rejectedTimesAreEmptiedAndFocused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("12:30") << QStringLiteral("12:30");
        QTest::newRow("1e3") << QStringLiteral("1e3");
        QTest::newRow("nan") << QStringLiteral("nan");
        QTest::newRow("a million sevens") << QString(1 << 20, QLatin1Char('7'));
        QTest::newRow("other scripts") << QStringLiteral("潮");
    }
    void rejectedTimesAreEmptiedAndFocused() {
        QFETCH(const QString, text);
        for (const char* name : kTimes) {
            Harness h;
            h.slideAtOnce();
            h.click("SetHWLW");
            for (const char* other : kTimes) {
                h.type(other, QStringLiteral("0100"));
            }
            h.find<QLineEdit>(name)->setText(text);
            h.click("CalcDiff");
            QCOMPARE(h.text(name), QString());
            QCOMPARE(h.window->focusWidget(), h.find(name));
            QVERIFY(!h.find(name)->toolTip().isEmpty());
        }
    }

    // A mistaken entry in any box that a calculation reads: the box keeps what was typed (a
    // time is emptied), says why at the box, and no range, depth or curve comes from it.
    void mistakenEntriesAreToldAndGiveNoNumber_data() {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* box, const QString& typed, const QString& shown,
                            const QString& message) {
            QTest::addRow("%s %s", box, qPrintable(typed.left(12)))
                << QByteArray(box) << typed << shown << message;
        };
        const QString notAHeight = QStringLiteral(
            "'%1' is not a height: type the height in metres, from -5 to 20, e.g. 4.5");
        row("PHeightHW", "abc", "abc", notAHeight.arg("abc"));
        row("PHeightHW", "4.5m", "4.5m", notAHeight.arg("4.5m"));
        row("PHeightHW", " 4 . 5 ", " 4 . 5 ", notAHeight.arg(" 4 . 5 "));
        row("PHeightHW", "0x1A", "0x1A", notAHeight.arg("0x1A"));
        row("PHeightHW", "1e308", "1e308",
            "'1e308' is beyond a height: type the height in metres, from -5 to 20, e.g. 4.5");
        row("PHeightLW", "", "", "Type the height in metres, from -5 to 20, e.g. 4.5");
        row("PHeightHW", "1.0", "1.0", "High water must be higher than low water");
        row("PHeightLW", QString(1 << 20, QLatin1Char('7')), QString(1 << 20, QLatin1Char('7')),
            "'7777777777777777…' is not a height: type the height in metres, from -5 to 20, "
            "e.g. 4.5");
        row("PTimeHW", "22:30", "", "'22:30' is not a time: type four figures, HHMM, e.g. 2230");
        row("PTimeLW", "", "", "Type the time as four figures, HHMM, e.g. 0930");
        row("PTimeLW", "潮", "", "'潮' is not a time: type four figures, HHMM, e.g. 0930");
        row("DiffTimeHW", "1300", "",
            "'1300' is more than 12 hours: a time difference is at most 1200, e.g. 0030- or 0015");
        row("DiffHeightLW", "nan", "nan",
            "'nan' is not a height difference: type the difference in metres, up to 10 either "
            "way, e.g. -0.3");
        row("ETA", "abcd", "abcd", "'abcd' is not a time: type four figures, HHMM, e.g. 0930");
        row("ETA", "12:30", "12:30", "'12:30' is not a time: type four figures, HHMM, e.g. 1230");
        row("ETA", "2401", "", "'2401' is not a time: type four figures, HHMM, e.g. 0930");
        // Minutes past 59, typed a figure at a time: no figure is left to start another time.
        const QString pastTheHour =
            QStringLiteral("'%1' is not a time: the minutes run from 00 to 59");
        row("ETA", "0975", "", pastTheHour.arg("0975"));
        row("ETA", "999", "999", pastTheHour.arg("999"));
        row("PTimeHW", "0975", "", pastTheHour.arg("0975"));
        row("DiffTimeLW", "0099-", "", pastTheHour.arg("0099-"));
        row("Draught", "-1", "-1",
            "'-1' is not a draught: the draught is a depth in metres, e.g. 1.8");
        row("Draught", "abc", "abc",
            "'abc' is not a draught: the draught is a depth in metres, e.g. 1.8");
    }
    void mistakenEntriesAreToldAndGiveNoNumber() {
        QFETCH(const QByteArray, box);
        QFETCH(const QString, typed);
        QFETCH(const QString, shown);
        QFETCH(const QString, message);
        const bool difference = box.startsWith("Diff");
        const bool arrival = box == "ETA" || box == "Draught";
        Harness h;
        h.slideAtOnce();
        h.enterDoverTide();
        h.type("DiffTimeHW", QStringLiteral("0020"));
        h.type("DiffHeightHW", QStringLiteral("-1.6"));
        h.type("DiffTimeLW", QStringLiteral("0010"));
        h.type("DiffHeightLW", QStringLiteral("-0.6"));
        h.type("ETA", QStringLiteral("1200"));
        h.type("Draught", QStringLiteral("1.8"));
        if (difference) {
            QTest::mouseClick(h.find<QAbstractButton>("SecPortYes"), Qt::LeftButton);
        }
        auto* entry = h.find<QLineEdit>(box.constData());
        if (arrival) {
            h.click("Update");
        }
        entry->setText(typed);
        if (!arrival) {
            h.click(difference ? "CalcDiff" : "CalcRange");
            QCOMPARE(h.text("WorkRange"), QString());
            QCOMPARE(h.window->focusWidget(), entry);
        }
        QCOMPARE(entry->text(), shown);
        QCOMPARE(entry->toolTip(), message);
        QCOMPARE(entry->accessibleDescription(), message);

        h.click("Update");
        h.click("Predict");
        h.tickAt("10:00:00");
        h.click("CalcGraph");
        QCOMPARE(h.text("DepthLeft"), QString());
        QCOMPARE(h.window->state().Curve.drawn, arrival);
        if (arrival) {
            QVERIFY(h.find("Warning")->isHidden());
            QVERIFY(!h.find("DepthLeft")->toolTip().isEmpty());
        }
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::HostileInputTest)
#include "hostile_input_test.moc"
