#pragma once

#include "ui/look/colours.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/panel_slide.h"
#include "ui/platform/platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <chrono>
#include <memory>

namespace ebbrane {

// Far longer than any slide takes, even on a busy machine under a sanitizer: a slide that
// has not ended by then never will.
constexpr int kSlideWaitMs = 60'000;

// A clock the test sets, a beep it counts and an exit question it answers.
struct FakeClock : Clock {
    mutable QDateTime at{QDate(2026, 12, 13), QTime(10, 0)};
    // A clock that moves on by this much each time it is read.
    int msecsPerReading = 0;
    // How far the computer's zone runs ahead of UT, whatever the machine's own zone.
    int aheadOfUtcSecs = 0;

    // The date and time as set, by a computer that far ahead of UT.
    QDateTime now() const override {
        const QDateTime reading(at.date(), at.time(), QTimeZone(aheadOfUtcSecs));
        at = at.addMSecs(msecsPerReading);
        return reading;
    }
    QString dateText(QDate date) const override {
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    }
    // The window's own timer never falls due: the test ticks.
    int msecsToNextSecond(const QDateTime&) const override { return 24 * 3600 * 1000; }
    void setTime(const QString& hhmmss) {
        at.setTime(QTime::fromString(hhmmss, QStringLiteral("HH:mm:ss")));
    }
};

struct CountingBeeper : Beeper {
    int beeps = 0;
    void beep() override { ++beeps; }
};

struct AnsweringExitQuestion : ExitQuestion {
    bool answer = false;
    int asked = 0;
    bool confirmed(QWidget*) override {
        ++asked;
        return answer;
    }
};

// A window as the next run of the program opens it: on fakes of its own, with the choices
// remembered so far.
inline std::unique_ptr<QuenlowTides> nextRunsWindow(Clock* clock = new FakeClock) {
    return std::make_unique<QuenlowTides>(
        Platform{std::unique_ptr<Clock>(clock), std::make_unique<CountingBeeper>(),
                 std::make_unique<AnsweringExitQuestion>(), nullptr});
}

// The real main window on fakes, with a few helpers to work it as a sailor would.
struct Harness {
    FakeClock* clock = new FakeClock;
    CountingBeeper* beeper = new CountingBeeper;
    AnsweringExitQuestion* exitQuestion = new AnsweringExitQuestion;
    std::unique_ptr<QuenlowTides> window;

    // The window tells the desktop over the session bus, which the tests have none of unless
    // they start their own: nothing may change for that.
    explicit Harness(std::unique_ptr<Desktop> desktop = sessionBusDesktop(),
                     int clockAheadOfUtcSecs = 0) {
        clock->aheadOfUtcSecs = clockAheadOfUtcSecs;
        // Remembered choices start afresh for each window, in a folder of the test's own.
        static QTemporaryDir preferences;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, preferences.path());
        QSettings().clear();
        setNightColours(false);
        window = std::make_unique<QuenlowTides>(
            Platform{std::unique_ptr<Clock>(clock), std::unique_ptr<Beeper>(beeper),
                     std::unique_ptr<ExitQuestion>(exitQuestion), std::move(desktop)});
        window->show();
    }

    static const QStringList& panels() {
        static const QStringList names = {"ClockFrame", "FootFrame", "TideFrame", "PredFrame",
                                          "UpdateFrame"};
        return names;
    }
    // The panels on view, by name.
    QStringList shownPanels() const {
        QStringList shown;
        for (const QString& name : panels()) {
            if (!find(name.toUtf8().constData())->isHidden()) {
                shown << name;
            }
        }
        return shown;
    }
    // The window the keyboard speaks to, as when the sailor clicks on it.
    void activate() const {
        window->activateWindow();
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), window.get());
    }
    static QString focused() {
        const QWidget* widget = QApplication::focusWidget();
        return widget == nullptr ? QString() : widget->objectName();
    }

    template <typename T = QWidget> T* find(const char* name) const {
        T* found = window->findChild<T*>(QString::fromUtf8(name));
        if (found == nullptr) {
            qFatal("no control %s", name);
        }
        return found;
    }
    // A panel slides out in the event loop: the window is worked on once it is over.
    bool settled() const {
        return QTest::qWaitFor([this] { return !window->sliding(); }, kSlideWaitMs);
    }
    // Slides in one frame, for tests that do not look at the slide and slide a great deal.
    void slideAtOnce() const {
        window->findChild<PanelSlide*>()->setStepPace(std::chrono::nanoseconds(0));
    }
    void click(const char* name) const {
        QTest::mouseClick(find(name), Qt::LeftButton);
        QVERIFY(settled());
    }
    void type(const char* name, const QString& text) const {
        auto* box = find<QLineEdit>(name);
        box->clear();
        QTest::keyClicks(box, text);
    }
    QString text(const char* name) const {
        if (auto* box = window->findChild<QLineEdit*>(QString::fromUtf8(name))) {
            return box->text();
        }
        return find<QLabel>(name)->text();
    }
    void tickAt(const char* time) const {
        clock->setTime(QString::fromUtf8(time));
        window->tick();
    }
    // A standard port's high and low water typed on the tide panel, the secondary port
    // answered No.
    void enterTide(const char* port, const char* hwTime, const char* hwHeight, const char* lwTime,
                   const char* lwHeight) const {
        click("SetHWLW");
        type("SPortName", QString::fromUtf8(port));
        type("PTimeHW", QString::fromUtf8(hwTime));
        type("PHeightHW", QString::fromUtf8(hwHeight));
        type("PTimeLW", QString::fromUtf8(lwTime));
        type("PHeightLW", QString::fromUtf8(lwHeight));
        QTest::mouseClick(find<QAbstractButton>("SecPortNo"), Qt::LeftButton);
    }
    // Standard port only: high water 1200 at 4.5 m, low water 1815 at 1.2 m.
    void enterDoverTide() const { enterTide("Dover", "1200", "4.5", "1815", "1.2"); }
};

} // namespace ebbrane
