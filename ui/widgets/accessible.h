#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace ebbrane {

// Tells a screen reader what Ebbrane's own widgets are: each picture button a button it can
// press, with the keys that press it, and each window a window. Once, before the first
// window is built.
void installAccessibleWidgets();

// Tells a screen reader of the alarm that the "!" label WARNING gives: ALARM, the words it
// speaks, while the "!" stands for a depth reckoned from a tide, and nothing otherwise. Spoken
// once as the alarm begins, whatever panel is open.
void tellAlarm(QWidget* warning, const std::optional<QString>& alarm);

} // namespace ebbrane
