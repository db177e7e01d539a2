#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ebbrane"));
    QApplication::setApplicationVersion(QStringLiteral(EBBRANE_VERSION));
    QApplication::setOrganizationDomain(QStringLiteral("example.org"));
    // The desktop matches the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(EBBRANE_APP_ID));

    ebbrane::QuenlowTides window;
    window.show();
    return QApplication::exec();
}
