// Ebbrane's real window with its low-water alarm sounding, for the given number of seconds,
// or with 0 until its standard input is closed (a test ends it so at the moment it chooses):
// the arrival panel opened, a draught of 1.5 typed in and, with no tide worked out yet, the
// depth at or below the margin. It prints, a line each, with the milliseconds since the
// epoch:
//   alarm <ms>                    once the draught is in
//   clock <ms> <text>             each change of the clock on show
//   beep <ms> <microseconds>      each beep, with its cost on the window's thread
//   closing <ms>                  when the window is to go
//   closed <ms>                   once the window, and its beeper, are gone
// and, last, the cost of the beeps: "beeps <count> median <us> max <us>".

#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace {

using SteadyClock = std::chrono::steady_clock;

long long epochMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

struct Reading {
    SteadyClock::time_point wall;
    std::chrono::nanoseconds worked; // the thread's own processor time
    long waited;
    long preempted;

    static Reading now() {
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return {SteadyClock::now(),
                std::chrono::seconds(cpu.tv_sec) + std::chrono::nanoseconds(cpu.tv_nsec),
                usage.ru_nvcsw, usage.ru_nivcsw};
    }
};

// The system's beeper, timed on the thread that calls it: the window's.
class TimedBeeper : public ebbrane::Beeper {
  public:
    explicit TimedBeeper(std::unique_ptr<ebbrane::Beeper> beeper, std::vector<double>& costs)
        : beeper_(std::move(beeper)), costs_(costs) {}

    void beep() override {
        const Reading before = Reading::now();
        beeper_->beep();
        const Reading after = Reading::now();
        const std::chrono::duration<double, std::micro> cost = after.wall - before.wall;
        const std::chrono::duration<double, std::micro> worked = after.worked - before.worked;
        costs_.push_back(cost.count());
        // A wait shows as a switch the thread gave up of its own; a busy machine taking the
        // processor away, as one it did not.
        std::printf("beep %lld %.1f worked %.1f waited %ld preempted %ld\n", epochMs(),
                    cost.count(), worked.count(), after.waited - before.waited,
                    after.preempted - before.preempted);
        std::fflush(stdout);
    }

  private:
    std::unique_ptr<ebbrane::Beeper> beeper_;
    std::vector<double>& costs_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 1;
    std::vector<double> costs;
    {
        ebbrane::Platform platform = ebbrane::Platform::system();
        platform.beeper = std::make_unique<TimedBeeper>(std::move(platform.beeper), costs);
        ebbrane::QuenlowTides window(std::move(platform));
        window.show();

        auto* timeNow = window.findChild<QLabel*>(QStringLiteral("TimeNow"));
        QString shown = timeNow->text();
        // Looked at from the window's own thread: a thread held up shows no new time.
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (timeNow->text() != shown) {
                shown = timeNow->text();
                std::printf("clock %lld %s\n", epochMs(), qPrintable(shown));
                std::fflush(stdout);
            }
        });
        watch.start();

        QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("Update")), Qt::LeftButton);
        window.findChild<QLineEdit*>(QStringLiteral("Draught"))->setText(QStringLiteral("1.5"));
        std::printf("alarm %lld\n", epochMs());
        std::fflush(stdout);

        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        if (seconds > 0) {
            input.setEnabled(false);
            QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
        } else {
            QObject::connect(&input, &QSocketNotifier::activated, [&] {
                char ignored[64];
                if (read(STDIN_FILENO, ignored, sizeof ignored) <= 0) {
                    QApplication::quit();
                }
            });
        }
        QApplication::exec();
        watch.stop();
        std::printf("closing %lld\n", epochMs());
        std::fflush(stdout);
    }
    std::printf("closed %lld\n", epochMs());

    std::sort(costs.begin(), costs.end());
    const double median = costs.empty() ? 0 : costs[costs.size() / 2];
    const double most = costs.empty() ? 0 : costs.back();
    std::printf("beeps %zu median %.1f max %.1f\n", costs.size(), median, most);
    return 0;
}
