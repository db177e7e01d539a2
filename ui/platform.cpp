/*
 * Backs the clock and the exit question with the system's local time and a modal message box, and
 * bundles new ones with a beeper into a Platform that owns all three.
 */
#include "ui/platform.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QMessageBox>


namespace ebbrane {
namespace {

class SystemClock : public Clock {
  public:
    QString timeText() const override {
        return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    }
    QString dateText() const override {
        return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    }
    // Runs from 1 to 1000 and is never 0: at 250 ms past a second it gives 750, exactly on a
    // second 1000.
    int msecsToNextSecond() const override { return 1000 - QTime::currentTime().msec(); }
};

class MessageBoxExitQuestion : public ExitQuestion {
  public:
    bool confirmed(QWidget* parent) override {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quenlow Software"),
                        QStringLiteral("Do you really want to leave Ebbrane?"),
                        QMessageBox::Ok | QMessageBox::Cancel, parent);
        box.setObjectName(QStringLiteral("ExitQuestion"));
        // Blocks in an event loop of its own until answered; Escape or closing the box counts as
        // Cancel.
        return box.exec() == QMessageBox::Ok;
    }
};

} // namespace

std::unique_ptr<Clock> systemClock() {
    return std::make_unique<SystemClock>();
}
std::unique_ptr<ExitQuestion> messageBoxExitQuestion() {
    return std::make_unique<MessageBoxExitQuestion>();
}

Platform Platform::system() {
    return {systemClock(), systemBeeper(), messageBoxExitQuestion()};
}

} // namespace ebbrane
