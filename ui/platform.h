#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace ebbrane {

// The clock the window shows and counts down by: the local time of day.
class Clock {
  public:
    virtual ~Clock() = default;
    // HH:MM:SS, 24-hour.
    virtual QString timeText() const = 0;
    // Today's date in the system's short date form.
    virtual QString dateText() const = 0;
    // How long until the clock's next second begins.
    virtual int msecsToNextSecond() const = 0;
};

class Beeper {
  public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

class ExitQuestion {
  public:
    virtual ~ExitQuestion() = default;
    // True when the sailor confirms that the program should end.
    virtual bool confirmed(QWidget* parent) = 0;
};

// What the main window needs from the desktop; the tests hand it their own.
struct Platform {
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Beeper> beeper;
    std::unique_ptr<ExitQuestion> exitQuestion;

    static Platform system();
};

std::unique_ptr<Clock> systemClock();
// One short bell from the desktop's sound theme, or the display's own bell without a
// sound server.
std::unique_ptr<Beeper> systemBeeper();
std::unique_ptr<ExitQuestion> messageBoxExitQuestion();

} // namespace ebbrane
