#include "core_steps.h"

#include "core/arrival_watch.h"
#include "core/numbers.h"
#include "core/passage_plan.h"
#include "core/standard_ports.h"
#include "core/tide_curve.h"
#include "core/tide_entry.h"
#include "ui/main_window/typed_texts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ebbrane {
namespace {

void require(bool holds, const char* what, std::string_view context) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s (at \"%.*s\")\n", what, static_cast<int>(context.size()),
                     context.data());
        std::abort();
    }
}

// Counts what the curve asks of it and refuses any coordinate that is not a number.
class CheckingCanvas : public TraceCanvas {
  public:
    int height() const override { return 2772; }
    int width() const override { return 4932; }
    int left() const override { return 120; }
    void Clear() override { ++operations; }
    void DrawLine(double x1, double y1, double x2, double y2, Rgb) override {
        ++operations;
        require(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2),
                "line coordinates are finite", "");
    }
    void PrintAt(double x, double y, std::string_view text) override {
        ++operations;
        require(std::isfinite(x) && std::isfinite(y), "text coordinates are finite", text);
    }
    int operations = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// HHMM of a time of day, as a calculation writes it.
bool isTimeOfDay(std::string_view text) {
    return text.size() == 4 && isDigit(text[0]) && isDigit(text[1]) && isDigit(text[2]) &&
           isDigit(text[3]) && (text[0] - '0') * 10 + (text[1] - '0') < 24 && text[2] < '6';
}

// An accepted time entry: four digits (a point may stand for one), a difference with its
// minus after them.
bool isAcceptedTime(std::string_view text, bool mayBeNegative) {
    if (mayBeNegative && !text.empty() && text.back() == '-') {
        text.remove_suffix(1);
    }
    return text.size() == 4 && text.find_first_not_of("0123456789.") == std::string_view::npos;
}

// HH:MM:SS of a real clock.
bool isClockOfDay(std::string_view text) {
    return text.size() == 8 && text[2] == ':' && text[5] == ':' &&
           isTimeOfDay(std::string(text.substr(0, 2)) + std::string(text.substr(3, 2))) &&
           isDigit(text[6]) && isDigit(text[7]) && text[6] < '6';
}

std::string* entry(TideState& state, std::string_view name) {
    for (const TypedText& typed : kTypedTexts) {
        if (typed.name == name) {
            return &(state.*typed.field);
        }
    }
    return nullptr;
}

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

void runStep(TideState& state, std::string_view line) {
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
        const RejectedEntry rejected = op == "no" ? ChooseSecPortNo(state) : CalcRange(state);
        const bool secondary = state.SecPort == SecPortChoice::Yes;
        // A negative standard range stops before any time is read.
        if (secondary || StrictNumber(state.WorkRange).value_or(0) >= 0) {
            checkTideEntry(state, rejected, secondary, line);
        }
    } else if (op == "diff") {
        checkTideEntry(state, CalcDiff(state), true, line);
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
    } else if (op == "tick") {
        CheckingCanvas canvas;
        Tick(state, rest, "13/12/2026", canvas, [] {});
        require(canvas.operations <= 2000, "a curve takes a bounded drawing", line);
        if (isClockOfDay(rest)) {
            require(state.EtaGiven ? isClockOfDay(state.Run) : state.Run.empty(),
                    "the time to run is a clock time after a tick, and only for an ETA", line);
        }
        const bool estimated = state.Depth == DepthStatus::Estimated;
        require(state.DepthLeft.empty() != estimated, "a depth is shown only where estimated",
                line);
        require(!state.Warning || estimated || state.Depth == DepthStatus::NoTide,
                "no alarm for a depth nobody estimated", line);
    } else if (op == "plan") {
        // "plan HHMM charted passage": a plan from that time by the boat's clock, at a charted
        // depth, for a passage of so many minutes, on a date a listed port has a prediction for.
        const std::size_t gap = rest.find(' ');
        const std::string_view rest2 =
            gap == std::string_view::npos ? std::string_view{} : rest.substr(gap + 1);
        const std::size_t gap2 = rest2.find(' ');
        // Any number read, however large, is a minute of the day: cast only once it is one.
        const double typedAt = LenientNumber(rest.substr(0, gap));
        const int at = std::isfinite(typedAt)
                           ? static_cast<int>(std::fmod(std::fmod(std::trunc(typedAt), 1440) + 1440,
                                                        1440))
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

void RunCoreSteps(std::string_view script) {
    TideState state;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        runStep(state, script.substr(0, end));
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
    }
}

} // namespace ebbrane
