#pragma once

#include <string_view>

namespace ebbrane {

// Runs a script of steps on one tide record, as a sailor at the window might, and aborts
// when something that must always hold does not. One step a line:
//
//   set <entry> <text>     put text into an entry (PTimeHW, Draught, ...)
//   eta <text>             type the ETA
//   yes | no               the secondary-port choice
//   range | diff           the calculator pictures
//   margin                 open the arrival panel
//   clock UT|BST|DST       the boat's clock
//   foot 0|30|50|100       the yachtsman's foot
//   stage <0-2>            how far the panels have been opened
//   tick <clock text>      the once-a-second watch
//   graph <clock text>     the refresh picture
void RunCoreSteps(std::string_view script);

} // namespace ebbrane
