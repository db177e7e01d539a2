#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QHelpEvent;
class QKeyEvent;
class QWidget;

namespace ebbrane {

// How the sailor reads a tide curve a minute at a time, the same on every curve: the readout
// under the pointer as a tooltip, a cursor moved along the curve with the keys, and the
// readout at the cursor told to a screen reader as the curve's description.
class CurveReader {
  public:
    // curve: the widget read; place: where on it the readout of a minute pops up.
    CurveReader(QWidget* curve, std::function<QPoint(int minute)> place);

    // What the sailor reads at a minute of the curve. Empty where there is nothing to read.
    void setReadout(std::function<QString(int minute)> readout);
    QString readoutAt(int minute) const;

    std::optional<int> cursor() const { return cursor_; }
    // Left and Right move the cursor a minute, with Shift ten, and no further than the ends;
    // Home and End go to the ends (0 and last), and Escape puts the cursor away. Whether the
    // key was one of those: any other is left to the curve.
    bool readKey(const QKeyEvent& event, int last);
    // Moves the cursor, shows what it reads there, and has the curve painted again.
    void moveCursor(std::optional<int> minute);
    // Sets the cursor without a word: for a curve that moves under it, whose readout follows.
    void placeCursor(std::optional<int> minute);
    // The readout at the cursor, to a screen reader always; moved is a move of the cursor.
    void showReadout(bool moved);
    // The tooltip for the pointer over a minute of the curve, or over none. Whether there was
    // a readout to show.
    bool showPointed(const QHelpEvent& help, std::optional<int> minute);

  private:
    QWidget* curve_;
    std::function<QPoint(int)> place_;
    std::function<QString(int)> readout_;
    std::optional<int> cursor_;
};

} // namespace ebbrane
