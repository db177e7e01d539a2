#pragma once

#include "core/passage_plan.h"
#include "core/tide_curve.h"
#include "core/tide_state.h"

#include <QDateTime>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPageLayout;
class QPagedPaintDevice;

namespace ebbrane {

// A passage plan as the card prints it, on a page of its own: the plan, its passage time, and
// a listed port's days ahead at the port named.
struct PlanOnCard {
    PassagePlan plan;
    std::optional<int> passageMins;
    std::string port;
    std::vector<PlanDay> days;
    // The plan's charted depth cannot be read: no water at the spot is reckoned.
    bool chartedDepthUnreadable = false;
};

// What the card shows that the tide's state does not hold.
struct CardFacts {
    // When the card was made, by the boat's clock.
    QDateTime madeAt;
    // The date as the window shows it.
    QString dateText;
    // The curve's overlays, printed as they are shown on screen.
    bool keelLineShown = false;
    // The passage plan on show, printed after the card's first page.
    std::shared_ptr<const PlanOnCard> plan;
};

// Why no passage card can be made of this state, in words for the sailor; empty when one can.
// A card is only made of a tide the calculator accepted from the entries as they stand, with
// the curve and every readout reckoned from it: never of a tide typed over since, nor of a
// readout a tick has yet to bring up to date.
QString passageCardRefusal(const TideState& state);
bool canMakePassageCard(const TideState& state);

// Draws the passage card on one page of the device, in the page size its layout gives: the
// port and the boat's clock, the tide as entered and worked out, the curve for the next ten
// hours, the heights every half hour, and the depth at the ETA; and on a second page the
// passage plan on show, if any. All of it is drawn as text and lines, never as a picture. False
// when the device cannot be painted on (a printer that fails) or no card can be made of the state;
// nothing is drawn then.
bool drawPassageCard(const TideState& state, const CardFacts& facts, QPagedPaintDevice& device);

// The curve's canvas on the card, in twips across: the ten hours of bars, and room after the
// last for the label of an hour line that falls there.
constexpr int kCardCurveTwips = static_cast<int>(CurveBarX(kCurveMinutes)) + 160;

// Where the curve's frame stands on a page of this layout, in points from the top-left corner
// of the whole page: its top is the curve's high water, its bottom zero metres, and the bar of
// a minute of the curve stands CurveBarX(minute) / kCardCurveTwips of the way across, as it
// stands on screen.
QRectF passageCardCurveRect(const QPageLayout& layout);

// The file the card is offered to be saved as: "<port> <date>.pdf", the port's name made into
// a plain file name (no folder, no hidden file) and the date as yyyy-MM-dd.
QString passageCardFileName(const TideState& state, const CardFacts& facts);

} // namespace ebbrane
