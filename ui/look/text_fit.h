#pragma once

class QLabel;

namespace ebbrane {

// Sets a label's text a little smaller when it would not fit: a one-line label's width, or
// the lines of a longer one.
void fitText(QLabel* label);

} // namespace ebbrane
