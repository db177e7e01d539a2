#pragma once

#include "core/trace_canvas.h"

#include <QColor>
#include <QImage>

class QWidget;

namespace ebbrane {

// The sixteen colours the windows are drawn in, by their usual names.
constexpr Rgb kBlack = 0x000000;
constexpr Rgb kWhite = 0xFFFFFF;
constexpr Rgb kRed = 0xFF0000;
constexpr Rgb kGrey = 0x808080;
constexpr Rgb kNavy = 0x000080;
constexpr Rgb kPurple = 0x800080;
constexpr Rgb kBlue = 0x0000FF;
constexpr Rgb kGreen = 0x008000;
constexpr Rgb kLime = 0x00FF00;

// What a colour is used for decides its colour at night.
enum class ColourRole {
    Text,       // words and figures, and the lines that must stand out
    Background, // what the words stand on
    Line,       // borders, separators and the curve's bars
};

// Night colours keep the eyes used to the dark in a cockpit: dim red on black, every text
// still readable. By day every colour is as given.
bool nightColours();
void setNightColours(bool night);

// A colour as it is shown now.
QColor shownColour(QColor day, ColourRole role);

// Shows a window and everything in it in the colours of the time of day: the day's colours
// are kept aside on the first night, and come back exactly. Fonts are never touched: a text
// keeps its face, weight and fitted size by night and by day.
void restyle(QWidget* window);

// The one widget that must stand out at night as its red stands out by day: the brightest
// thing on the screen, black on the whole red. By day it is as it was built.
void markAsAlarm(QWidget* widget);

// A picture as it is shown at night: its lightness in red alone on black, the lightest of its
// shapes bright enough to stand 3 : 1 against black but dimmer than any text.
QImage inNightColours(QImage picture);

} // namespace ebbrane
