#pragma once

namespace ebbrane {

// Tells a screen reader what Ebbrane's own widgets are: each picture button a button it can
// press, with the keys that press it, and each window a window. Once, before the first
// window is built.
void installAccessibleWidgets();

} // namespace ebbrane
