#include "core/port_curve.h"

#include "core/clock_texts.h"
#include "core/standard_ports.h"
#include "core/tide_curve.h"
#include "core/tide_entry.h"
#include "dover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace ebbrane {
namespace {

TEST(PortCurve, PassesThroughTheTypedTidesAlongThePortsOwnShape) {
    TideState state = doverTable();
    ReckonCurve(state, "12:00:00");
    ASSERT_TRUE(OwnCurve(state.Curve));
    EXPECT_EQ(CurveRule(state.Curve), "by Dover's own curve");
    EXPECT_EQ(CurveNote(state.Curve), "");
    // The table is the authority: the curve stands at each typed tide to the centimetre.
    EXPECT_NEAR(CurveHeight(state.Curve, 112), 6.0, 1e-6); // 13:52
    EXPECT_NEAR(CurveHeight(state.Curve, 544), 1.8, 1e-6); // 21:04
    // Between and beyond them it follows the port's prediction, off only by the table's
    // rounding; the cosine rule, through the same tides, strays much further on Dover's
    // quick flood and long ebb.
    TideState cosine = doverTable();
    cosine.BoatDate.reset();
    ReckonCurve(cosine, "12:00:00");
    ASSERT_FALSE(OwnCurve(cosine.Curve));
    double own = 0;
    double rule = 0;
    for (int minute = 0; minute <= kCurveMinutes; ++minute) {
        const double predicted = predictedAt(*state.BoatDate, 720 + minute);
        own = std::max(own, std::abs(CurveHeight(state.Curve, minute) - predicted));
        rule = std::max(rule, std::abs(CurveHeight(cosine.Curve, minute) - predicted));
    }
    EXPECT_LT(own, 0.1);
    EXPECT_GT(rule, 0.3);
    // Nothing to note in a table typed right.
    for (const TableNote& note : state.Curve.port->notes) {
        EXPECT_EQ(note, TableNote{});
    }
}

TEST(PortCurve, AnUnlistedPortOrAnUnknownDateKeepsTheCosineRule) {
    TideState unlisted = doverTable("1352", "6.0", "Quenlow Harbour");
    ReckonCurve(unlisted, "12:00:00");
    EXPECT_EQ(unlisted.Curve.port, nullptr);
    EXPECT_EQ(CurveRule(unlisted.Curve), "");

    TideState undated = doverTable();
    undated.BoatDate.reset();
    ReckonCurve(undated, "12:00:00");
    EXPECT_EQ(undated.Curve.port, nullptr);
}

TEST(PortCurve, IsWorkedOutOnceForTheSameTideAndDay) {
    TideState state = doverTable();
    ReckonCurve(state, "12:00:00");
    const auto first = state.Curve.port;
    ReckonCurve(state, "12:01:00");
    EXPECT_EQ(state.Curve.port, first);
    state.BoatDate = *state.BoatDate + 1;
    ReckonCurve(state, "12:01:00");
    EXPECT_NE(state.Curve.port, first);
}

// The curve keeps its heights a minute while it starts at the same minute on the same port's
// curve; a minute on, or on another day's curve, they are the port's own curve's again.
TEST(PortCurve, TheHeightsKeptAMinuteFollowTheCurvesStartAndItsPort) {
    TideState state = doverTable();
    const auto heightsAreThePorts = [&state](const char* when) {
        const TideCurve& curve = state.Curve;
        ASSERT_TRUE(OwnCurve(curve)) << when;
        double top = 0;
        for (int minute = 0; minute <= kCurveMinutes; ++minute) {
            const double own = PortCurveHeight(*curve.port, curve.startUTMins + minute);
            ASSERT_EQ(CurveHeight(curve, minute), own) << when << ", minute " << minute;
            top = std::max(top, own);
        }
        EXPECT_EQ(curve.highHeight, std::max(top, 6.0)) << when;
    };
    ReckonCurve(state, "12:00:00");
    heightsAreThePorts("12:00:00");
    ReckonCurve(state, "12:00:30");
    heightsAreThePorts("12:00:30");
    ReckonCurve(state, "12:01:00");
    heightsAreThePorts("12:01:00");
    state.BoatDate = *state.BoatDate + 1;
    ReckonCurve(state, "12:01:00");
    heightsAreThePorts("12:01:00 a day on");
}

// Just after midnight on summer time the page of the entries is the new day's, in UT: a high
// water typed from the evening before is yesterday's, beside its UT time.
TEST(PortCurve, NamesTheDayATideIsPrintedOnInUT) {
    TideState state = typedTable("Dover", "2317", "5.6", "1903", "1.7", daysOf(2026, 6, 2));
    state.BoatClock = ClockChoice::BST;
    ReckonCurve(state, "00:20:00");
    ASSERT_NE(state.Curve.port, nullptr);
    const PortCurve& port = *state.Curve.port;
    const std::size_t hw = port.typed[0].high ? 0 : 1;
    EXPECT_EQ(
        port.notes[hw].time,
        "Dover's high water yesterday is predicted at 23:47 UT by its harmonic constants; 2317 "
        "is 30 min earlier: the day before's line?");
}

// At a port of double tides the prediction's stands of a few centimetres are no tides: a
// high and low water typed near one are not drawn as a stand blown up into a tide.
TEST(PortCurve, KeepsTheCosineRuleWhereThePortsShapeWouldBeStretchedBeyondReason) {
    TideState state = typedTable("Bournemouth", "1108", "1.8", "1516", "0.6", daysOf(2026, 12, 16));
    ReckonCurve(state, "10:00:00");
    ASSERT_NE(state.Curve.port, nullptr);
    EXPECT_FALSE(OwnCurve(state.Curve));
    for (int minute = 0; minute <= kCurveMinutes; ++minute) {
        const double height = CurveHeight(state.Curve, minute);
        ASSERT_TRUE(height >= 0.6 - 1e-9 && height <= 1.8 + 1e-9) << minute << ": " << height;
    }
}

TEST(PortCurve, ASecondaryPortTakesItsStandardPortsShapeAtItsOwnTides) {
    TideState state = doverTable();
    state.SecPortName = "Ramsgate";
    state.DiffTimeHW = "0020";
    state.DiffHeightHW = "-1.6";
    state.DiffTimeLW = "0010";
    state.DiffHeightLW = "-0.6";
    ChooseSecPortYes(state);
    state = calculated(state);
    state.BoatDate = daysOf(2026, 12, 14);
    ReckonCurve(state, "12:00:00");
    ASSERT_TRUE(OwnCurve(state.Curve));
    EXPECT_EQ(CurveRule(state.Curve), "by Dover's curve at Ramsgate's tides");
    EXPECT_NEAR(CurveHeight(state.Curve, 132), 4.4, 1e-6); // 14:12
    EXPECT_NEAR(CurveHeight(state.Curve, 554), 1.2, 1e-6); // 21:14
    for (const TableNote& note : state.Curve.port->notes) {
        EXPECT_EQ(note, TableNote{});
    }
}

} // namespace
} // namespace ebbrane
