#pragma once

namespace ebbrane {

// What the sailor chose to see, remembered between runs. Nothing of the tide is kept: the
// next passage starts from the next tide table. (The secondary ports the sailor saves are
// kept apart, by the secondary ports' own store.)
namespace preferences {
bool nightColours();
void setNightColours(bool night);
bool keelLine();
void setKeelLine(bool shown);
} // namespace preferences

} // namespace ebbrane
