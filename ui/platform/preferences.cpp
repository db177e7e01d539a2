#include "ui/platform/preferences.h"

#include <QSettings>

namespace ebbrane::preferences {
namespace {

const QString kNightColours = QStringLiteral("view/nightColours");
const QString kKeelLine = QStringLiteral("view/keelLine");

} // namespace

bool nightColours() {
    return QSettings().value(kNightColours, false).toBool();
}

void setNightColours(bool night) {
    QSettings().setValue(kNightColours, night);
}

bool keelLine() {
    return QSettings().value(kKeelLine, false).toBool();
}

void setKeelLine(bool shown) {
    QSettings().setValue(kKeelLine, shown);
}

} // namespace ebbrane::preferences
