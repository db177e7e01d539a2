#include "fake_platform.h"

#include <QtTest>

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

// Two days and nights of a laptop left running at the chart table.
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
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::SoakTest)
#include "soak_test.moc"
