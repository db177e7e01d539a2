#include "core/harmonic_tide.h"
#include "core/port_curve.h"
#include "core/standard_ports.h"
#include "core/tide_curve.h"
#include "fake_platform.h"
#include "ui/tables/next_tides_window.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <vector>

#include <sys/resource.h>

namespace ebbrane {
namespace {

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString clockText(int secs) {
    secs %= 86400;
    return QString::asprintf("%02d:%02d:%02d", secs / 3600, secs / 60 % 60, secs % 60);
}

// What the countdown must show: the time from now to the ETA, tomorrow's when it has passed.
QString expectedRun(int etaSecs, int nowSecs) {
    int secs = etaSecs - nowSecs;
    if (secs < 0) {
        secs += 86400;
    }
    return clockText(secs);
}

// Days after 1970-01-01, as the window gives the boat's date.
std::int32_t daysOf(QDate date) {
    return static_cast<std::int32_t>(date.toJulianDay() - QDate(1970, 1, 1).toJulianDay());
}

// A predicted tide as the tables print it: HHMM in UT and metres to the decimetre.
QString printedTime(const PredictedTide& tide) {
    const auto mins = static_cast<int>(std::lround(tide.at)) % 1440;
    return QString::asprintf("%02d%02d", mins / 60, mins % 60);
}
QString printedHeight(const PredictedTide& tide) {
    return QString::asprintf("%.1f", tide.metres);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

} // namespace

// A laptop left running at the chart table: two days and nights, and a week at a listed port.
class SoakTest : public QObject {
    Q_OBJECT

  private slots:
    void twoDaysOfTicks() {
        Harness h;
        h.enterDoverTide();
        h.type("ETA", QStringLiteral("0600"));
        h.type("Draught", QStringLiteral("1.2"));
        h.click("Update");
        h.click("Predict");
        QCOMPARE(h.window->state().Stage, Stage::Predicting);

        const char* clocks[] = {"TimeUT", "TimeBST", "TimeDST"};
        const char* etas[] = {"0600", "1815", "2359", "0000", "1200"};
        const int start = 20 * 3600; // eight in the evening: midnight falls twice
        constexpr int kTicks = 48 * 3600;
        int etaSecs = 6 * 3600;
        long peakAfterFirstHour = 0;
        int checked = 0;
        int depthsShown = 0;
        for (int tick = 0; tick < kTicks; ++tick) {
            const int now = (start + tick) % 86400;
            if (tick % (3 * 3600) == 1800) {
                const char* clock = clocks[tick / (3 * 3600) % 3];
                QTest::mouseClick(h.find<QAbstractButton>(clock), Qt::LeftButton);
            }
            if (tick % (5 * 3600) == 2700) {
                const QString eta = QString::fromUtf8(etas[tick / (5 * 3600) % 5]);
                h.type("ETA", eta);
                etaSecs = eta.left(2).toInt() * 3600 + eta.right(2).toInt() * 60;
                h.type("Draught", QString::number(1.0 + tick % 7 * 0.3));
                h.type("PTimeHW", QString::asprintf("%02d00", tick / 3600 % 24));
                h.click("CalcRange");
            }
            h.clock->setTime(clockText(now));
            h.window->tick();
            if (tick % 61 == 0) {
                QCOMPARE(h.text("Run"), expectedRun(etaSecs, now));
                QCOMPARE(h.text("TimeNow"), clockText(now));
                // A depth only while the ETA lies within the curve's ten hours.
                const bool estimated = h.window->state().Depth == DepthStatus::Estimated;
                QCOMPARE(h.text("DepthLeft").isEmpty(), !estimated);
                depthsShown += estimated ? 1 : 0;
                ++checked;
            }
            if (tick == 3600) {
                peakAfterFirstHour = peakResidentKiB();
            }
        }
        QVERIFY(checked > 2800);
        QVERIFY(depthsShown > 100 && depthsShown < checked);
        qInfo("peak resident: %ld KiB after the first hour, %ld KiB after two days",
              peakAfterFirstHour, peakResidentKiB());
        if (!kSanitized) {
            // The sanitizers keep freed memory aside on purpose; there LeakSanitizer watches.
            QVERIFY(peakResidentKiB() - peakAfterFirstHour <= 1024);
        }
    }

    // A week at a listed port, the tide typed from its table every six hours with the next
    // tides after it: the port's own curve through them, the date turning at each midnight,
    // the alarm acknowledged and heard again.
    void aWeekAtAListedPort() {
        Harness h;
        h.slideAtOnce();
        const StandardPorts& listed = StandardPorts::Listed();
        const StandardPort& dover = *listed.find("Dover");
        const HarmonicTide tide = listed.tideOf(dover);
        QDate date(2026, 12, 13);
        const int start = 20 * 3600;
        constexpr int kTicks = 7 * 24 * 3600;
        h.clock->at = QDateTime(date, QTime::fromMSecsSinceStartOfDay(start * 1000));
        h.click("Update");
        h.enterTide("Dover", "0000", "1", "0600", "0");
        h.window->findChild<QAction*>(QStringLiteral("NextTidesOpen"))->trigger();
        auto* next = h.window->findChild<NextTidesWindow*>(QStringLiteral("NextTides"));
        QVERIFY(next != nullptr);

        // The table's pair whose first tide is at most three hours past, and the four after.
        const auto typeTable = [&](double nowUT) {
            const std::vector<PredictedTide> tides = tide.tidesBetween(nowUT - 180, nowUT + 2880);
            QVERIFY(tides.size() >= 6);
            const PredictedTide& high = tides[0].high ? tides[0] : tides[1];
            const PredictedTide& low = tides[0].high ? tides[1] : tides[0];
            h.click("SetHWLW");
            h.type("PTimeHW", printedTime(high));
            h.type("PHeightHW", printedHeight(high));
            h.type("PTimeLW", printedTime(low));
            h.type("PHeightLW", printedHeight(low));
            h.click("CalcRange");
            QVERIFY(h.window->state().Tide.given);
            h.click("Predict");
            QCOMPARE(h.window->state().Stage, Stage::Predicting);
            for (int row = 1; row <= 4; ++row) {
                const PredictedTide& t = tides[static_cast<std::size_t>(row + 1)];
                h.type(QStringLiteral("NextTime%1").arg(row).toUtf8().constData(), printedTime(t));
                h.type(QStringLiteral("NextHeight%1").arg(row).toUtf8().constData(),
                       printedHeight(t));
            }
            QTest::mouseClick(h.find<QPushButton>("NextTidesUse"), Qt::LeftButton);
            QCOMPARE(h.window->state().Tide.following.size(), 4u);
        };

        int etaSecs = -1;
        double draught = 0;
        long peakAfterFirstHour = 0;
        int checked = 0;
        int depthsShown = 0;
        int acknowledged = 0;
        int heardAgain = 0;
        int midnights = 0;
        bool wasAcknowledged = false;
        for (int tick = 0; tick < kTicks; ++tick) {
            const int secs = start + tick;
            const int now = secs % 86400;
            if (now == 0 && tick > 0) {
                date = date.addDays(1);
                ++midnights;
            }
            h.clock->at = QDateTime(date, QTime::fromMSecsSinceStartOfDay(now * 1000));
            const double nowUT = daysOf(date) * 1440.0 + now / 60.0;
            if (tick % (6 * 3600) == 0) {
                typeTable(nowUT);
            }
            if (tick % (5 * 3600) == 1800) {
                // An ETA one to nine hours on, and a draught of 1 to 5 m.
                etaSecs = (now + 3600 * (1 + tick / (5 * 3600) % 9)) % 86400 / 60 * 60;
                h.type("ETA", QString::asprintf("%02d%02d", etaSecs / 3600, etaSecs / 60 % 60));
                draught = 1.0 + tick / (5 * 3600) % 9 * 0.5;
                h.type("Draught", QString::number(draught));
            }
            const TideState& state = h.window->state();
            if (tick % 3600 == 900 && state.Report.sounding) {
                // Alt+K, with the curve on show and the "!" on the arrival panel behind it.
                h.window->findChild<QAction*>(QStringLiteral("AcknowledgeAlarm"))->trigger();
                QVERIFY(state.Acknowledged.has_value());
                ++acknowledged;
            }
            const int beepsBefore = h.beeper->beeps;
            h.window->tick();
            // Silent while acknowledged, a beep a tick while sounding.
            QCOMPARE(h.beeper->beeps - beepsBefore, state.Report.sounding ? 1 : 0);
            if (state.Acknowledged) {
                QVERIFY(!state.Report.sounding && !h.find("Warning")->isHidden());
            }
            heardAgain += wasAcknowledged && !state.Acknowledged && state.Report.sounding ? 1 : 0;
            wasAcknowledged = state.Acknowledged.has_value();
            if (tick % 61 == 0) {
                QCOMPARE(h.text("TimeNow"), clockText(now));
                QCOMPARE(h.text("TodayDate"), date.toString(QStringLiteral("dd/MM/yyyy")));
                if (etaSecs >= 0) {
                    QCOMPARE(h.text("Run"), expectedRun(etaSecs, now));
                }
                // The port's own curve through the typed tides, for today's page, noting
                // nothing in a table typed right.
                QVERIFY(OwnCurve(state.Curve));
                QCOMPARE(state.Curve.port->date, daysOf(date));
                for (const TableNote& note : state.Curve.port->notes) {
                    QCOMPARE(note, TableNote{});
                }
                const bool estimated = state.Depth == DepthStatus::Estimated;
                QCOMPARE(h.text("DepthLeft").isEmpty(), !estimated);
                if (estimated) {
                    // The depth shown is the port's tide at the ETA under this keel, off by
                    // no more than the table's rounding.
                    const int run = (etaSecs - now + 86400) % 86400;
                    const double atEta = tide.heightAt(nowUT + run / 60.0);
                    QVERIFY2(std::abs(h.text("DepthLeft").toDouble() - (atEta - draught)) < 0.15,
                             qPrintable(h.text("DepthLeft")));
                    ++depthsShown;
                }
                ++checked;
            }
            if (tick == 3600) {
                peakAfterFirstHour = peakResidentKiB();
            }
        }
        QCOMPARE(midnights, 7);
        QVERIFY(checked > 9900);
        QVERIFY(depthsShown > 1000 && depthsShown < checked);
        QVERIFY(acknowledged > 5);
        QVERIFY(heardAgain > 0);
        qInfo("a week: %d acknowledged, %d heard again; peak resident %ld KiB after the first "
              "hour, %ld KiB after the week",
              acknowledged, heardAgain, peakAfterFirstHour, peakResidentKiB());
        if (!kSanitized) {
            QVERIFY(peakResidentKiB() - peakAfterFirstHour <= 1024);
        }
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::SoakTest)
#include "soak_test.moc"
