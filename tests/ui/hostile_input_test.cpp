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

QStringList hostileTexts() {
    return {QString(),
            QStringLiteral("   "),
            QString(1 << 20, QLatin1Char('7')),
            QStringLiteral("1e308"),
            QStringLiteral("-1e308"),
            QStringLiteral("1e999"),
            QStringLiteral("nan"),
            QStringLiteral("inf"),
            QStringLiteral("0x1A"),
            QStringLiteral("-"),
            QStringLiteral("+"),
            QStringLiteral("Ütö 潮 🌊"),
            QString::fromUtf8("\x01\x02\t\x7f\xc2\xa0"),
            QStringLiteral("12:30")};
}

QString shortly(const QString& text) {
    return text.size() > 20 ? text.left(20) + "..." : text;
}

} // namespace

// Whatever is typed into whatever box: nothing crashes or hangs, a time that is not a time
// is emptied, and heights read as far as they are numbers.
class HostileInputTest : public QObject {
    Q_OBJECT

  private:
    // Every calculator, both port choices, both panels that calculate, and the watch.
    static void workEverything(const Harness& h) {
        h.click("CalcRange");
        h.click("CalcDiff");
        QTest::mouseClick(h.find<QAbstractButton>("SecPortNo"), Qt::LeftButton);
        QTest::mouseClick(h.find<QAbstractButton>("SecPortYes"), Qt::LeftButton);
        h.click("CalcDiff");
        h.click("Update");
        h.click("SetHWLW");
        h.click("Predict");
        h.click("CalcGraph");
        // Each reading stops at the first time it rejects: enough readings reach them all.
        for (int reading = 0; reading < 4; ++reading) {
            h.click("CalcDiff");
        }
        h.tickAt("23:59:59");
        h.tickAt("00:00:00");
    }

    static void checkTimesAreTimesOrEmpty(const Harness& h, const QString& typed) {
        for (const char* name : kTimes) {
            QString shown = h.text(name);
            if (shown.endsWith(QLatin1Char('-'))) {
                shown.chop(1);
            }
            const bool time = shown.size() == 4 && !shown.contains(QRegularExpression("[^0-9.]"));
            QVERIFY2(shown.isEmpty() || time,
                     qPrintable(QStringLiteral("%1 shows \"%2\" after \"%3\"")
                                    .arg(name, shortly(shown), shortly(typed))));
        }
        const QString run = h.text("Run");
        QVERIFY2(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(run).hasMatch(),
                 qPrintable(run));
    }

  private slots:
    void eachBoxAlone() {
        for (const QString& text : hostileTexts()) {
            for (const char* name : kBoxes) {
                Harness h;
                h.enterDoverTide();
                h.find<QLineEdit>(name)->setText(text);
                workEverything(h);
                checkTimesAreTimesOrEmpty(h, text);
            }
        }
    }

    void everyBoxAtOnce() {
        for (const QString& text : hostileTexts()) {
            Harness h;
            h.click("SetHWLW");
            for (const char* name : kBoxes) {
                h.find<QLineEdit>(name)->setText(text);
            }
            workEverything(h);
            checkTimesAreTimesOrEmpty(h, text);
        }
    }

    void rejectedTimesAreEmptiedAndFocused() {
        const QString notTimes[] = {QStringLiteral("12:30"), QStringLiteral("1e3"),
                                    QStringLiteral("nan"), QString(1 << 20, QLatin1Char('7')),
                                    QStringLiteral("潮")};
        for (const QString& text : notTimes) {
            for (const char* name : kTimes) {
                Harness h;
                h.click("SetHWLW");
                h.find<QLineEdit>(name)->setText(text);
                h.click("CalcDiff");
                QCOMPARE(h.text(name), QString());
                QCOMPARE(h.window->focusWidget(), h.find(name));
            }
        }
    }

    void heightsReadAsFarAsTheyAreNumbers() {
        const std::pair<QString, QString> heights[] = {
            {QStringLiteral("1e308"), QStringLiteral("1") + QString(308, QLatin1Char('0'))},
            {QStringLiteral("4.5m"), QStringLiteral("4.5")},
            {QStringLiteral("nan"), QStringLiteral("0")},
            {QStringLiteral("0x1A"), QStringLiteral("0")},
            {QStringLiteral("1e999"), QStringLiteral("inf")},
            {QStringLiteral(" 4 . 5 "), QStringLiteral("4.5")}};
        for (const auto& [typed, range] : heights) {
            Harness h;
            h.enterDoverTide();
            h.type("PHeightHW", typed);
            h.type("PHeightLW", QString());
            h.click("CalcRange");
            QCOMPARE(h.text("WorkRange"), range);
        }
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::HostileInputTest)
#include "hostile_input_test.moc"
