#pragma once

#include "core/passage_plan.h"
#include "ui/widgets/plan_curve_view.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace ebbrane {

// The minute of the plan a moment by the boat's clock falls on (its date in days after
// 1970-01-01 and minutes after its midnight); none outside the plan.
std::optional<int> planMinuteOf(const PassagePlan& plan, std::int32_t date, int boatMins);

// What the plan's large curve shows, from the plan's own figures: the heights each minute, the
// typed tides within it with their times and heights, the ETA, now when it falls within the
// plan, the keel line and the windows of water.
PlanCurvePicture planCurvePicture(const PassagePlan& plan, std::optional<int> now);

// What the sailor reads at a minute of the plan, as the small curve reads: "00:30 next day
// (boat's clock): 4.50 m", the depth below the keel with a draught, the curve's rule.
QString planReadout(const PassagePlan& plan, int minute);

} // namespace ebbrane
