#pragma once

namespace ebbrane {

// From the first night on, the application's style is the desktop's drawn through a night
// filter: the greys a style draws of its own, a box's caret and letters too small to reach the
// text red it turns to red itself, at night and only then; by day it draws as the style it
// holds. Once set it stays.
void useNightStyle();

} // namespace ebbrane
