#pragma once

class QLineEdit;
class QString;

namespace ebbrane {

// Marks a box whose entry the program could not read: a warning sign inside the box, and the
// message, which says what was typed and what is expected, in a balloon at the box, as its
// tooltip and as its accessible description. An empty message takes the mark away.
void markEntry(QLineEdit* box, const QString& message);

// Shows the message of a marked box again in a balloon at the box.
void showEntryMark(QLineEdit* box);

// The message a box is marked with; empty when it is not.
QString entryMark(const QLineEdit* box);

// Notes a box whose entry was read but looks amiss: a small flag in the box's top right
// corner, clear of what is typed, and the note in a balloon at the box as it first appears,
// as its tooltip and accessible description while no refusal stands there. An empty note
// takes it away.
void noteEntry(QLineEdit* box, const QString& note);

// The note at a box; empty when there is none.
QString entryNote(const QLineEdit* box);

// Says where a box's entry came from, when not from the sailor's table ("From Dover's harmonic
// prediction for ..."): its tooltip and accessible description while no refusal or note
// stands there. An empty text takes it away.
void sourceEntry(QLineEdit* box, const QString& source);

// Where the box's entry came from, as sourceEntry said; empty when typed.
QString entrySource(const QLineEdit* box);

} // namespace ebbrane
