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
// is emptied, and heights read as far as they are numbers. The work comes in rows, each run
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

    // typed tells what was typed where, for the message.
    static void checkTimesAreTimesOrEmpty(const Harness& h, const QString& typed) {
        for (const char* name : kTimes) {
            QString shown = h.text(name);
            if (shown.endsWith(QLatin1Char('-'))) {
                shown.chop(1);
            }
            const bool time = shown.size() == 4 && !shown.contains(QRegularExpression("[^0-9.]"));
            QVERIFY2(
                shown.isEmpty() || time,
                qPrintable(
                    QStringLiteral("%1 shows \"%2\" after %3").arg(name, shortly(shown), typed)));
        }
        const QString run = h.text("Run");
        QVERIFY2(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(run).hasMatch(),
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
            h.click("SetHWLW");
            h.find<QLineEdit>(name)->setText(text);
            h.click("CalcDiff");
            QCOMPARE(h.text(name), QString());
            QCOMPARE(h.window->focusWidget(), h.find(name));
        }
    }

    void heightsReadAsFarAsTheyAreNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("range");
        QTest::newRow("1e308") << QStringLiteral("1e308")
                               << QStringLiteral("1") + QString(308, QLatin1Char('0'));
        QTest::newRow("4.5m") << QStringLiteral("4.5m") << QStringLiteral("4.5");
        QTest::newRow("nan") << QStringLiteral("nan") << QStringLiteral("0");
        QTest::newRow("0x1A") << QStringLiteral("0x1A") << QStringLiteral("0");
        QTest::newRow("1e999") << QStringLiteral("1e999") << QStringLiteral("inf");
        QTest::newRow("spaced") << QStringLiteral(" 4 . 5 ") << QStringLiteral("4.5");
    }
    void heightsReadAsFarAsTheyAreNumbers() {
        QFETCH(const QString, typed);
        QFETCH(const QString, range);
        Harness h;
        h.enterDoverTide();
        h.type("PHeightHW", typed);
        h.type("PHeightLW", QString());
        h.click("CalcRange");
        QCOMPARE(h.text("WorkRange"), range);
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::HostileInputTest)
#include "hostile_input_test.moc"
