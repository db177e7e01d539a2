#include "ui/platform/platform.h"

#include "ui/look/colours.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QMessageBox>

namespace ebbrane {
namespace {

class SystemClock : public Clock {
  public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class MessageBoxExitQuestion : public ExitQuestion {
  public:
    bool confirmed(QWidget* parent) override {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quenlow Software"),
                        QStringLiteral("Do you really want to leave Ebbrane?"),
                        QMessageBox::Ok | QMessageBox::Cancel, parent);
        box.setObjectName(QStringLiteral("ExitQuestion"));
        restyle(&box); // at night, the question in night colours too
        return box.exec() == QMessageBox::Ok;
    }
};

} // namespace

QString Clock::dateText(QDate date) const {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

int Clock::msecsToNextSecond(const QDateTime& reading) const {
    return 1000 - reading.time().msec();
}

QString timeText(const QDateTime& reading) {
    return reading.time().toString(QStringLiteral("HH:mm:ss"));
}

std::unique_ptr<Clock> systemClock() {
    return std::make_unique<SystemClock>();
}
std::unique_ptr<ExitQuestion> messageBoxExitQuestion() {
    return std::make_unique<MessageBoxExitQuestion>();
}

Platform Platform::system() {
    return {systemClock(), systemBeeper(), messageBoxExitQuestion(), sessionBusDesktop()};
}

} // namespace ebbrane
