#include "core_steps.h"
#include "session.h"

#include "core/alarm.h"
#include "core/arrival_watch.h"
#include "core/day_length.h"
#include "core/following_tides.h"
#include "core/numbers.h"
#include "core/passage_plan.h"
#include "core/port_curve.h"
#include "core/standard_ports.h"
#include "core/tide_curve.h"
#include "core/tide_entry.h"
#include "ui/main_window/typed_texts.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace ebbrane {
namespace fuzz {
namespace {

std::string clockText(int secs) {
    secs = FloorMod(secs, kSecsPerDay);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", secs / 3600, secs / 60 % 60, secs % 60);
    return text;
}

} // namespace

// The first number of a text, or none.
std::optional<int> leadingNumber(std::string_view text) {
    int value = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    return ec == std::errc{} ? std::optional(value) : std::nullopt;
}

namespace {

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        text.remove_prefix(start);
        const std::size_t end = std::min(text.find(' '), text.size());
        found.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return found;
}

// The days the predictor is asked about: any the computer's clock could show in a sailor's
// lifetime and well beyond, 1900 to 2100.
const std::int32_t kFirstDay =
    std::chrono::sys_days{std::chrono::year{1900} / 1 / 1}.time_since_epoch().count();
const std::int32_t kLastDay =
    std::chrono::sys_days{std::chrono::year{2100} / 12 / 31}.time_since_epoch().count();

// YYYY-MM-DD, a day the predictor serves.
std::optional<std::int32_t> dayOf(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto y = leadingNumber(text.substr(0, 4));
    const auto m = leadingNumber(text.substr(5, 2));
    const auto d = leadingNumber(text.substr(8, 2));
    if (!y || !m || !d || *m < 1 || *d < 1) {
        return std::nullopt;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{*y},
                                          std::chrono::month{static_cast<unsigned>(*m)},
                                          std::chrono::day{static_cast<unsigned>(*d)}};
    if (!ymd.ok()) {
        return std::nullopt;
    }
    const std::int32_t day = std::chrono::sys_days{ymd}.time_since_epoch().count();
    return day >= kFirstDay && day <= kLastDay ? std::optional(day) : std::nullopt;
}

std::string* entry(TideState& state, std::string_view name) {
    for (const TypedText& typed : kTypedTexts) {
        if (typed.name == name) {
            return &(state.*typed.field);
        }
    }
    return nullptr;
}

// A calculation on the tide panel, as the window runs it: the same pair worked out again keeps
// the tides typed after it.
RejectedEntry calculate(Session& s, RejectedEntry (*calc)(TideState&)) {
    TideState& state = s.state;
    AcceptedTide before = state.Tide;
    std::vector<FollowingTide> following;
    following.swap(before.following);
    RejectedEntry refused = calc(state);
    if (before.given && state.Tide == before) {
        state.Tide.following = std::move(following);
    }
    if (!refused && state.Tide.given) {
        s.acceptedOn = state.BoatDate;
    }
    return refused;
}

void acknowledge(Session& s, std::string_view line) {
    TideState& state = s.state;
    const bool raised = state.Report.raised;
    const bool taken = AcknowledgeAlarm(state);
    require(taken == raised, "an alarm raised can be acknowledged, and only then", line);
    if (!taken) {
        return;
    }
    require(!state.Report.sounding && state.Warning && state.Acknowledged.has_value(),
            "an acknowledged alarm is silent and still shown", line);
    // The alarm on show is the one the last tick raised.
    s.acknowledged =
        Acknowledged{.reason = state.Report.alarm,
                     .tide = state.Report.tide,
                     .etaGiven = s.seen.etaGiven,
                     .etaSecs = s.seen.etaSecs,
                     .draught = s.seen.draught,
                     .margin = state.Report.margin,
                     .depth = s.seen.depth,
                     .runSecs = runOf(s.seen.etaGiven, s.seen.etaSecs, s.seen.nowSecs)};
}

void tick(Session& s, std::string_view clock, std::string_view line) {
    TideState& state = s.state;
    CheckingCanvas canvas;
    Tick(state, clock, "13/12/2026", canvas, [] {});
    require(canvas.operations <= 2000, "a curve takes a bounded drawing", line);
    if (isClockOfDay(clock)) {
        require(state.EtaGiven ? isClockOfDay(state.Run) : state.Run.empty(),
                "the time to run is a clock time after a tick, and only for an ETA", line);
    }
    const bool estimated = state.Depth == DepthStatus::Estimated;
    require(state.DepthLeft.empty() != estimated, "a depth is shown only where estimated", line);
    require(!state.Warning || estimated || state.Depth == DepthStatus::NoTide,
            "no alarm for a depth nobody estimated", line);
    s.seen = {.etaGiven = state.EtaGiven,
              .etaSecs = state.EtaSecs,
              .nowSecs = state.NowSecs,
              .depth = state.EtaDepth,
              .draught = GivenDraught(state).value_or(0)};
    checkCurve(state.Curve, line);
    if (state.Curve.port && state.Curve.port.get() != s.checkedPort) {
        s.checkedPort = state.Curve.port.get();
        checkPredictedTides(*state.Curve.port, line);
    }
    checkNotesRefuseNothing(state, s.acceptedOn, line);
    checkAcknowledgement(s, line);
    require(state.Warning == !AlarmTitle(state).empty() &&
                state.Warning == !AlarmBody(state).empty(),
            "the \"!\" on show is told in words, and only then", line);
    require(state.Acknowledged.has_value() == !AcknowledgementText(state).empty(),
            "an acknowledged alarm says what sounds it again", line);
}

void typeNextTides(Session& s, std::vector<TypedTide> typed, std::string_view line) {
    std::size_t rows = typed.size();
    while (rows > 0 && typed[rows - 1].time.empty() && typed[rows - 1].height.empty()) {
        --rows;
    }
    const std::optional<FollowingRefusal> refused = AcceptFollowingTides(s.state, typed);
    if (s.state.Tide.given) {
        checkFollowing(s.state, refused, rows, line);
    }
}

void runStep(Session& s, std::string_view line) {
    TideState& state = s.state;
    const std::size_t space = line.find(' ');
    const std::string_view op = line.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);

    if (op == "set") {
        const std::size_t gap = rest.find(' ');
        if (std::string* field = entry(state, rest.substr(0, gap))) {
            *field =
                gap == std::string_view::npos ? std::string{} : std::string(rest.substr(gap + 1));
        }
    } else if (op == "eta") {
        state.ETA = rest;
        ChangeEta(state);
        require(state.EtaSecs >= 0 && state.EtaSecs <= 86340, "the ETA is a time of day", line);
        require(!state.EtaGiven || state.Run == state.ETA, "an accepted ETA is shown", line);
        require(state.EtaGiven || state.ETA.empty() || !state.EtaRefusal.empty() ||
                    EtaOnItsWay(state.ETA),
                "an ETA not taken says why, once it cannot become a time", line);
    } else if (op == "yes") {
        ChooseSecPortYes(state);
        require(state.WorkRange.empty(), "choosing a secondary port empties the range", line);
    } else if (op == "no" || op == "range") {
        const RejectedEntry rejected = calculate(s, op == "no" ? ChooseSecPortNo : CalcRange);
        const bool secondary = state.SecPort == SecPortChoice::Yes;
        // A negative standard range stops before any time is read.
        if (secondary || StrictNumber(state.WorkRange).value_or(0) >= 0) {
            checkTideEntry(state, rejected, secondary, line);
        }
    } else if (op == "diff") {
        checkTideEntry(state, calculate(s, CalcDiff), true, line);
    } else if (op == "margin") {
        ApplyMargin(state);
    } else if (op == "clock") {
        state.BoatClock = rest == "BST"   ? ClockChoice::BST
                          : rest == "DST" ? ClockChoice::DST
                                          : ClockChoice::UT;
    } else if (op == "foot") {
        state.YachtsmansFoot = rest == "0"     ? FootChoice::Foot0
                               : rest == "50"  ? FootChoice::Foot50
                               : rest == "100" ? FootChoice::Foot100
                                               : FootChoice::Foot30;
    } else if (op == "stage") {
        state.Stage = static_cast<Stage>(rest.empty() ? 0 : (rest[0] - '0') % 3);
    } else if (op == "date") {
        // The window keeps the date it has when the clock gives none it can read.
        if (rest.empty()) {
            state.BoatDate.reset();
        } else if (const auto day = dayOf(rest)) {
            state.BoatDate = *day;
        }
    } else if (op == "port" && !leadingNumber(rest)) {
        // A port by its name, as the seeds name it whatever the list's order.
        state.SPortName = rest;
    } else if (op == "port") {
        const std::vector<OfferedName>& names = offeredNames();
        const int n =
            std::abs(leadingNumber(rest).value_or(0) % (3 * static_cast<int>(names.size())));
        const OfferedName& offered = names[static_cast<std::size_t>(n) % names.size()];
        state.SPortName = typedAs(offered.name, n / static_cast<int>(names.size()));
        require(StandardPorts::Listed().find(state.SPortName) == offered.port,
                "a listed port's name, as sailors type it, finds the port", line);
    } else if (op == "table") {
        typeTable(s, words(rest));
    } else if (op == "follow") {
        // The table's next tides after the pair it typed, as many as asked.
        std::vector<TypedTide> typed;
        const int wanted = std::clamp(leadingNumber(rest).value_or(2), 0, 8);
        for (std::size_t i = s.tableNext;
             i < s.table.size() && typed.size() < static_cast<std::size_t>(wanted); ++i) {
            typed.push_back(printed(s.table[i], s.tableDate, 0, 0));
        }
        typeNextTides(s, std::move(typed), line);
    } else if (op == "next") {
        // Time and height in turn, row by row; "~" is an empty box.
        std::vector<TypedTide> typed;
        const std::vector<std::string_view> boxes = words(rest);
        for (std::size_t i = 0; i < boxes.size() && typed.size() < 8; i += 2) {
            const auto text = [](std::string_view box) {
                return box == "~" ? std::string{} : std::string(box);
            };
            typed.push_back({text(boxes[i]), i + 1 < boxes.size() ? text(boxes[i + 1]) : ""});
        }
        typeNextTides(s, std::move(typed), line);
    } else if (op == "ack") {
        acknowledge(s, line);
    } else if (op == "tick") {
        // "+secs": the clock moves on from the last tick, over midnight onto the next day.
        if (!rest.empty() && rest[0] == '+') {
            const int secs = std::clamp(leadingNumber(rest.substr(1)).value_or(1), 0, kSecsPerDay);
            const int now = s.clockSecs + secs;
            if (now >= kSecsPerDay && state.BoatDate && *state.BoatDate < kLastDay) {
                state.BoatDate = *state.BoatDate + 1;
            }
            s.clockSecs = FloorMod(now, kSecsPerDay);
            tick(s, clockText(s.clockSecs), line);
        } else {
            if (isClockOfDay(rest)) {
                s.clockSecs = leadingNumber(rest.substr(0, 2)).value_or(0) * 3600 +
                              leadingNumber(rest.substr(3, 2)).value_or(0) * 60 +
                              leadingNumber(rest.substr(6, 2)).value_or(0);
            }
            tick(s, rest, line);
        }
    } else if (op == "plan") {
        // "plan HHMM charted passage": a plan from that time by the boat's clock, at a charted
        // depth, for a passage of so many minutes, on a date a listed port has a prediction for.
        const std::size_t gap = rest.find(' ');
        const std::string_view rest2 =
            gap == std::string_view::npos ? std::string_view{} : rest.substr(gap + 1);
        const std::size_t gap2 = rest2.find(' ');
        // Any number read, however large, is a minute of the day: cast only once it is one.
        const double typedAt = LenientNumber(rest.substr(0, gap));
        const int at =
            std::isfinite(typedAt)
                ? static_cast<int>(std::fmod(std::fmod(std::trunc(typedAt), 1440) + 1440, 1440))
                : 0;
        const Reading charted = ReadChartedDepth(rest2.substr(0, gap2));
        const Reading passage = ReadPassageTime(
            gap2 == std::string_view::npos ? std::string_view{} : rest2.substr(gap2 + 1));
        const PlanMoment moment{20801, at, state.BoatClock};
        const PlanWater water{GivenDraught(state), state.FootMargin, charted.value.value_or(0)};
        const PassagePlan plan =
            MakePassagePlan(state.Tide, moment, water,
                            state.EtaGiven ? std::optional(state.EtaSecs / 60) : std::nullopt);
        require(plan.minutes >= kPlanMinutes && plan.minutes <= kLongestPlanMinutes,
                "a plan runs ten hours to a day", line);
        require(plan.metres.empty() != plan.curve.drawn &&
                    (plan.metres.empty() ||
                     plan.metres.size() == static_cast<std::size_t>(plan.minutes) + 1),
                "a plan has a height each minute of a tide", line);
        for (const PlanSpan& window : plan.windows) {
            require(window.first >= 0 && window.first <= window.last && window.last <= plan.minutes,
                    "a window lies within the plan", line);
        }
        for (const PlanSpan& departure :
             Departures(plan, static_cast<int>(passage.value.value_or(60)))) {
            require(departure.first >= 0 && departure.first <= departure.last,
                    "a departure leaves within the plan", line);
        }
        if (const StandardPort* port = StandardPorts::Listed().find(state.SPortName)) {
            const std::optional<int> minutes =
                passage.value ? std::optional(static_cast<int>(*passage.value)) : std::nullopt;
            require(DaysAhead(*port, moment, water, minutes, 2).size() == 2,
                    "each day ahead is listed", line);
        }
    } else if (op == "graph") {
        CheckingCanvas canvas;
        CalcGraph(state, rest, canvas);
        require(canvas.operations <= 2000, "a curve takes a bounded drawing", line);
    }
}

} // namespace
} // namespace fuzz

using fuzz::runStep;
using fuzz::Session;

void RunCoreSteps(std::string_view script) {
    Session session;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        runStep(session, script.substr(0, end));
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
    }
}

} // namespace ebbrane
