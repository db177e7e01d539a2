#include "ui/look/fonts.h"

#include <QStringList>

namespace ebbrane {

QFont makeFont(const FontSpec& look) {
    QFont font;
    switch (look.face) {
    case Face::Arial:
        font.setFamilies(QStringList{"Liberation Sans", "Arial", "Helvetica"});
        break;
    case Face::ErasBold:
        font.setFamilies(QStringList{"URW Gothic", "Liberation Sans"});
        break;
    case Face::SmallFonts:
        font.setFamilies(QStringList{"Nimbus Sans Narrow", "Liberation Sans"});
        break;
    }
    font.setPointSizeF(look.points);
    font.setBold(look.bold);
    font.setItalic(look.italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace ebbrane
