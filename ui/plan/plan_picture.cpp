/*
 * Turns a worked-out plan into the picture the large curve draws and the text read off it. Both
 * count in minutes from the plan's start, which planMinuteOf reaches from a date and a time of
 * day. A plan without heights gives no minute, a picture with only its start, and an empty
 * readout.
 */
#include "ui/plan/plan_picture.h"

#include "core/arrival_watch.h"
#include "core/clock_texts.h"
#include "core/day_length.h"
#include "core/numbers.h"
#include "core/tide_curve.h"
#include "ui/look/qt_text.h"
#include "ui/main_window/curve_readout.h"

namespace ebbrane {

std::optional<int> planMinuteOf(const PassagePlan& plan, std::int32_t date, int boatMins) {
    // For a plan starting at 23:00 on day 100, 00:30 on day 101 is 1440 + 30 - 1380 = minute 90.
    const int minute = (date - plan.moment.date) * kMinsPerDay + boatMins - plan.moment.boatMins;
    if (plan.metres.empty() || minute < 0 || minute > plan.minutes) {
        return std::nullopt;
    }
    return minute;
}

PlanCurvePicture planCurvePicture(const PassagePlan& plan, std::optional<int> now) {
    PlanCurvePicture picture;
    picture.startBoatMins = plan.moment.boatMins;
    picture.metres = plan.metres;
    if (plan.metres.empty()) {
        return picture;
    }
    for (const CurveTide& tide : plan.curve.tides) {
        // The difference of two UT times is the plan's minute; only the label is turned into the
        // boat's time.
        const int minute = tide.mins - plan.curve.startUTMins;
        if (minute < 0 || minute > plan.minutes) {
            continue;
        }
        picture.tides.push_back({minute, tide.metres, tide.high,
                                 QStringLiteral("%1  %2 m")
                                     .arg(qt(HoursMinutesText(PlanBoatMins(plan, minute))),
                                          qt(DecimalText(tide.metres)))});
    }
    picture.eta = plan.eta;
    picture.now = now;
    picture.keelLineMetres = plan.keelHeight;
    for (const PlanSpan& window : plan.windows) {
        picture.enoughWater.push_back({window.first, window.last});
    }
    return picture;
}

QString planReadout(const PassagePlan& plan, int minute) {
    // The last minute counts as inside, so metres must hold plan.minutes + 1 heights.
    if (plan.metres.empty() || minute < 0 || minute > plan.minutes) {
        return {};
    }
    return heightReadout(qt(PlanTimeText(plan, minute)),
                         plan.metres[static_cast<std::size_t>(minute)], plan.curve,
                         plan.water.draught, plan.water.chartedDepth);
}

} // namespace ebbrane
