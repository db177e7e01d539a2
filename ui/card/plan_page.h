#pragma once

#include "ui/card/passage_card.h"

class QPageLayout;
class QPainter;

namespace ebbrane {

// The passage plan on a page of its own: when, the water at the spot, the windows of water,
// the departures and a listed port's days ahead.
void drawPlan(QPainter& painter, const QPageLayout& layout, const TideState& state,
              const PlanOnCard& onCard);

} // namespace ebbrane
