#pragma once

class QLabel;
class QString;

namespace ebbrane {

// Sets a label's text a little smaller when it would not fit: a one-line label's width, or
// the lines of a longer one.
void fitText(QLabel* label);

// A tooltip's text with each of its lines broken between words to a reading measure in the
// tooltips' face. Qt shows a plain tooltip a line a line however long, and breaks one only
// when it runs wider than the screen.
QString tooltipLines(const QString& text);

} // namespace ebbrane
