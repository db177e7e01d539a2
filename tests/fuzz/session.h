#pragma once

// What the files of the step scripts share: the session a script runs on, the checks made
// after its steps, and the port names and tables they type.

#include "core/following_tides.h"
#include "core/harmonic_tide.h"
#include "core/port_curve.h"
#include "core/standard_ports.h"
#include "core/tide_entry.h"
#include "core/tide_state.h"
#include "core/trace_canvas.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ebbrane::fuzz {

void require(bool holds, const char* what, std::string_view context);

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

bool isClockOfDay(std::string_view text);
std::optional<int> leadingNumber(std::string_view text);

// Every name the port's name box offers, over all the listed ports, in the list's order.
struct OfferedName {
    std::string name;
    const StandardPort* port;
};
const std::vector<OfferedName>& offeredNames();
std::string typedAs(const std::string& name, int way);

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

std::optional<int> runOf(bool etaGiven, std::int32_t etaSecs, std::int32_t nowSecs);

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

void checkTideEntry(const TideState& state, RejectedEntry rejected, bool secondary,
                    std::string_view step);
void checkCurve(const TideCurve& curve, std::string_view step);
void checkPredictedTides(const PortCurve& curve, std::string_view step);
void checkNotesRefuseNothing(const TideState& state, std::optional<std::int32_t> acceptedOn,
                             std::string_view step);
void checkAcknowledgement(Session& s, std::string_view step);
void checkFollowing(const TideState& state, const std::optional<FollowingRefusal>& refused,
                    std::size_t rows, std::string_view line);

TypedTide printed(const PredictedTide& tide, std::int32_t date, int late, int raised);
void typeTable(Session& s, const std::vector<std::string_view>& args);

} // namespace ebbrane::fuzz
