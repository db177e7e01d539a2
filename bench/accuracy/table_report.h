#pragma once

// The typed-table check's figures over every listed port and on the official tables, printed
// as markdown tables with the goals they are held to.

#include "accuracy/listed_ports.h"
#include "accuracy/official.h"

#include <ostream>
#include <string>
#include <vector>

namespace accuracy {

// One row of a goals table; a goal missed is also kept, for MissedGoals.
void Goal(std::ostream& out, const std::string& goal, const std::string& measured, bool met);

// Every goal missed so far, as "goal: measured".
const std::vector<std::string>& MissedGoals();

void PrintListedPorts(std::ostream& out, std::vector<ListedPortNotes>& ports, int dayStep);

void PrintOfficial(std::ostream& out, std::vector<OfficialResult>& tables);

} // namespace accuracy
