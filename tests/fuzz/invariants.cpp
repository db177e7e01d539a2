// What must always hold after a step, and the break named when it does not.

#include "session.h"

#include "core/alarm.h"
#include "core/arrival_watch.h"
#include "core/day_length.h"
#include "core/numbers.h"
#include "core/tide_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace ebbrane::fuzz {

// Names the broken rule and the step on stderr, then aborts. Unlike assert it works in builds with
// NDEBUG too. The step is printed by its length, because a string_view need not end in a null
// character.
void require(bool holds, const char* what, std::string_view context) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s (at \"%.*s\")\n", what, static_cast<int>(context.size()),
                     context.data());
        std::abort();
    }
}

namespace {

// Compares directly, as std::isdigit is undefined for the negative char values that arbitrary
// bytes can give.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// HHMM of a time of day, as a calculation writes it.
bool isTimeOfDay(std::string_view text) {
    // The length comes first, so the indexes are valid. The hour is tested as a number below 24.
    // For the minutes a first digit below 6 is enough: "2359" passes, "2400" and "1260" do not.
    return text.size() == 4 && isDigit(text[0]) && isDigit(text[1]) && isDigit(text[2]) &&
           isDigit(text[3]) && (text[0] - '0') * 10 + (text[1] - '0') < 24 && text[2] < '6';
}

// An accepted time entry: four digits (a point may stand for one), a difference with its
// minus after them.
bool isAcceptedTime(std::string_view text, bool mayBeNegative) {
    // Only one minus is taken off, and only for a difference: "0015-" passes there but fails as a
    // standard-port time, being five characters long.
    if (mayBeNegative && !text.empty() && text.back() == '-') {
        text.remove_suffix(1);
    }
    return text.size() == 4 && text.find_first_not_of("0123456789.") == std::string_view::npos;
}

} // namespace

// HH:MM:SS of a real clock.
bool isClockOfDay(std::string_view text) {
    // Joins the hours and minutes to reuse the HHMM test. The length test must stay first, since
    // substr throws when it starts past the end. A leap second, "23:59:60", does not count.
    return text.size() == 8 && text[2] == ':' && text[5] == ':' &&
           isTimeOfDay(std::string(text.substr(0, 2)) + std::string(text.substr(3, 2))) &&
           isDigit(text[6]) && isDigit(text[7]) && text[6] < '6';
}

// Checks the boxes after a calculation that refused nothing. A refused one may leave any text in
// them, so it is passed over.
void checkTideEntry(const TideState& state, RejectedEntry rejected, bool secondary,
                    std::string_view step) {
    if (rejected) {
        return;
    }
    require(isAcceptedTime(state.PTimeHW, false) && isAcceptedTime(state.PTimeLW, false),
            "accepted standard-port times are four digits", step);
    if (secondary) {
        require(isAcceptedTime(state.DiffTimeHW, true) && isAcceptedTime(state.DiffTimeLW, true),
                "accepted differences are four digits and a sign", step);
        require(isTimeOfDay(state.SecPortTimeHW) && isTimeOfDay(state.SecPortTimeLW),
                "secondary-port times are times of day", step);
    }
}

// Seconds to the next time the clock shows the ETA, from 0 up to just under a day. At 23:50
// (85800) an ETA of 00:10 (600) differs by -85200, which wraps to 1200, twenty minutes.
std::optional<int> runOf(bool etaGiven, std::int32_t etaSecs, std::int32_t nowSecs) {
    if (!etaGiven) {
        return std::nullopt;
    }
    return FloorMod(etaSecs - nowSecs, kSecsPerDay);
}

// Every height of the ten hours a number within reach of the typed tides, and the curve
// through each of them.
void checkCurve(const TideCurve& curve, std::string_view step) {
    // Fewer than two tides have no range to set the limits by.
    if (!curve.drawn || curve.tides.size() < 2) {
        return;
    }
    const auto [low, high] = std::minmax_element(
        curve.tides.begin(), curve.tides.end(),
        [](const CurveTide& a, const CurveTide& b) { return a.metres < b.metres; });
    // With tides of 1.0 and 5.0 m the range is 4, so heights from -1.5 to 7.5 m pass. The half
    // metre leaves some room even when the tides are nearly level.
    const double range = high->metres - low->metres;
    const double bottom = low->metres - range / 2 - 0.5;
    const double top = high->metres + range / 2 + 0.5;
    for (int minute = 0; minute <= kCurveMinutes; ++minute) {
        const double metres = CurveHeight(curve, minute);
        // Tested before the limits, as a NaN would fail those as well and be reported as a height
        // out of range.
        require(std::isfinite(metres), "every height of the curve is a number", step);
        require(metres >= bottom && metres <= top,
                "every height of the curve lies within the typed tides' range widened by half "
                "of it and half a metre",
                step);
    }
    for (const CurveTide& tide : curve.tides) {
        // A tide before the curve's start or after its end still shapes it, but lies outside the
        // minutes checked here.
        const int minute = tide.mins - curve.startUTMins;
        if (minute >= 0 && minute <= kCurveMinutes) {
            require(std::abs(CurveHeight(curve, minute) - tide.metres) <= 0.01,
                    "the curve passes through each typed tide within 1 cm", step);
        }
    }
}

// The port's predicted tides around the typed ones, high and low in turn.
void checkPredictedTides(const PortCurve& curve, std::string_view step) {
    // Asks the listed port for its tides again, rather than relying on what the curve holds. A
    // curve whose port is not in the list, or with no typed tides, has nothing to compare.
    const StandardPorts& listed = StandardPorts::Listed();
    const StandardPort* port = listed.find(curve.port);
    if (port == nullptr || curve.typed.empty()) {
        return;
    }
    const auto [first, last] =
        std::minmax_element(curve.typed.begin(), curve.typed.end(),
                            [](const TableTide& a, const TableTide& b) { return a.mins < b.mins; });
    // The typed tides count their minutes from the midnight of the curve's date. The search runs
    // from two days (2880 minutes) before the first of them to two days after the last.
    const double midnight = curve.date * 1440.0;
    const std::vector<PredictedTide> predicted = listed.tideOf(*port).tidesBetween(
        midnight + first->mins - 2880, midnight + last->mins + 2880);
    for (std::size_t i = 0; i < predicted.size(); ++i) {
        const PredictedTide& p = predicted[i];
        require(p.firstTurn <= p.at && p.at <= p.lastTurn && p.lowestMetres <= p.metres &&
                    p.metres <= p.highestMetres,
                "a predicted tide's turns span its top", step);
        if (i > 0) {
            const PredictedTide& before = predicted[i - 1];
            require(before.high != p.high,
                    "the predicted high and low waters alternate, one of each kind between two "
                    "of the other",
                    step);
            // The second part is the stricter: whole spans of turns must not overlap, even where a
            // tide has several turns about its top.
            require(before.at < p.at && before.lastTurn < p.firstTurn,
                    "the predicted tides come in time order", step);
        }
    }
}

// A note is the program's remark on a typed tide, never a refusal of it: worked out again
// from the boxes it was accepted from, on the date it was accepted on, the tide is accepted
// and its range shown.
void checkNotesRefuseNothing(const TideState& state, std::optional<std::int32_t> acceptedOn,
                             std::string_view step) {
    const PortCurve* port = state.Curve.port.get();
    // A note equal to a default TableNote means no remark at that box, so a curve with none but
    // these needs no second calculation.
    if (port == nullptr ||
        std::ranges::all_of(port->notes, [](const TableNote& n) { return n == TableNote{}; })) {
        return;
    }
    require(state.Tide.given, "a note stands only on an accepted tide", step);
    // Worked on a copy, so that the check leaves the session's record as it was. The boxes are
    // filled from the accepted entries because the ones in the state may have been retyped since.
    TideState again = state;
    const TideEntries& entries = state.Tide.entries;
    again.SPortName = entries.portName;
    again.SecPortName = entries.secPortName;
    again.SecPort = entries.secPort;
    again.PTimeHW = entries.tide[0];
    again.PHeightHW = entries.tide[1];
    again.PTimeLW = entries.tide[2];
    again.PHeightLW = entries.tide[3];
    again.DiffTimeHW = entries.differences[0];
    again.DiffHeightHW = entries.differences[1];
    again.DiffTimeLW = entries.differences[2];
    again.DiffHeightLW = entries.differences[3];
    // Cleared so that the range is worked out from the boxes, with nothing carried over from the
    // first calculation.
    again.Worked.reset();
    again.BoatDate = acceptedOn;
    const RejectedEntry refused = CalcRange(again);
    require(!refused && again.Tide.given && !again.WorkRange.empty(),
            "a note is never a refusal: with a note at a box the range is still worked out", step);
}

// The acknowledged alarm stays silent and on show until one of its ways back, and then sounds.
void checkAcknowledgement(Session& s, std::string_view step) {
    // Works out for itself whether the alarm should have come back and compares that with the
    // program. While it should not, the record in the Session is kept for the next tick. Once it
    // should, the record is dropped and the alarm must sound like a new one.
    const TideState& state = s.state;
    const WatchReport& report = state.Report;
    if (s.acknowledged) {
        const Acknowledged& ack = *s.acknowledged;
        const std::optional<double> draught = GivenDraught(state);
        const std::optional<int> run = runOf(state.EtaGiven, state.EtaSecs, state.NowSecs);
        // Positive when the estimated depth is now less than when the alarm was acknowledged. A
        // deeper estimate never brings the alarm back by this way.
        const double worse = ack.depth - state.EtaDepth;
        const bool shallow = report.alarm == AlarmReason::ShallowAtEta;
        // Any one of these is enough. The last call counts only when crossed: an alarm
        // acknowledged with more than kLastCallSecs to run comes back once the run falls to that,
        // but one acknowledged later does not come back for it.
        bool back = !report.raised || report.alarm != ack.reason || state.Tide != ack.tide ||
                    state.EtaGiven != ack.etaGiven || state.EtaSecs != ack.etaSecs ||
                    draught.value_or(0) != ack.draught || state.FootMargin != ack.margin ||
                    (shallow && worse >= kWorseningMetres + 1e-4) ||
                    (run && ack.runSecs && *ack.runSecs > kLastCallSecs && *run <= kLastCallSecs);
        // A float's tenth of a metre either way is the program's to round.
        if (!back && shallow && worse > kWorseningMetres - 1e-4) {
            // Within 0.0001 m of the limit either answer is accepted: the program's own choice is
            // taken over, and the checks below then only ask that its parts agree.
            back = !state.Acknowledged.has_value();
        }
        if (!back) {
            require(state.Acknowledged.has_value() && !report.sounding && state.Warning,
                    "an acknowledged alarm is silent and still shown until one of its ways back",
                    step);
            return;
        }
        s.acknowledged.reset();
    }
    // Reached with no acknowledgement on record as well as after one has lapsed. With no alarm
    // raised, both sides are false and silence is right.
    require(!state.Acknowledged.has_value() && report.sounding == report.raised,
            "an alarm not acknowledged, or back by one of its ways, sounds", step);
}

// Checks the list left by AcceptFollowingTides against the typed rows. It needs an accepted pair,
// since the times and heights are compared from that pair onwards.
void checkFollowing(const TideState& state, const std::optional<FollowingRefusal>& refused,
                    std::size_t rows, std::string_view line) {
    const std::vector<FollowingTide>& following = state.Tide.following;
    // A refusal is for the whole list: no row is kept, not even those before the refused one.
    if (refused) {
        require(following.empty(), "refused next tides leave the pair alone", line);
        require(refused->row <= std::max(rows, kMostFollowingTides), "a refusal names a row typed",
                line);
        return;
    }
    require(following.size() == rows, "every next tide typed follows the pair", line);
    const TidePair pair = NeighbourPair(state.Tide.hwMins, state.Tide.hwHeight, state.Tide.lwMins,
                                        state.Tide.lwHeight);
    // The chain starts at the second tide of the pair, the one afterPairMins is counted from.
    CurveTide before = pair.second;
    for (const FollowingTide& next : following) {
        // Turns minutes after the pair into minutes after the tide before. Tides at 370 and 745
        // after the pair give gaps of 370 and 375.
        const int after = pair.second.mins + next.afterPairMins - before.mins;
        require(next.high != before.high, "the next tides run high and low in turn", line);
        // 3 to 9 hours, or as long as a listed port's own tide rises or falls on the date.
        require(IsPortTideDuration(state.SPortName, state.BoatDate, after),
                "each next tide comes as long after the one before as a tide at the port takes",
                line);
        require(next.high ? next.metres > before.metres : next.metres < before.metres,
                "a high water stands above the low waters beside it", line);
        // The accepted tide becomes the one the next is measured against, on the same count of
        // minutes as the pair.
        before = {pair.second.mins + next.afterPairMins, next.metres, next.high};
    }
}

} // namespace ebbrane::fuzz
