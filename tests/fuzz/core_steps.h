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
//   date YYYY-MM-DD        the boat's date, any day from 1900 to 2100; empty for none
//   port <name>            a port's name typed into its box
//   port <n>               the n-th name the port's name box offers (its own or another
//                          name sailors type), as offered, in small letters, or run together
//                          with a point after it
//   table <k> [<mins> <cm> <%>]  the named port's predicted tides k and k+1 after the
//                          date's midnight typed as a table prints them, that late, that
//                          high, and their range stretched to that share
//   follow <n>             the table's next n tides after that pair, typed as Next tides
//   next <time> <height>…  Next tides typed row by row ("~" an empty box)
//   ack                    the crew acknowledges the alarm
//   tick <clock text>      the once-a-second watch
//   tick +<secs>           the same that much after the last, the date turning at midnight
//   graph <clock text>     the refresh picture
void RunCoreSteps(std::string_view script);

} // namespace ebbrane
