#include "ui/main_window/curve_readout.h"

#include "core/arrival_watch.h"
#include "core/clock_texts.h"
#include "core/tide_curve.h"

namespace ebbrane {

QString curveReadout(const TideState& state, int minute, const QString& enoughWater,
                     const QString& note) {
    if (!state.Curve.drawn) {
        return {};
    }
    const double height = CurveHeight(state.Curve, minute);
    QString text =
        QStringLiteral("%1 (boat's clock): %2 m")
            .arg(QString::fromStdString(HoursMinutesText(CurveBoatMins(state.Curve, minute))))
            .arg(height, 0, 'f', 2);
    if (const std::string rule = CurveRule(state.Curve); !rule.empty()) {
        text += QLatin1Char(' ') + QString::fromStdString(rule);
    }
    if (const std::optional<double> draught = GivenDraught(state);
        draught && !state.ChartedDepthUnreadable) {
        // Written as the depth box writes the depth at the ETA, so that the two agree there.
        text += QStringLiteral("\nbelow the keel: %1 m")
                    .arg(QString::fromStdString(FormatDepth(
                        DepthBelowKeel(static_cast<float>(height), *draught, state.ChartedDepth))));
        text += QLatin1Char('\n') + enoughWater;
    }
    if (!note.isEmpty()) {
        text += QLatin1Char('\n') + note;
    }
    return text;
}

} // namespace ebbrane
