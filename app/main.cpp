#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ebbrane"));
    QApplication::setApplicationVersion(QStringLiteral(EBBRANE_VERSION));

    ebbrane::QuenlowTides window;
    window.show();
    return QApplication::exec();
}
