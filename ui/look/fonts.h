#pragma once

#include <QFont>

namespace ebbrane {

// The faces the windows were drawn in, and the installed faces that stand in for them.
enum class Face {
    Arial,      // Liberation Sans: the same widths, so texts break where they were meant to
    ErasBold,   // URW Gothic: a round, open display face for the titles
    SmallFonts, // Nimbus Sans Narrow: legible at six points
};

struct FontSpec {
    Face face = Face::Arial;
    double points = 10.2;
    bool bold = true;
    bool italic = false;
};

QFont makeFont(const FontSpec& look);

} // namespace ebbrane
