#pragma once

#include <QColor>

namespace ebbrane {

// The reds everything is drawn in at night, by the palette, the night style and the pictures.
//
// Red alone: at its brightest it stands 5.25 : 1 against black. The whole red is kept for the
// alarm; texts stand 4.7 : 1 just below it, pictures 3.7 : 1, and lines stay dark.
inline const QColor kNightAlarm(0xFF, 0x00, 0x00);
inline const QColor kNightText(0xF0, 0x00, 0x00);
inline const QColor kNightLine(0x80, 0x00, 0x00);
// Dimmer than the lines, and yet apart from the black: a stretch shaded behind them.
inline const QColor kNightShade(0x48, 0x00, 0x00);
inline const QColor kNightBackground(0x00, 0x00, 0x00);

} // namespace ebbrane
