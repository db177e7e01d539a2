#include "ui/fonts.h"

#include <QStringList>

namespace ebbrane {

QFont makeFont(const FontSpec& spec) {
    QFont font;
    switch (spec.face) {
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
    font.setPointSizeF(spec.points);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace ebbrane
