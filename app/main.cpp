#include "core/standard_ports.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <string>

namespace {

constexpr const char* kLicence =
    "Copyright 2026 The Ebbrane developers. Licence GPL-3.0-or-later: the GNU General Public\n"
    "License, version 3 or any later version <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
    "Ebbrane is free software: you may pass it on and change it. It comes with no warranty,\n"
    "to the extent permitted by law.";

// --help and --version answer on the terminal without a window; anything else it does not
// know is refused before a window is opened.
void readCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Estimates the tide for the next ten hours from a printed tide table, and "
                       "the water under the keel at the ETA."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and end."));
    parser.addOptions({help, version});
    const bool read = parser.parse(arguments);
    // No application runs yet to tell the parser the program's name.
    const QString usage = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                    QFileInfo(arguments.constFirst()).fileName());
    if (read && parser.isSet(help)) {
        std::fputs(qPrintable(usage), stdout);
        std::exit(0);
    }
    if (read && parser.isSet(version)) {
        // The licence, and the standard ports' release, or that they could not be read.
        const ebbrane::StandardPorts& ports = ebbrane::StandardPorts::Listed();
        std::string portsLine = ebbrane::UnreadPortsNote(ports);
        if (portsLine.empty()) {
            portsLine = "Standard ports from " + ports.release() + ".";
        }
        std::printf("Ebbrane %s\n%s\n%s\n%s\n", EBBRANE_VERSION, kLicence, portsLine.c_str(),
                    ebbrane::kStandardPortsCredit);
        std::exit(0);
    }
    if (read && parser.positionalArguments().isEmpty()) {
        return;
    }
    const QString error = read ? QStringLiteral("Unexpected argument '%1'.")
                                     .arg(parser.positionalArguments().constFirst())
                               : parser.errorText();
    std::fprintf(stderr, "%s\n%s", qPrintable(error), qPrintable(usage));
    std::exit(2);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication::setApplicationName(QStringLiteral("Ebbrane"));
    QApplication::setApplicationVersion(QStringLiteral(EBBRANE_VERSION));
    readCommandLine(argc, argv);

    QApplication app(argc, argv);
    QApplication::setOrganizationDomain(QStringLiteral("example.org"));
    // The desktop matches the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(EBBRANE_APP_ID));

    ebbrane::QuenlowTides window;
    window.show();
    return QApplication::exec();
}
