#pragma once

#include "ui/builder/control_rows.h"
#include "ui/look/qt_text.h"
#include "ui/look/text_fit.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <string>

namespace ebbrane {

// A display of the main window shows the state's text, fitted to its label.
inline void showText(QLabel* label, const std::string& text) {
    const QString shown = qt(text);
    if (label->text() != shown) {
        label->setText(shown);
        fitText(label);
    }
}

// A calculation's rewrite is not a new entry: it must not run the entry's change again.
inline void showText(QLineEdit* box, const std::string& text) {
    const QString shown = qt(text);
    if (box->text() != shown) {
        const QSignalBlocker quiet(box);
        box->setText(shown);
    }
}

} // namespace ebbrane
