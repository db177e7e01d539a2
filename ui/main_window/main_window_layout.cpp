#include "ui/main_window/main_window_layout.h"

#include "ui/look/colours.h"
#include "ui/widgets/picture_button.h"
#include "ui/widgets/trace_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace ebbrane {

std::span<const ControlRow> mainWindowRows() {
    using C = MainWindowControls;
    // A table reads best a control a line.
    // clang-format off
    static const ControlRow rows[] = {
        // The left-hand column, always in view.
        label("Label1", 240, 120, 1212, 252, "Quenlow").colours(kRed, kWindowColour).centred().inFont(eras(10.2)),
        label("Label2", 120, 360, 1452, 372, "Ebbrane").colours(kRed, kWindowColour).centred().inFont(eras(16.2)),
        label("TodayDate", 360, 1080, 972, 372).colours(kGreen, kLime).bordered().centred().inFont(arial(10.8)).as<&C::todayDate>(),
        label("TimeNow", 360, 1560, 972, 372).colours(kWhite, kBlue).bordered().centred().inFont(arial(10.8)).as<&C::timeNow>(),
        label("ShowTimeAs", 0, 1680, 372, 252, "UT").colours(kBlue, kWindowColour).centred().inFont(arial(7.8)).as<&C::showTimeAs>(),
        line("Line1", 360, 2160, 1320, 2160, kRed, 2),
        picture("RedEnsign", 360, 2280, ":/pictures/foot.svg").as<&C::footPicture>(),
        picture("SetTimes", 960, 2280, ":/pictures/clock.svg").as<&C::clockPicture>(),
        picture("QuenlowInfo", 360, 2880, ":/pictures/boat.svg").as<&C::about>(),
        picture("SetHWLW", 960, 2880, ":/pictures/range.svg").as<&C::tidePicture>(),
        picture("Help", 360, 3480, ":/pictures/lifering.svg").as<&C::help>(),
        picture("Predict", 960, 3480, ":/pictures/curve.svg").as<&C::predict>(),
        picture("Exit", 360, 4080, ":/pictures/bluepeter.svg").as<&C::exit>(),
        picture("Update", 960, 4080, ":/pictures/sounding.svg").as<&C::arrivalPicture>(),

        // The panels: placed and sized when they are opened.
        frame("ClockFrame", 1680, 120, 3492, 4332).colours(kNoColour, kWhite).as<&C::clockFrame>(),
        frame("FootFrame", 1680, 120, 3492, 4332).colours(kNoColour, kWhite).as<&C::footFrame>(),
        frame("TideFrame", 1680, 120, 4092, 4332).colours(kNoColour, kWhite).as<&C::tideFrame>(),
        frame("PredFrame", 1680, 120, 5172, 4332).colours(kNoColour, kWhite).as<&C::predFrame>(),
        frame("UpdateFrame", 1680, 120, 3492, 4332).colours(kNoColour, kWhite).as<&C::updateFrame>(),

        // The boat's clock.
        image("Image1", 240, 360, ":/pictures/clock.svg").in("ClockFrame"),
        line("Line2", 720, 600, 2280, 600, kGrey).in("ClockFrame"),
        label("Label4", 240, 840, 2052, 1452,
              "The Computer clock is set to UT (GMT), British Summer Time (BST; GMT+1) or "
              "European Daylight Saving Time (BST+1)")
            .colours(kGrey).in("ClockFrame"),
        frame("Frame1", 2400, 480, 972, 1812).colours(kNoColour, kWhite).in("ClockFrame"),
        option("TimeUT", 120, 120, 612, 372, "UT").colours(0x0000C0, kWhite).in("Frame1").as<&C::timeUT>(),
        option("TimeBST", 120, 720, 732, 372, "BST").colours(kBlue, kWhite).in("Frame1").as<&C::timeBST>(),
        option("TimeDST", 120, 1320, 732, 372, "DST").colours(kBlue, kWhite).in("Frame1").as<&C::timeDST>(),
        label("ClockRemark", 240, 2292, 3132, 228).colours(kGrey).inFont(arial(7.8)).in("ClockFrame").as<&C::clockRemark>(),
        label("Label5", 240, 2520, 3132, 732,
              "Note 1: European tide tables are always compiled using Universal Time (UT, "
              "effectively the same as GMT).")
            .colours(kGrey).inFont(arial(7.8, true, true)).in("ClockFrame"),
        label("Label25", 240, 3360, 3132, 732,
              "Note 2: For other regions assume time used in table is UT, then add or subtract "
              "difference to local time.")
            .colours(kGrey).inFont(arial(7.8, true, true)).in("ClockFrame"),

        // The yachtsman's foot.
        image("Image3", 240, 240, ":/pictures/foot.svg").in("FootFrame"),
        label("Label6", 840, 240, 2532, 372, "Yachtsman's Foot").colours(kGrey).inFont(arial(13.8)).in("FootFrame"),
        line("Line4", 240, 720, 3240, 720).in("FootFrame"),
        label("Label7", 240, 840, 3012, 1212,
              "The \"Yachtsman's Foot\" (about 30cm) is a safety margin that gives peace of mind. "
              "This program uses it to set off the low-water alarm.")
            .colours(kGrey, kWhite).in("FootFrame"),
        label("Label8", 240, 2076, 1692, 2052,
              "Click on \"0cm\" if you don't wish to apply the margin.  The 50cm and 1m margins "
              "may be advisable to allow for extreme barometric and wind variations.")
            .colours(kGrey, kWhite).in("FootFrame"),
        frame("Frame3", 2160, 2148, 1092, 1812).colours(kNoColour, kWhite).in("FootFrame"),
        option("Foot0", 120, 240, 852, 252, "0cm").colours(kWhite, kBlue).in("Frame3").as<&C::foot0>(),
        option("Foot30", 120, 600, 852, 252, "30cm").colours(kWhite, kBlue).in("Frame3").as<&C::foot30>(),
        option("Foot50", 120, 960, 852, 252, "50cm").colours(kWhite, kBlue).in("Frame3").as<&C::foot50>(),
        option("Foot100", 120, 1320, 852, 252, "1m").colours(kWhite, kBlue).in("Frame3").as<&C::foot100>(),

        // The tide-table extract.
        label("Label9", 120, 360, 1452, 372, "Standard Port:").colours(kGrey, kWindowColour).rightAligned().in("TideFrame"),
        textBox("SPortName", 1680, 360, 2172, 372).inFont(arial(10.2, false)).in("TideFrame").as<&C::sPortName>(),
        label("Label18", 120, 960, 612, 372, "Times in UT.").colours(kNoColour, kWhite)
            .inFont({Face::SmallFonts, 6, false}).in("TideFrame"),
        label("Label19", 120, 1320, 612, 372, "Heights in metres.").colours(kNoColour, kWhite)
            .inFont({Face::SmallFonts, 6, false}).in("TideFrame"),
        label("Label10", 840, 960, 1452, 252, "HIGH WATER").colours(kBlack, kWindowColour).bordered().centred().in("TideFrame"),
        label("Label11", 2400, 960, 1452, 252, "LOW WATER").colours(kBlack, kWindowColour).bordered().centred().in("TideFrame"),
        label("Label12", 840, 1200, 732, 252, "Time").colours(kNavy, kWindowColour).bordered().centred().in("TideFrame"),
        label("Label14", 1560, 1200, 732, 252, "Height").colours(kPurple, kWindowColour).bordered().centred().in("TideFrame"),
        label("Label13", 2400, 1200, 732, 252, "Time").colours(kNavy, kWindowColour).bordered().centred().in("TideFrame"),
        label("Label15", 3120, 1200, 732, 252, "Height").colours(kPurple, kWindowColour).bordered().centred().in("TideFrame"),
        textBox("PTimeHW", 840, 1560, 732, 336).colours(kNavy).rightAligned().in("TideFrame").as<&C::pTimeHW>(),
        textBox("PHeightHW", 1560, 1560, 732, 336).colours(kPurple).rightAligned().in("TideFrame").as<&C::pHeightHW>(),
        textBox("PTimeLW", 2400, 1560, 732, 336).colours(kNavy, kWhite).rightAligned().in("TideFrame").as<&C::pTimeLW>(),
        textBox("PHeightLW", 3120, 1560, 732, 336).colours(kPurple).rightAligned().in("TideFrame").as<&C::pHeightLW>(),
        frame("Differences", 120, 1920, 3852, 1212, "Differences").colours(kNoColour, kWhite).in("TideFrame").as<&C::differences>(),
        textBox("DiffTimeHW", 720, 240, 732, 336).colours(kNavy).rightAligned().in("Differences").as<&C::diffTimeHW>(),
        textBox("DiffHeightHW", 1440, 240, 732, 336).colours(kPurple).rightAligned().in("Differences").as<&C::diffHeightHW>(),
        textBox("DiffTimeLW", 2280, 240, 732, 336).colours(kNavy).rightAligned().in("Differences").as<&C::diffTimeLW>(),
        textBox("DiffHeightLW", 3000, 240, 732, 336).colours(kPurple).rightAligned().in("Differences").as<&C::diffHeightLW>(),
        picture("CalcDiff", 120, 600, ":/pictures/calculator.svg").in("Differences").as<&C::calcDiff>(),
        textBox("SecPortTimeHW", 720, 720, 732, 336).colours(kWhite, kNavy).rightAligned().in("Differences").as<&C::secPortTimeHW>(),
        textBox("SecPortHeightHW", 1440, 720, 732, 336).colours(kWhite, kPurple).rightAligned().in("Differences").as<&C::secPortHeightHW>(),
        textBox("SecPortTimeLW", 2280, 720, 732, 336).colours(kWhite, kNavy).rightAligned().in("Differences").as<&C::secPortTimeLW>(),
        textBox("SecPortHeightLW", 3000, 720, 732, 336).colours(kWhite, kPurple).rightAligned().in("Differences").as<&C::secPortHeightLW>(),
        picture("CalcRange", 240, 3240, ":/pictures/calculator.svg").in("TideFrame").as<&C::calcRange>(),
        label("RangeType", 840, 3240, 1092, 252, "Standard").colours(kPurple, kWindowColour).rightAligned().in("TideFrame").as<&C::rangeType>(),
        label("Label17", 1920, 3240, 1212, 252, "Tidal Range:").colours(kPurple, kWindowColour).rightAligned().in("TideFrame"),
        label("WorkRange", 3120, 3240, 732, 372).colours(kWhite, kPurple).bordered().rightAligned().in("TideFrame").as<&C::workRange>(),
        label("Label16", 120, 3720, 1692, 252, "Secondary Port?").colours(kGrey).in("TideFrame"),
        textBox("SecPortName", 1800, 3720, 2052, 372).inFont(arial(10.2, false)).in("TideFrame").as<&C::secPortName>(),
        option("SecPortYes", 120, 3960, 732, 252, "Yes").colours(kNoColour, kWhite).in("TideFrame").as<&C::secPortYes>(),
        option("SecPortNo", 960, 3960, 612, 252, "No").colours(kNoColour, kWhite).in("TideFrame").as<&C::secPortNo>(),

        // The prediction.
        label("GraphTitle", 120, 240, 4932, 252).colours(kNavy, kWhite).inFont(arial(12)).in("PredFrame").as<&C::graphTitle>(),
        canvas("TideTrace", 120, 600, 4932, 2772).inFont(arial(7.8)).in("PredFrame").as<&C::trace>(),
        label("Label21", 1920, 3480, 3132, 732,
              "Times and heights shown are approximate.  Enter new time and height after each of tide.")
            .colours(kGrey).in("PredFrame"),
        picture("CalcGraph", 120, 3720, ":/pictures/calculator.svg").in("PredFrame").as<&C::calcGraph>(),
        label("Label20", 600, 3720, 852, 492, "Click to refresh").colours(kGrey).in("PredFrame"),
        picture("Image4", 1440, 3720, ":/pictures/warning.svg").in("PredFrame").as<&C::warnPicture>(),

        // The arrival.
        label("Label26", 240, 240, 1452, 252, "Time to run:").inFont(arial(12)).in("UpdateFrame"),
        label("Run", 240, 600, 3012, 852, "00:00:00").colours(kBlue, kWhite).bordered().inFont(arial(36)).in("UpdateFrame").as<&C::run>(),
        label("Label27", 240, 1560, 2172, 612, "Estimated depth below keel at ETA:").inFont(arial(12)).in("UpdateFrame"),
        textBox("DepthLeft", 240, 2160, 1932, 840).colours(kWhite, kBlue).centred().inFont(arial(28.2)).in("UpdateFrame").as<&C::depthLeft>(),
        label("Label29", 2160, 2280, 372, 372, "m").inFont(arial(16.2)).in("UpdateFrame"),
        label("Warning", 2880, 1560, 492, 1332, "!").colours(kRed).inFont(arial(72)).in("UpdateFrame").as<&C::warning>(),
        label("Label28", 240, 3120, 2172, 372, "Yachtsman's foot:").inFont(arial(12)).in("UpdateFrame"),
        label("Foot", 2520, 3120, 732, 372).colours(kWhite, kBlue).bordered().inFont(arial(12)).in("UpdateFrame").as<&C::foot>(),
        line("Line5", 240, 3600, 3240, 3600, kRed, 3).in("UpdateFrame"),
        label("Label23", 240, 3720, 492, 372, "ETA:").colours(kGrey).inFont(arial(9)).in("UpdateFrame"),
        textBox("ETA", 660, 3720, 972, 372).in("UpdateFrame").as<&C::eta>(),
        label("Label22", 1764, 3720, 732, 372, "Draught:").colours(kGrey).inFont(arial(9)).in("UpdateFrame"),
        textBox("Draught", 2520, 3720, 732, 372).in("UpdateFrame").as<&C::draught>(),
        label("Label24", 2160, 3960, 252, 252, "(m)").colours(kGrey).inFont(arial(9)).in("UpdateFrame"),
    };
    // clang-format on
    return rows;
}

std::vector<QWidget*> mainWindowTabOrder(const MainWindowControls& c) {
    return {
        c.depthLeft,       c.eta,          c.draught,       c.timeDST,       c.timeBST,
        c.timeUT,          c.foot30,       c.foot50,        c.foot100,       c.foot0,
        c.sPortName,       c.pTimeHW,      c.pHeightHW,     c.pTimeLW,       c.pHeightLW,
        c.secPortYes,      c.secPortNo,    c.secPortName,   c.diffTimeHW,    c.diffHeightHW,
        c.diffTimeLW,      c.diffHeightLW, c.secPortTimeHW, c.secPortTimeLW, c.secPortHeightHW,
        c.secPortHeightLW, c.trace,
    };
}

std::array<PanelRow, 5> mainWindowPanels(const MainWindowControls& c) {
    // A table reads best a panel a line.
    // clang-format off
    return {{
        {PanelId::Clock, c.clockPicture, c.clockFrame, 5460, c.timeUT, {c.timeUT, c.timeBST, c.timeDST}},
        {PanelId::Foot, c.footPicture, c.footFrame, 5460, c.foot30, {c.foot0, c.foot30, c.foot50, c.foot100}},
        {PanelId::Tide, c.tidePicture, c.tideFrame, 6012, c.sPortName},
        {PanelId::Prediction, c.predict, c.predFrame, 7176, c.trace},
        {PanelId::Arrival, c.arrivalPicture, c.updateFrame, 5500, c.eta},
    }};
    // clang-format on
}

std::span<const PictureHelp> mainWindowPictureHelp() {
    using C = MainWindowControls;
    // The desktop's own keys where it has them (help, leave, refresh); else Alt and the
    // initial of what the picture opens or works out.
    static const PictureHelp help[] = {
        {&C::footPicture, "Yachtsman's foot: the safety margin", "Alt+F"},
        {&C::clockPicture, "Boat's clock: UT, BST or DST", "Alt+C"},
        {&C::about, "About Ebbrane", "Alt+I"},
        {&C::tidePicture, "Tide times and heights", "Alt+T"},
        {&C::help, "Help", "F1"},
        {&C::predict, "Tide curve for the next ten hours", "Alt+P"},
        {&C::exit, "Exit", "Ctrl+Q"},
        {&C::arrivalPicture, "Arrival: time to run and depth below the keel", "Alt+A"},
        {&C::calcRange, "Calculate the tidal range", "Alt+R"},
        {&C::calcDiff, "Calculate the secondary port's times and heights", "Alt+D"},
        {&C::calcGraph, "Refresh the tide curve", "F5"},
        {&C::warnPicture, "Warning: how the curve is estimated", "Alt+W"},
    };
    return help;
}

std::vector<std::pair<QWidget*, const char*>> mainWindowSpokenNames(const MainWindowControls& c) {
    return {
        {c.sPortName, "Standard port"},
        {c.pTimeHW, "High water time, HHMM in UT"},
        {c.pHeightHW, "High water height in metres"},
        {c.pTimeLW, "Low water time, HHMM in UT"},
        {c.pHeightLW, "Low water height in metres"},
        {c.diffTimeHW, "Difference: high water time, HHMM"},
        {c.diffHeightHW, "Difference: high water height in metres"},
        {c.diffTimeLW, "Difference: low water time, HHMM"},
        {c.diffHeightLW, "Difference: low water height in metres"},
        {c.secPortTimeHW, "Secondary port: high water time"},
        {c.secPortHeightHW, "Secondary port: high water height in metres"},
        {c.secPortTimeLW, "Secondary port: low water time"},
        {c.secPortHeightLW, "Secondary port: low water height in metres"},
        {c.secPortName, "Secondary port"},
        {c.secPortYes, "Secondary Port? Yes"},
        {c.secPortNo, "Secondary Port? No"},
        {c.eta, "ETA, HHMM by the boat's clock"},
        {c.draught, "Draught in metres"},
        {c.depthLeft, "Estimated depth below keel at ETA, metres"},
    };
}

std::span<const ShownText<QLineEdit>> mainWindowEntries() {
    using C = MainWindowControls;
    using S = TideState;
    static const ShownText<QLineEdit> entries[] = {
        {&C::sPortName, &S::SPortName},
        {&C::pTimeHW, &S::PTimeHW},
        {&C::pHeightHW, &S::PHeightHW},
        {&C::pTimeLW, &S::PTimeLW},
        {&C::pHeightLW, &S::PHeightLW},
        {&C::secPortName, &S::SecPortName},
        {&C::diffTimeHW, &S::DiffTimeHW},
        {&C::diffHeightHW, &S::DiffHeightHW},
        {&C::diffTimeLW, &S::DiffTimeLW},
        {&C::diffHeightLW, &S::DiffHeightLW},
        {&C::secPortTimeHW, &S::SecPortTimeHW},
        {&C::secPortTimeLW, &S::SecPortTimeLW},
        {&C::secPortHeightHW, &S::SecPortHeightHW},
        {&C::secPortHeightLW, &S::SecPortHeightLW},
        {&C::eta, &S::ETA},
        {&C::draught, &S::Draught},
        {&C::depthLeft, &S::DepthLeft},
    };
    return entries;
}

std::span<const ShownText<QLabel>> mainWindowDisplays() {
    using C = MainWindowControls;
    using S = TideState;
    static const ShownText<QLabel> displays[] = {
        {&C::workRange, &S::WorkRange},
        {&C::rangeType, &S::RangeType},
        {&C::graphTitle, &S::GraphTitle},
        {&C::run, &S::Run},
        {&C::foot, &S::Foot},
        {&C::timeNow, &S::TimeNow},
        {&C::todayDate, &S::TodayDate},
        {&C::showTimeAs, &S::ShowTimeAs},
    };
    return displays;
}

} // namespace ebbrane
