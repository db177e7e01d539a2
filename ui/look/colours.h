#pragma once

#include "core/trace_canvas.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPalette>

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
    Shade,      // a stretch marked behind the lines: at night between the background and them
};

// Night colours keep the eyes used to the dark in a cockpit: dim red on black, every text
// still readable. By day every colour is as given.
//
// Day and night are the application's palette: by day the style's and the desktop's own, at
// night one derived from it in red alone. Every widget takes it as its palette changes, and
// whatever paints colours of its own asks its palette which of the two it stands in.
// Switching sets it, and the tooltips', and every window has taken it on return. From the
// first night on, the application's style is the desktop's drawn through a night filter: what
// a palette alone does not turn to red, the greys a style draws of its own, a box's caret and
// letters too small to reach the text red, it turns itself, at night and only then. Fonts are
// never touched: a text keeps its face, weight and fitted size by night and by day.
bool nightColours();
void setNightColours(bool night);

// Whether a palette is one of the night's: all red on black, as nothing by day is.
bool isNight(const QPalette& palette);

// A colour as it is shown by day or at night.
QColor shownColour(QColor day, ColourRole role, bool night);

// The palette of the one widget that must stand out at night as its red stands out by day:
// the brightest thing on the screen, black on the whole red.
QPalette nightAlarmPalette();

// A style's button icons, drawn in colours of their own, are put aside for the night and
// given back by day; the button's words say it alone.
void showNightLook(QWidget* control, bool night);

// A window built without a table, a question or a dialog of Qt's, takes its palette from the
// application; this puts its buttons' icons aside, once it is built, and keeps doing so as its
// palette turns between day and night. Windows built from tables hold no such buttons.
void restyle(QWidget* window);

// An icon from a picture that follows the time of day as it is drawn: by day as the picture
// is, at night in inNightColours. For pictures drawn where no style or effect reaches, the
// marks inside a box.
QIcon dayAndNightIcon(const QString& path);

// A picture as it is shown at night: its lightness in red alone on black, the lightest of its
// shapes bright enough to stand 3 : 1 against black but dimmer than any text.
QImage inNightColours(QImage picture);

} // namespace ebbrane
