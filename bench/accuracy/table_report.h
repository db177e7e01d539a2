#pragma once

// The typed-table check's figures over every listed port and on the official tables, printed
// as markdown tables with the goals they are held to.

#include "accuracy/listed_ports.h"
#include "accuracy/official.h"

#include <ostream>
#include <vector>

namespace accuracy {

void PrintListedPorts(std::ostream& out, std::vector<ListedPortNotes>& ports);

void PrintOfficial(std::ostream& out, std::vector<OfficialResult>& tables);

} // namespace accuracy
