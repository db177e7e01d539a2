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

struct Slip {
    const char* hwTime;
    const char* hwHeight;
    const char* timeNote;
    const char* heightNote;
};

class TypedTable : public testing::TestWithParam<Slip> {};

// The note at the high water's boxes for the commonest slips, the low water typed right.
TEST_P(TypedTable, NamesTheLikelySlip) {
    const Slip& slip = GetParam();
    TideState state = doverTable(slip.hwTime, slip.hwHeight);
    ReckonCurve(state, "12:00:00");
    ASSERT_NE(state.Curve.port, nullptr);
    const PortCurve& port = *state.Curve.port;
    ASSERT_EQ(port.typed.size(), 2U);
    const std::size_t hw = port.typed[0].high ? 0 : 1;
    EXPECT_EQ(port.notes[hw].time, slip.timeNote);
    EXPECT_EQ(port.notes[hw].height, slip.heightNote);
    EXPECT_EQ(port.notes[1 - hw], TableNote{});
}

INSTANTIATE_TEST_SUITE_P(
    Slips, TypedTable,
    testing::Values(
        Slip{"1452", "6.0",
             "Dover's high water today is predicted at 13:52 UT by its harmonic constants; 1452 is "
             "an hour later: a time "
             "in BST?",
             ""},
        Slip{"1252", "6.0",
             "Dover's high water today is predicted at 13:52 UT by its harmonic constants; 1252 is "
             "an hour earlier: an "
             "hour taken off a time already in UT?",
             ""},
        Slip{"1313", "6.1",
             "Dover's high water today is predicted at 13:52 UT by its harmonic constants; 1313 is "
             "39 min earlier: the day "
             "before's line?",
             ""},
        Slip{"1325", "6.0",
             "Dover's high water today is predicted at 13:52 UT by its harmonic constants; 1325 is "
             "27 min earlier: two "
             "figures swapped, 1352?",
             ""},
        Slip{"1425", "6.0",
             "Dover's high water today is predicted at 13:52 UT by its harmonic constants; 1425 is "
             "33 min later: check "
             "the table's line.",
             ""},
        Slip{"1302", "6.0",
             "Dover's high water today is predicted at 13:52 UT by its harmonic constants; 1302 "
             "is 50 min earlier: an hour taken off a time already in UT?",
             ""},
        Slip{"1410", "6.0", "", ""},
        Slip{"1352", "5.6", "",
             "Dover's high water today is predicted to reach 6.0 m by its harmonic constants; 5.6 "
             "is 0.4 m lower: check the table's line."},
        Slip{"1352", "5.8", "", ""}),
    [](const testing::TestParamInfo<Slip>& slip) {
        std::string name = std::string("At") + slip.param.hwTime + "Height" + slip.param.hwHeight;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// A French table is printed in French time: read as UT it is an hour or two late.
TEST(PortCurve, NamesTheLocalTimeOfAContinentalPortsTable) {
    const StandardPorts& listed = StandardPorts::Listed();
    const StandardPort& brest = *listed.find("Brest");
    const std::int32_t date = daysOf(2026, 12, 14);
    const auto [typed, tides] = typedPrediction(brest, date, 60, 60, 0);
    ASSERT_EQ(typed.size(), 2U);
    const PortCurve curve = MakePortCurve(listed, brest, date, typed, tides);
    for (const TableNote& note : curve.notes) {
        EXPECT_NE(note.time.find("an hour later: a time in local winter time (UT+1)?"),
                  std::string::npos)
            << note.time;
    }
    EXPECT_TRUE(curve.own);
}

// Southampton's double high water on the evening of 15 January 2026, at 21:05 and 23:00 UT:
// the tables may print either turn or a time between, and the curve bends through it there.
TEST(PortCurve, ATypedTideAnywhereInADoubleHighWaterDrawsNoNote) {
    for (const char* highWater : {"2105", "2200", "2300"}) {
        SCOPED_TRACE(highWater);
        TideState state =
            typedTable("Southampton", highWater, "3.7", "1431", "1.6", daysOf(2026, 1, 15));
        ReckonCurve(state, "14:00:00");
        ASSERT_NE(state.Curve.port, nullptr);
        for (const TableNote& note : state.Curve.port->notes) {
            EXPECT_EQ(note, TableNote{});
        }
        ASSERT_TRUE(OwnCurve(state.Curve));
        const int mins = ReadTideTime(highWater).value.value() - 14 * 60;
        EXPECT_NEAR(CurveHeight(state.Curve, mins), 3.7, 1e-6);
    }
}

// Port Ellen near neaps has days of one high and one low water. At 14:00 UT on 27 March 2026,
// low water at 13:00 just past, the next high water is 02:46 tomorrow and the next low water
// 13:39 tomorrow: their middle lies nearer this morning, whose tides come 40 minutes earlier,
// and the prediction bears them out tomorrow, where they are taken. At midnight on 2 December
// 2026 the next low water at 00:50 and high water at 13:39 are 12 h 49 min apart, neighbours
// all the same. An hour's slip is borne out on no day: the pair stays where its middle is
// nearest, and is noted; and at a port whose tide never rises or falls so long the pair
// nearest now stands, noted, though another day's tides would bear it out.
TEST(PortCurve, APairNearerAnotherDayThanItsOwnIsTakenWhereThePredictionBearsItOut) {
    struct Case {
        const char* port;
        std::int32_t date;
        const char* clock;
        const char* highWater;
        const char* lowWater;
        int highWaterMins; // placed, after the midnight of the boat's date
        bool noted;
    };
    const Case cases[] = {
        {"Port Ellen Islay", daysOf(2026, 3, 27), "14:00:00", "0246", "1339", 1440 + 2 * 60 + 46,
         false},
        {"Port Ellen Islay", daysOf(2026, 12, 2), "00:00:00", "1339", "0050", 13 * 60 + 39, false},
        {"Port Ellen Islay", daysOf(2026, 3, 27), "14:00:00", "0346", "1439", 3 * 60 + 46, true},
        // Tomorrow afternoon's line, 1433 and 2141, read at 20:00 for this afternoon's.
        {"Dover", daysOf(2026, 12, 14), "20:00:00", "1433", "2141", 14 * 60 + 33, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.port) + " " + c.highWater);
        TideState state = typedTable(c.port, c.highWater, "0.6", c.lowWater, "0.2", c.date);
        ReckonCurve(state, c.clock);
        ASSERT_NE(state.Curve.port, nullptr);
        ASSERT_EQ(state.Curve.tides.size(), 2U);
        auto highWaterMins = [&state]() {
            return state.Curve.tides[state.Curve.tides[0].high ? 0 : 1].mins;
        };
        EXPECT_EQ(highWaterMins(), c.highWaterMins);
        EXPECT_EQ(state.Curve.port->tides, state.Curve.tides);
        const bool noted = std::ranges::any_of(state.Curve.port->notes,
                                               [](const TableNote& n) { return !n.time.empty(); });
        EXPECT_EQ(noted, c.noted);
        // Worked out once for the tick after.
        const PortCurve* first = state.Curve.port.get();
        ReckonCurve(state, std::string(c.clock).replace(6, 2, "01"));
        EXPECT_EQ(state.Curve.port.get(), first);
        EXPECT_EQ(highWaterMins(), c.highWaterMins);
    }
}

// Where the tide stands without turning, a table may print its high water anywhere on the
// stand: at Southampton on 6 January 2026 the flood slackens to a few centimetres an hour at
// 13:10, 0.2 m below the high water at 14:46. A river's slow fall is no stand: at Werkendam on
// 1 January 2026 the tide falls 0.03 m an hour at 07:01, a thirteenth of its range, four hours
// after its high water at 03:07, and a high water typed there is noted.
TEST(PortCurve, ATypedTideWhereTheTideStandsDrawsNoNote) {
    struct Case {
        const char* port;
        std::int32_t date;
        const char* highWater;
        const char* highMetres;
        const char* lowWater;
        const char* lowMetres;
        bool noted;
    };
    const Case cases[] = {
        {"Southampton", daysOf(2026, 1, 6), "1310", "4.3", "1825", "0.6", false},
        {"Southampton", daysOf(2026, 1, 6), "1400", "4.4", "1825", "0.6", false},
        {"Southampton", daysOf(2026, 1, 6), "1130", "4.0", "1825", "0.6", true},
        {"Werkendam Buiten", daysOf(2026, 1, 1), "0307", "0.7", "1118", "0.4", false},
        {"Werkendam Buiten", daysOf(2026, 1, 1), "0701", "0.5", "1118", "0.4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.port) + " " + c.highWater);
        TideState state =
            typedTable(c.port, c.highWater, c.highMetres, c.lowWater, c.lowMetres, c.date);
        ReckonCurve(state, "12:00:00");
        ASSERT_NE(state.Curve.port, nullptr);
        ASSERT_EQ(state.Curve.port->notes.size(), 2U);
        const TableNote& high = state.Curve.port->notes[state.Curve.tides[0].high ? 0 : 1];
        EXPECT_EQ(!high.time.empty(), c.noted) << high.time;
        // Werkendam's rise or fall of 0.3 m is too slight to draw along its own shape.
        if (!c.noted && std::string_view(c.port) == "Southampton") {
            ASSERT_TRUE(OwnCurve(state.Curve));
            const int mins = ReadTideTime(c.highWater).value.value() - 12 * 60;
            EXPECT_NEAR(CurveHeight(state.Curve, mins), std::stod(c.highMetres), 1e-6);
        }
    }
}

// Southampton's record is kept on its own computed datum, not the tables' chart datum: its
// times are checked, its heights not.
TEST(PortCurve, ChecksNoHeightWhereThePortsChartDatumIsUnknown) {
    TideState state = typedTable("Southampton", "2105", "4.7", "1431", "1.6", daysOf(2026, 1, 15));
    ReckonCurve(state, "14:00:00");
    ASSERT_NE(state.Curve.port, nullptr);
    for (const TableNote& note : state.Curve.port->notes) {
        EXPECT_EQ(note, TableNote{});
    }
    EXPECT_NEAR(CurveHeight(state.Curve, 7 * 60 + 5), 4.7, 1e-6);
}

// A swap of two figures is suggested only where it makes a time of day: 1306 for 13:52 is
// no 1360.
TEST(PortCurve, SuggestsNoTimeThatDoesNotExist) {
    const StandardPorts& listed = StandardPorts::Listed();
    const std::int32_t date = daysOf(2026, 12, 14);
    int swapsSuggested = 0;
    for (int mins = 13 * 60; mins < 14 * 60; ++mins) {
        const std::string text = HoursMinutesText(mins).erase(2, 1);
        const std::vector<TableTide> typed{
            {mins, 6.0, true, TideBox::HighWater, 0, text, "6.0"},
            {21 * 60 + 4, 1.8, false, TideBox::LowWater, 0, "2104", "1.8"}};
        const std::vector<CurveTide> tides{{mins, 6.0, true}, {21 * 60 + 4, 1.8, false}};
        const PortCurve curve = MakePortCurve(listed, listedDover(), date, typed, tides);
        const std::string& note = curve.notes[0].time;
        const auto swapped = note.find("swapped, ");
        if (swapped == std::string::npos) {
            continue;
        }
        ++swapsSuggested;
        const std::string suggested = note.substr(swapped + 9, 4);
        EXPECT_LE(std::stoi(suggested.substr(0, 2)), 23) << note;
        EXPECT_LE(std::stoi(suggested.substr(2, 2)), 59) << note;
    }
    EXPECT_GT(swapsSuggested, 3);
}

// Vlissingen's table typed from a Dutch almanac, heights above NAP: the slip is named, and the
// curve still goes through the heights as typed.
TEST(PortCurve, NamesHeightsTypedAboveNap) {
    const StandardPorts& listed = StandardPorts::Listed();
    const StandardPort& vlissingen = *listed.find("Flushing");
    ASSERT_TRUE(vlissingen.napAboveDatum.has_value());
    const std::int32_t date = daysOf(2026, 12, 14);
    const auto [typed, tides] = typedPrediction(vlissingen, date, 0, 0, -*vlissingen.napAboveDatum);
    ASSERT_EQ(typed.size(), 2U);
    const PortCurve curve = MakePortCurve(listed, vlissingen, date, typed, tides);
    for (const TableNote& note : curve.notes) {
        EXPECT_EQ(note.time, "");
        EXPECT_NE(
            note.height.find("heights above NAP? Vlissingen's chart datum is 2.56 m below NAP."),
            std::string::npos)
            << note.height;
    }
}

// Where a port's harmonic constants and its official tables are measured to disagree, a
// typed high water is noted only beyond that disagreement, each way as measured, and an hour's
// slip is still named. Vlissingen's disagree by up to 38 min, the tables mostly the earlier:
// 40 min early or 25 min late is no slip there, 35 min late or 50 min off is. Rijkswaterstaat
// prints Hoek van Holland's high waters up to 47.5 min before its constants, never after:
// 40 min early is no slip, 30 min late is.
TEST(PortCurve, AllowsAPortsMeasuredDisagreementWithItsTablesAndNoMore) {
    const StandardPorts& listed = StandardPorts::Listed();
    const std::int32_t date = daysOf(2026, 12, 14);
    const struct {
        const char* port;
        int offMins;
        const char* note; // found in the high water's time note; none expected where null
    } cases[] = {
        {"Vlissingen", 25, nullptr},
        {"Vlissingen", -30, nullptr},
        {"Vlissingen", -40, nullptr},
        {"Vlissingen", 35, "35 min later"},
        {"Vlissingen", 50, "differ from the official tables here by up to 42 min; "},
        {"Vlissingen", -50, "differ from the official tables here by up to 42 min; "},
        {"Vlissingen", 60, "an hour later: a time in local winter time (UT+1)?"},
        {"Vlissingen", -60, "an hour earlier: an hour taken off a time already in UT?"},
        {"Hoek van Holland", -40, nullptr},
        {"Hoek van Holland", 15, nullptr},
        {"Hoek van Holland", 30, "30 min later"},
        {"Hoek van Holland", -50, "differ from the official tables here by up to 45 min; "},
        {"Hoek van Holland", 60, "an hour later: a time in local winter time (UT+1)?"},
        {"Hoek van Holland", -60, "an hour earlier: an hour taken off a time already in UT?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.port) + " " + std::to_string(c.offMins));
        const StandardPort& port = *listed.find(c.port);
        const auto predicted =
            listed.tideOf(port).tidesBetween(date * 1440.0 + 360, date * 1440.0 + 1200);
        ASSERT_GE(predicted.size(), 2U);
        const std::size_t hw = predicted[0].high ? 0 : 1;
        const auto [typed, tides] = typedPrediction(port, date, c.offMins, 0, 0);
        ASSERT_EQ(typed.size(), 2U);
        const PortCurve curve = MakePortCurve(listed, port, date, typed, tides);
        EXPECT_EQ(curve.notes[1 - hw], TableNote{});
        EXPECT_EQ(curve.notes[hw].height, "");
        if (c.note == nullptr) {
            EXPECT_EQ(curve.notes[hw].time, "");
        } else {
            EXPECT_NE(curve.notes[hw].time.find(c.note), std::string::npos) << curve.notes[hw].time;
        }
    }
}

// Hoek van Holland's low water lies in a long flat trough, and Rijkswaterstaat's tables print
// it anywhere along it, up to an hour and a half from the constants' lowest turn. On 10 January
// 2026 the port's own tide stands within 0.1 m of its morning low water for 109 min before
// it: a low water typed there, more than the 45 min allowed away, is no slip; one typed as far off
// where the tide has risen 0.2 m is. The same trough is no excuse for a high water.
TEST(PortCurve, ALowWaterTypedInThePortsFlatTroughDrawsNoNote) {
    const StandardPorts& listed = StandardPorts::Listed();
    const StandardPort& hoek = *listed.find("Hoek van Holland");
    const HarmonicTide tide = listed.tideOf(hoek);
    const std::int32_t date = daysOf(2026, 1, 10);
    const auto predicted = tide.tidesBetween(date * 1440.0 + 360, date * 1440.0 + 1200);
    ASSERT_GE(predicted.size(), 2U);
    const std::size_t lw = predicted[0].high ? 1 : 0;
    const PredictedTide& low = predicted[lw];
    // How long before its first turn the port's tide stands within `metres` of it.
    auto within = [&](double metres) {
        int mins = 0;
        while (tide.heightAt(low.firstTurn - mins - 1) - tide.heightAt(low.firstTurn) <= metres) {
            ++mins;
        }
        return mins;
    };
    const int flat = within(0.1);
    const int risen = within(0.2) + 1;
    ASSERT_GT(flat, 90) << "no flat trough on the day";
    ASSERT_LT(risen, 180);
    const int before = static_cast<int>(std::lround(low.firstTurn - low.at));
    for (const auto& [offMins, noted] :
         {std::pair{-flat - before, false}, std::pair{-risen - before, true}}) {
        SCOPED_TRACE(offMins);
        const auto [typed, tides] = typedPrediction(hoek, date, 0, offMins, 0);
        ASSERT_EQ(typed.size(), 2U);
        const PortCurve curve = MakePortCurve(listed, hoek, date, typed, tides);
        EXPECT_EQ(curve.notes[1 - lw], TableNote{});
        EXPECT_EQ(!curve.notes[lw].time.empty(), noted) << curve.notes[lw].time;
    }
    // A high water the same way off, outside the 45 min allowed, is noted.
    const auto [typed, tides] = typedPrediction(hoek, date, -flat - 1, 0, 0);
    const PortCurve curve = MakePortCurve(listed, hoek, date, typed, tides);
    EXPECT_NE(curve.notes[1 - lw].time, "");
}

TEST(PortCurve, NamesAHeightWithTwoFiguresSwapped) {
    // The night's high water, 01:32 at 6.2 m, typed as 2.6.
    TideState state = typedTable("Dover", "0132", "2.6", "0855", "1.7", daysOf(2026, 12, 13));
    ReckonCurve(state, "23:00:00");
    ASSERT_NE(state.Curve.port, nullptr);
    const PortCurve& port = *state.Curve.port;
    const std::size_t hw = port.typed[0].high ? 0 : 1;
    EXPECT_EQ(port.notes[hw].time, "");
    EXPECT_EQ(port.notes[hw].height,
              "Dover's high water tonight is predicted to reach 6.2 m by its "
              "harmonic constants; 2.6 is 3.6 m lower: two figures swapped, "
              "6.2?");
}

TEST(PortCurve, ATypedTideFarFromAnyPredictedOneKeepsTheCosineRuleAndIsNoted) {
    TideState state = doverTable("1652");
    ReckonCurve(state, "12:00:00");
    ASSERT_NE(state.Curve.port, nullptr);
    EXPECT_FALSE(OwnCurve(state.Curve));
    EXPECT_EQ(CurveRule(state.Curve), "");
    const PortCurve& port = *state.Curve.port;
    const std::size_t hw = port.typed[0].high ? 0 : 1;
    EXPECT_EQ(
        port.notes[hw].time,
        "Dover's high water today is predicted at 13:52 UT by its harmonic constants; 1652 is "
        "3 h 00 min later: check the table's line.");
}

} // namespace
} // namespace ebbrane
