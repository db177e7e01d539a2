#include "core_steps.h"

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

std::string clockText(int secs) {
    secs = FloorMod(secs, kSecsPerDay);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", secs / 3600, secs / 60 % 60, secs % 60);
    return text;
}

// The first number of a text, or none.
std::optional<int> leadingNumber(std::string_view text) {
    int value = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    return ec == std::errc{} ? std::optional(value) : std::nullopt;
}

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

// Every name the port's name box offers, over all the listed ports, in the list's order.
struct OfferedName {
    std::string name;
    const StandardPort* port;
};
const std::vector<OfferedName>& offeredNames() {
    static const std::vector<OfferedName> names = [] {
        std::vector<OfferedName> all;
        for (const StandardPort& port : StandardPorts::Listed().ports()) {
            for (std::string& name : port.offeredNames()) {
                all.push_back({std::move(name), &port});
            }
        }
        return all;
    }();
    return names;
}

// A name as a sailor may type it: as offered, in small letters, or without its blanks and
// with a point after it.
std::string typedAs(const std::string& name, int way) {
    std::string typed;
    for (const char c : name) {
        if (way == 1) {
            typed += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else if (way != 2 || c != ' ') {
            typed += c;
        }
    }
    return way == 2 ? typed + "." : typed;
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

// The alarm as the crew acknowledged it, kept apart from the program's own record: what was
// on show at the last tick before the acknowledgement.
struct Acknowledged {
    AlarmReason reason = AlarmReason::None;
    AcceptedTide tide;
    bool etaGiven = false;
    std::int32_t etaSecs = 0;
    double draught = 0;
    float margin = 0;
    float depth = 0;
    std::optional<int> runSecs;
};

// What the last tick reckoned from, beside the report.
struct TickSeen {
    bool etaGiven = false;
    std::int32_t etaSecs = 0;
    std::int32_t nowSecs = 0;
    float depth = 0;
    double draught = 0;
};

std::optional<int> runOf(bool etaGiven, std::int32_t etaSecs, std::int32_t nowSecs) {
    if (!etaGiven) {
        return std::nullopt;
    }
    return FloorMod(etaSecs - nowSecs, kSecsPerDay);
}

// One sailor's session: the record and what the steps remember of it.
struct Session {
    TideState state;
    int clockSecs = 10 * 3600;
    TickSeen seen;
    std::optional<Acknowledged> acknowledged;
    // The port curve whose predicted tides were last checked.
    const PortCurve* checkedPort = nullptr;
    // The predicted tides a `table` step typed from, for the `follow` step.
    std::vector<PredictedTide> table;
    std::size_t tableNext = 0;
    std::int32_t tableDate = 0;
    // The boat's date the tide on show was accepted on: at a listed port how long its tides
    // may take depends on it.
    std::optional<std::int32_t> acceptedOn;
};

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

// Every height of the ten hours a number within reach of the typed tides, and the curve
// through each of them.
void checkCurve(const TideCurve& curve, std::string_view step) {
    if (!curve.drawn || curve.tides.size() < 2) {
        return;
    }
    const auto [low, high] = std::minmax_element(
        curve.tides.begin(), curve.tides.end(),
        [](const CurveTide& a, const CurveTide& b) { return a.metres < b.metres; });
    const double range = high->metres - low->metres;
    const double bottom = low->metres - range / 2 - 0.5;
    const double top = high->metres + range / 2 + 0.5;
    for (int minute = 0; minute <= kCurveMinutes; ++minute) {
        const double metres = CurveHeight(curve, minute);
        require(std::isfinite(metres), "every height of the curve is a number", step);
        require(metres >= bottom && metres <= top,
                "every height of the curve lies within the typed tides' range widened by half "
                "of it and half a metre",
                step);
    }
    for (const CurveTide& tide : curve.tides) {
        const int minute = tide.mins - curve.startUTMins;
        if (minute >= 0 && minute <= kCurveMinutes) {
            require(std::abs(CurveHeight(curve, minute) - tide.metres) <= 0.01,
                    "the curve passes through each typed tide within 1 cm", step);
        }
    }
}

// The port's predicted tides around the typed ones, high and low in turn.
void checkPredictedTides(const PortCurve& curve, std::string_view step) {
    const StandardPorts& listed = StandardPorts::Listed();
    const StandardPort* port = listed.find(curve.port);
    if (port == nullptr || curve.typed.empty()) {
        return;
    }
    const auto [first, last] =
        std::minmax_element(curve.typed.begin(), curve.typed.end(),
                            [](const TableTide& a, const TableTide& b) { return a.mins < b.mins; });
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
    if (port == nullptr ||
        std::ranges::all_of(port->notes, [](const TableNote& n) { return n == TableNote{}; })) {
        return;
    }
    require(state.Tide.given, "a note stands only on an accepted tide", step);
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
    again.Worked.reset();
    again.BoatDate = acceptedOn;
    const RejectedEntry refused = CalcRange(again);
    require(!refused && again.Tide.given && !again.WorkRange.empty(),
            "a note is never a refusal: with a note at a box the range is still worked out", step);
}

// The acknowledged alarm stays silent and on show until one of its ways back, and then sounds.
void checkAcknowledgement(Session& s, std::string_view step) {
    const TideState& state = s.state;
    const WatchReport& report = state.Report;
    if (s.acknowledged) {
        const Acknowledged& ack = *s.acknowledged;
        const std::optional<double> draught = GivenDraught(state);
        const std::optional<int> run = runOf(state.EtaGiven, state.EtaSecs, state.NowSecs);
        const double worse = ack.depth - state.EtaDepth;
        const bool shallow = report.alarm == AlarmReason::ShallowAtEta;
        bool back = !report.raised || report.alarm != ack.reason || state.Tide != ack.tide ||
                    state.EtaGiven != ack.etaGiven || state.EtaSecs != ack.etaSecs ||
                    draught.value_or(0) != ack.draught || state.FootMargin != ack.margin ||
                    (shallow && worse >= kWorseningMetres + 1e-4) ||
                    (run && ack.runSecs && *ack.runSecs > kLastCallSecs && *run <= kLastCallSecs);
        // A float's tenth of a metre either way is the program's to round.
        if (!back && shallow && worse > kWorseningMetres - 1e-4) {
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
    require(!state.Acknowledged.has_value() && report.sounding == report.raised,
            "an alarm not acknowledged, or back by one of its ways, sounds", step);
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

// The named port's predicted tides from the boat's date's midnight, for two days.
std::vector<PredictedTide> predictedTides(const TideState& state) {
    const StandardPorts& listed = StandardPorts::Listed();
    const StandardPort* port = listed.find(state.SPortName);
    if (port == nullptr || !state.BoatDate) {
        return {};
    }
    const double midnight = *state.BoatDate * 1440.0;
    return listed.tideOf(*port).tidesBetween(midnight, midnight + 2880);
}

// A predicted tide as a table prints it, `late` minutes and `raised` centimetres out.
TypedTide printed(const PredictedTide& tide, std::int32_t date, int late, int raised) {
    const int mins = static_cast<int>(std::lround(tide.at - date * 1440.0)) + late;
    const int day = FloorMod(mins, 1440);
    char time[16];
    std::snprintf(time, sizeof time, "%02d%02d", day / 60, day % 60);
    char height[16];
    std::snprintf(height, sizeof height, raised % 10 == 0 ? "%.1f" : "%.2f",
                  std::round(tide.metres * 10) / 10 + raised / 100.0);
    return {time, height};
}

void typeTable(Session& s, const std::vector<std::string_view>& args) {
    TideState& state = s.state;
    s.table = predictedTides(state);
    if (s.table.size() < 2 || !state.BoatDate) {
        s.table.clear();
        return;
    }
    const auto number = [&args](std::size_t i) {
        return i < args.size() ? leadingNumber(args[i]).value_or(0) : 0;
    };
    const auto first =
        static_cast<std::size_t>(FloorMod(number(0), static_cast<int>(s.table.size()) - 1));
    const int late = std::clamp(number(1), -1440, 1440);
    const int raised = std::clamp(number(2), -2000, 2000);
    // The range stretched about the pair's middle, as a table of springs typed for neaps.
    const int percent = args.size() > 3 ? std::clamp(number(3), 0, 1000) : 100;
    const double middle = (s.table[first].metres + s.table[first + 1].metres) / 2;
    s.tableDate = *state.BoatDate;
    for (std::size_t i = first; i < first + 2; ++i) {
        const int stretched =
            static_cast<int>(std::lround((percent - 100) * (s.table[i].metres - middle)));
        const TypedTide typed = printed(s.table[i], s.tableDate, late, raised + stretched);
        (s.table[i].high ? state.PTimeHW : state.PTimeLW) = typed.time;
        (s.table[i].high ? state.PHeightHW : state.PHeightLW) = typed.height;
    }
    s.tableNext = first + 2;
}

void checkFollowing(const TideState& state, const std::optional<FollowingRefusal>& refused,
                    std::size_t rows, std::string_view line) {
    const std::vector<FollowingTide>& following = state.Tide.following;
    if (refused) {
        require(following.empty(), "refused next tides leave the pair alone", line);
        require(refused->row <= std::max(rows, kMostFollowingTides), "a refusal names a row typed",
                line);
        return;
    }
    require(following.size() == rows, "every next tide typed follows the pair", line);
    const TidePair pair = NeighbourPair(state.Tide.hwMins, state.Tide.hwHeight, state.Tide.lwMins,
                                        state.Tide.lwHeight);
    CurveTide before = pair.second;
    for (const FollowingTide& next : following) {
        const int after = pair.second.mins + next.afterPairMins - before.mins;
        require(next.high != before.high, "the next tides run high and low in turn", line);
        // 3 to 9 hours, or as long as a listed port's own tide rises or falls on the date.
        require(IsPortTideDuration(state.SPortName, state.BoatDate, after),
                "each next tide comes as long after the one before as a tide at the port takes",
                line);
        require(next.high ? next.metres > before.metres : next.metres < before.metres,
                "a high water stands above the low waters beside it", line);
        before = {pair.second.mins + next.afterPairMins, next.metres, next.high};
    }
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

void RunCoreSteps(std::string_view script) {
    Session session;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        runStep(session, script.substr(0, end));
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
    }
}

} // namespace ebbrane
