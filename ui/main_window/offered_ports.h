#pragma once

class QCompleter;
class QLineEdit;

namespace ebbrane {

class StandardPorts;

// Offers the standard ports whose tide Ebbrane knows at the port's name box as the name is
// typed, by each of their names, and returns the list; any other name serves as well. Where
// the list could not be read, there is none to offer: the box is noted with why, the note
// shown under it as a name is typed, and nothing is returned.
QCompleter* offerStandardPorts(QLineEdit* box, const StandardPorts& ports);

} // namespace ebbrane
