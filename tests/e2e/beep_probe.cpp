// Sounds Ebbrane's alarm beep the given number of times, a second apart, and waits for the
// last to be played out.

#include "ui/platform.h"

#include <QApplication>

#include <chrono>
#include <thread>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int times = argc > 1 ? std::atoi(argv[1]) : 1;
    auto beeper = ebbrane::systemBeeper();
    for (int i = 0; i < times; ++i) {
        if (i > 0) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        beeper->beep();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    return 0;
}
