#pragma once

#include "ui/layout.h"

#include <cstdint>
#include <span>

namespace ebbrane {

// The main window's left-hand column, its five panels and everything on them.
std::span<const ControlRow> mainWindowRows();

// The controls that take the input focus, in the order the Tab key visits them.
std::span<const char* const> mainWindowTabOrder();

// Each panel, the picture button that opens it and the window width it asks for; the
// panel's own width is its frame's. The keyboard goes to its first entry as it opens (of a
// group of options, to the one chosen).
struct PanelRow {
    const char* button;
    const char* frame;
    std::int16_t windowWidth;
    const char* firstEntry;
};
std::span<const PanelRow> mainWindowPanels();

// What each picture button does, for its tooltip and for a screen reader: a picture alone
// tells it nothing. The keys press it without a mouse.
struct PictureHelp {
    const char* name;
    const char* tip;
    const char* keys;
};
std::span<const PictureHelp> mainWindowPictureHelp();

// What a screen reader says of each box and option: the words of the labels a sighted
// sailor reads beside it.
struct SpokenName {
    const char* name;
    const char* spoken;
};
std::span<const SpokenName> mainWindowSpokenNames();

} // namespace ebbrane
