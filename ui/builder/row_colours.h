#pragma once

#include "ui/builder/control_rows.h"

#include <QColor>

class QWidget;

namespace ebbrane {

// The colours of a window built from rows, by day and at night: one a window, made before its
// rows are built, living as long as the window.
class TableColours;
TableColours* tableColours(QWidget* owner);
// A control built from row takes the row's colours by day and the night's at night.
void addRowColours(TableColours* colours, QWidget* widget, const ControlRow& row);

// Marks a control built from a table as the one that must stand out at night as its red
// stands out by day: the brightest thing on the screen, black on the whole red. By day it
// stays as its row built it.
void markAsAlarm(QWidget* control);

QColor rgb(Rgb colour);

} // namespace ebbrane
