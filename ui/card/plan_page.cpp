/*
 * Paints the plan on one page from top to bottom through a single Writer, which keeps the place
 * reached, so the order of the calls is the order of the lines. The plan comes in already
 * reckoned; only the departures for the passage are worked out here. A value that is missing, such
 * as a draught or an ETA, either leaves its line out or puts the reason in its place. The note on
 * the method comes last and is measured up from the bottom of the page instead of following the
 * text.
 */
#include "ui/card/plan_page.h"

#include "core/arrival_watch.h"
#include "core/clock_texts.h"
#include "core/passage_plan.h"
#include "core/tide_curve.h"
#include "core/typed_tides.h"
#include "ui/card/card_page.h"
#include "ui/look/qt_text.h"

#include <QDate>
#include <QPageLayout>
#include <QPainter>

#include <cstdint>
#include <string>
#include <vector>

namespace ebbrane {
namespace {

// The count starts at 1 January 1970: 0 gives 01/01/1970, 31 gives 01/02/1970, and a negative
// count goes back before it.
QString planDate(std::int32_t days, const char* format = "ddd dd/MM/yyyy") {
    return QDate(1970, 1, 1).addDays(days).toString(QString::fromLatin1(format));
}

// A negative depth is ground that dries. Its sign is turned before it is written, so -1.5 goes to
// metres() as 1.5 behind words that say which way it is measured. Zero is written as a depth.
QString chartedText(double depth) {
    if (depth < 0) {
        return QStringLiteral("a drying height of %1 m").arg(metres(-depth));
    }
    return QStringLiteral("%1 m").arg(metres(depth));
}

} // namespace

void drawPlan(QPainter& painter, const QPageLayout& layout, const TideState& state,
              const PlanOnCard& onCard) {
    const QRectF content = contentRect(layout);
    Writer writer(painter, content);
    const QFont font = cardFont(9);
    const QFont bold = cardFont(9, true);
    const PassagePlan& plan = onCard.plan;
    writer.line(QStringLiteral("Passage plan: ") + portHeading(state), cardFont(16, true));
    writer.skip(2);
    writer.line(QStringLiteral("From %1 on %2 for %3 · times by the boat's clock, %4")
                    .arg(qt(HoursMinutesText(plan.moment.boatMins)), planDate(plan.moment.date),
                         qt(DurationText(plan.minutes)), qt(state.ShowTimeAs)),
                cardFont(10));
    writer.skip(4);
    writer.rule();
    writer.skip(6);
    // With no readable depth the number in plan.water is not shown at all. The draught and the
    // margin share its line and go with it.
    if (onCard.chartedDepthUnreadable) {
        writer.line(QStringLiteral("The charted depth typed cannot be read: no depth at the spot "
                                   "is reckoned"),
                    bold);
    } else {
        writer.line(QStringLiteral("Charted depth at the spot: %1; draught %2; margin %3 m")
                        .arg(chartedText(plan.water.chartedDepth),
                             plan.water.draught ? metres(*plan.water.draught) + QStringLiteral(" m")
                                                : QStringLiteral("none given"),
                             metres(plan.water.margin)),
                    font);
    }
    writer.line(QStringLiteral("Depth below the keel = charted depth + height of tide - draught"),
                font);
    if (const std::string rule = CurveRule(plan.curve); !rule.empty()) {
        writer.line(QStringLiteral("Heights %1 through the typed tides.").arg(qt(rule)), font);
    }
    // Both are optional and both are read below, so an ETA whose depth is not known gets no line.
    if (plan.eta && plan.etaDepth) {
        writer.line(QStringLiteral("At the ETA, %1: %2 m below the keel")
                        .arg(qt(PlanTimeText(plan, *plan.eta)), qt(FormatDepth(*plan.etaDepth))),
                    bold);
    }
    writer.skip(kLine / 2);
    writer.line(QStringLiteral("Enough water"), bold);
    // The order matters: an empty list of windows means too little water only when the depth could
    // be read and a draught was given, so those two reasons are ruled out first.
    if (onCard.chartedDepthUnreadable) {
        writer.line(QStringLiteral("Not reckoned: the charted depth cannot be read"), font, 10);
    } else if (!plan.water.draught) {
        writer.line(QStringLiteral("No draught given"), font, 10);
    } else if (plan.windows.empty()) {
        writer.line(
            QStringLiteral("Not enough water in the plan's %1").arg(qt(DurationText(plan.minutes))),
            font, 10);
    }
    for (const PlanSpan& window : plan.windows) {
        writer.line(qt(WindowText(plan, window)), font, 10);
    }
    // Without a draught there is no telling enough water from too little, so the whole section is
    // left out, heading included.
    if (onCard.passageMins && plan.water.draught) {
        writer.skip(kLine / 2);
        writer.line(QStringLiteral("Departures for a passage of %1")
                        .arg(qt(DurationText(*onCard.passageMins))),
                    bold);
        const std::vector<PlanSpan> departures = Departures(plan, *onCard.passageMins);
        if (departures.empty()) {
            writer.line(QStringLiteral("No departure arrives with enough water"), font, 10);
        }
        for (const PlanSpan& departure : departures) {
            writer.line(qt(DepartureText(plan, departure)), font, 10);
        }
    }
    if (!onCard.days.empty()) {
        writer.skip(kLine / 2);
        // The number is filled in first, so the two texts then go to %2 and %3. They are passed in
        // one call, so that a percent sign in the port's name is not taken for a place to fill.
        writer.line(QStringLiteral("The next %1 days at %2, %3")
                        .arg(onCard.days.size())
                        .arg(qt(onCard.port), QString::fromLatin1(kPredictedMark)),
                    bold);
        for (const PlanDay& day : onCard.days) {
            QStringList tides;
            for (const DayTide& tide : day.tides) {
                tides << QStringLiteral("%1 %2 %3 m")
                             .arg(tide.high ? QStringLiteral("HW") : QStringLiteral("LW"),
                                  qt(HoursMinutesText(tide.boatMins)), qt(tide.height));
            }
            writer.line(planDate(day.date, "ddd dd/MM") + QStringLiteral(": ") +
                            tides.join(QStringLiteral(", ")),
                        font, 10);
            QStringList windows;
            for (const PlanSpan& window : day.windows) {
                windows << qt(DayWindowText(window));
            }
            // The first reason that holds wins. Heights off the chart datum are told even without
            // a draught; a missing draught gives an empty text, since the section above has said
            // so already; only then does an empty list mean a day without enough water.
            const QString water =
                !day.heightsOnChartDatum ? QStringLiteral("no windows: heights not on the "
                                                          "tables' chart datum")
                : !plan.water.draught    ? QString()
                : windows.isEmpty()
                    ? QStringLiteral("not enough water all day")
                    : QStringLiteral("enough water ") + windows.join(QStringLiteral(", "));
            if (!water.isEmpty()) {
                writer.line(water, font, 30);
            }
            QStringList leave;
            for (const PlanSpan& departure : day.departures) {
                leave << qt(DayDepartureText(departure));
            }
            if (!leave.isEmpty()) {
                writer.line(leave.join(QStringLiteral(" · ")), font, 30);
            }
        }
    }
    // Two lines up from the bottom edge, so the rule and the note stand at the same height however
    // much was written above.
    writer.moveTo(content.bottom() - 2 * kLine);
    writer.rule();
    writer.line(method(plan.curve), cardFont(8));
}

} // namespace ebbrane
