#include "ui/main_window/curve_readout.h"

#include "core/arrival_watch.h"
#include "core/clock_texts.h"
#include "core/numbers.h"
#include "core/tide_curve.h"
#include "ui/look/qt_text.h"

namespace ebbrane {

QString curveReadout(const TideState& state, int minute, const QString& enoughWater,
                     const QString& note) {
    if (!state.Curve.drawn) {
        return {};
    }
    const std::optional<double> draught =
        state.ChartedDepthUnreadable ? std::nullopt : GivenDraught(state);
    QString text =
        heightReadout(QString::fromStdString(HoursMinutesText(CurveBoatMins(state.Curve, minute))),
                      CurveHeight(state.Curve, minute), state.Curve, draught, state.ChartedDepth);
    if (draught) {
        text += QLatin1Char('\n') + enoughWater;
    }
    if (!note.isEmpty()) {
        text += QLatin1Char('\n') + note;
    }
    return text;
}

QString heightReadout(const QString& boatTime, double height, const TideCurve& curve,
                      std::optional<double> draught, double chartedDepth) {
    QString text = QStringLiteral("%1 (boat's clock): %2 m").arg(boatTime, qt(MetresText(height)));
    if (const std::string rule = CurveRule(curve); !rule.empty()) {
        text += QLatin1Char(' ') + QString::fromStdString(rule);
    }
    if (draught) {
        // Written as the depth box writes the depth at the ETA, so that the two agree there.
        text += QStringLiteral("\nbelow the keel: %1 m")
                    .arg(QString::fromStdString(FormatDepth(
                        DepthBelowKeel(static_cast<float>(height), *draught, chartedDepth))));
    }
    return text;
}

} // namespace ebbrane
