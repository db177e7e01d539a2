#pragma once

#include "core/secondary_port_table.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ebbrane {

// A secondary port's table as the sailor saved it: its boxes as typed.
struct SavedPort {
    QString name;
    TableTexts texts;
};

struct SavedPorts {
    // By name, as the list shows them.
    std::vector<SavedPort> ports;
    // "Port 'X' could not be read: …", one for each left out.
    QStringList unreadable;
};

// The sailor's own secondary ports, kept with the program's settings: a group for each port,
// named by the port's name with '%', '/' and '\' written as %25, %2F and %5C, so that no name
// makes a group within a group. The file is the sailor's, and may have been edited by hand:
// a port that cannot be read is told of and left alone, the others are read. Each change is
// written at once; what comes back is why it could not be, empty when it was.
namespace secondary_ports {
SavedPorts readAll();
QString save(const SavedPort& port);
QString remove(const QString& name);
QString rename(const QString& from, const QString& to);
} // namespace secondary_ports

} // namespace ebbrane
