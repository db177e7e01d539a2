#pragma once

#include "fake_platform.h"

#include "core/tide_curve.h"
#include "ui/widgets/trace_view.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace ebbrane {

// Dover, high water 1200 at 4.5 m, low water 1815 at 1.2 m, the curve from 10:00.
inline void predict(const Harness& h, const char* draught = "") {
    h.enterDoverTide();
    h.type("Draught", QString::fromUtf8(draught));
    h.click("Update");
    h.click("Predict");
    h.tickAt("10:00:00");
}

// What the curve's tooltip says with the pointer over a minute of it.
inline QString pointAt(TraceView* trace, int minute) {
    const QPoint at(qRound(CurveBarX(minute) / 15), trace->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, trace->mapToGlobal(at));
    QCoreApplication::sendEvent(trace, &help);
    return QToolTip::text();
}

} // namespace ebbrane
