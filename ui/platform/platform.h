#pragma once

#include "ui/platform/desktop.h"

#include <QDateTime>
#include <QString>

#include <memory>

class QWidget;

namespace ebbrane {

// The clock the window shows and counts down by: the local time of day. A tick reads it
// once and takes the time, the date and the wait for the next second all from that one
// reading, so that midnight never shows today's last second beside tomorrow's date.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // The date in the system's short date form.
    virtual QString dateText(QDate date) const;
    // How long from the reading until the clock's next second begins.
    virtual int msecsToNextSecond(const QDateTime& reading) const;
};

// HH:MM:SS, 24-hour.
QString timeText(const QDateTime& reading);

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
    // None tells the desktop nothing.
    std::unique_ptr<Desktop> desktop;

    static Platform system();
};

std::unique_ptr<Clock> systemClock();
// One short bell from the desktop's sound theme, or the display's own bell without a
// sound server.
std::unique_ptr<Beeper> systemBeeper();
std::unique_ptr<ExitQuestion> messageBoxExitQuestion();

} // namespace ebbrane
