#include "ui/widgets/curve_reader.h"

#include "ui/look/text_fit.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace ebbrane {
namespace {

// Ten minutes at a time with Shift held.
constexpr int kCursorStride = 10;

} // namespace

CurveReader::CurveReader(QWidget* curve, std::function<QPoint(int)> place)
    : curve_(curve), place_(std::move(place)) {}

void CurveReader::setReadout(std::function<QString(int)> readout) {
    readout_ = std::move(readout);
}

QString CurveReader::readoutAt(int minute) const {
    return readout_ ? readout_(minute) : QString();
}

bool CurveReader::readKey(const QKeyEvent& event, int last) {
    const int stride = event.modifiers() & Qt::ShiftModifier ? kCursorStride : 1;
    const int at = cursor_.value_or(0);
    switch (event.key()) {
    case Qt::Key_Left:
        moveCursor(std::max(0, at - stride));
        return true;
    case Qt::Key_Right:
        moveCursor(cursor_ ? std::min(last, at + stride) : 0);
        return true;
    case Qt::Key_Home:
        moveCursor(0);
        return true;
    case Qt::Key_End:
        moveCursor(last);
        return true;
    case Qt::Key_Escape:
        moveCursor(std::nullopt);
        return true;
    default:
        return false;
    }
}

void CurveReader::moveCursor(std::optional<int> minute) {
    placeCursor(minute);
    showReadout(true);
}

void CurveReader::placeCursor(std::optional<int> minute) {
    cursor_ = minute;
    curve_->update();
}

void CurveReader::showReadout(bool moved) {
    const QString text = cursor_ ? readoutAt(*cursor_) : QString();
    // A readout pops up as the cursor is moved, and for a new curve only while the keyboard or
    // the pointer is on it: a new curve each minute must not bring it up over whatever the
    // sailor is looking at.
    if (moved || curve_->hasFocus() || curve_->underMouse()) {
        if (cursor_ && !text.isEmpty()) {
            QToolTip::showText(curve_->mapToGlobal(place_(*cursor_)), tooltipLines(text), curve_);
        } else {
            QToolTip::hideText();
        }
    }
    if (curve_->accessibleDescription() != text) {
        // A screen reader reads the readout as the curve's description.
        curve_->setAccessibleDescription(text);
    }
}

bool CurveReader::showPointed(const QHelpEvent& help, std::optional<int> minute) {
    const QString text = minute ? readoutAt(*minute) : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(help.globalPos(), tooltipLines(text), curve_);
    return true;
}

} // namespace ebbrane
