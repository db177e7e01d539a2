#pragma once

#include "ui/layout.h"

#include <span>

namespace ebbrane {

// The main window's left-hand column, its five panels and everything on them.
std::span<const ControlRow> mainWindowRows();

// The controls that take the input focus, in the order the Tab key visits them.
std::span<const char* const> mainWindowTabOrder();

} // namespace ebbrane
