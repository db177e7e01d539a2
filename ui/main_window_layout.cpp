/*
 * Describes the main window as constant tables and holds no logic of its own. One table lists the
 * controls with their place, look, first text and enclosing frame; the other four give the tab
 * order, the panels, the words and keys of the pictures, and the names of the input controls.
 * Those four refer to controls by the name in the first, as do the lists in typed_texts.h, and the
 * compiler checks none of these strings, so a control has to be renamed in all of them together.
 * The functions can be called in any order, and each hands out a view of a table that does not
 * change once built.
 */
#include "ui/main_window_layout.h"

#include "ui/colours.h"

namespace ebbrane {

// Places count from the corner of the frame named by in(), or of the window without one: TimeUT at
// 120, 120 in Frame1 (2400, 480) in ClockFrame (1680, 120) lies at 4200, 720 in the window. A
// line's four numbers are its two ends, not a corner and a size. Each frame is listed before the
// rows inside it; keep it so, so that one pass from the top meets a parent before its children.
// Columns also line up across frames: DiffTimeHW at 720 in Differences, itself at 120, falls under
// PTimeHW at 840, so move them together.
std::span<const ControlRow> mainWindowRows() {
    // A table reads best a control a line.
    // clang-format off
    static const ControlRow rows[] = {
        // The left-hand column, always in view.
        label("Label1", 240, 120, 1212, 252, "Quenlow").colours(kRed, kWindowColour).centred().inFont(eras(10.2)),
        label("Label2", 120, 360, 1452, 372, "Ebbrane").colours(kRed, kWindowColour).centred().inFont(eras(16.2)),
        label("TodayDate", 360, 1080, 972, 372).colours(kGreen, kLime).bordered().centred().inFont(arial(10.8)),
        label("TimeNow", 360, 1560, 972, 372).colours(kWhite, kBlue).bordered().centred().inFont(arial(10.8)),
        label("ShowTimeAs", 0, 1680, 372, 252, "UT").colours(kBlue, kWindowColour).centred().inFont(arial(7.8)),
        line("Line1", 360, 2160, 1320, 2160, kRed, 2),
        picture("RedEnsign", 360, 2280, ":/pictures/foot.svg"),
        picture("SetTimes", 960, 2280, ":/pictures/clock.svg"),
        picture("QuenlowInfo", 360, 2880, ":/pictures/boat.svg"),
        picture("SetHWLW", 960, 2880, ":/pictures/range.svg"),
        picture("Help", 360, 3480, ":/pictures/lifering.svg"),
        picture("Predict", 960, 3480, ":/pictures/curve.svg"),
        picture("Exit", 360, 4080, ":/pictures/bluepeter.svg"),
        picture("Update", 960, 4080, ":/pictures/sounding.svg"),

        // The panels: placed and sized when they are opened.
        frame("ClockFrame", 1680, 120, 3492, 4332).colours(kNoColour, kWhite),
        frame("FootFrame", 1680, 120, 3492, 4332).colours(kNoColour, kWhite),
        frame("TideFrame", 1680, 120, 4092, 4332).colours(kNoColour, kWhite),
        frame("PredFrame", 1680, 120, 5172, 4332).colours(kNoColour, kWhite),
        frame("UpdateFrame", 1680, 120, 3492, 4332).colours(kNoColour, kWhite),

        // The boat's clock.
        image("Image1", 240, 360, ":/pictures/clock.svg").in("ClockFrame"),
        line("Line2", 720, 600, 2280, 600, kGrey).in("ClockFrame"),
        label("Label4", 240, 840, 2052, 1452,
              "The Computer clock is set to UT (GMT), British Summer Time (BST; GMT+1) or "
              "European Daylight Saving Time (BST+1)")
            .colours(kGrey).in("ClockFrame"),
        frame("Frame1", 2400, 480, 972, 1812).colours(kNoColour, kWhite).in("ClockFrame"),
        option("TimeUT", 120, 120, 612, 372, "UT").colours(0x0000C0, kWhite).in("Frame1"),
        option("TimeBST", 120, 720, 732, 372, "BST").colours(kBlue, kWhite).in("Frame1"),
        option("TimeDST", 120, 1320, 732, 372, "DST").colours(kBlue, kWhite).in("Frame1"),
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
        option("Foot0", 120, 240, 852, 252, "0cm").colours(kWhite, kBlue).in("Frame3"),
        option("Foot30", 120, 600, 852, 252, "30cm").colours(kWhite, kBlue).in("Frame3"),
        option("Foot50", 120, 960, 852, 252, "50cm").colours(kWhite, kBlue).in("Frame3"),
        option("Foot100", 120, 1320, 852, 252, "1m").colours(kWhite, kBlue).in("Frame3"),

        // The tide-table extract.
        label("Label9", 120, 360, 1452, 372, "Standard Port:").colours(kGrey, kWindowColour).rightAligned().in("TideFrame"),
        textBox("SPortName", 1680, 360, 2172, 372).inFont(arial(10.2, false)).in("TideFrame"),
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
        textBox("PTimeHW", 840, 1560, 732, 336).colours(kNavy).rightAligned().in("TideFrame"),
        textBox("PHeightHW", 1560, 1560, 732, 336).colours(kPurple).rightAligned().in("TideFrame"),
        textBox("PTimeLW", 2400, 1560, 732, 336).colours(kNavy, kWhite).rightAligned().in("TideFrame"),
        textBox("PHeightLW", 3120, 1560, 732, 336).colours(kPurple).rightAligned().in("TideFrame"),
        frame("Differences", 120, 1920, 3852, 1212, "Differences").colours(kNoColour, kWhite).in("TideFrame"),
        textBox("DiffTimeHW", 720, 240, 732, 336).colours(kNavy).rightAligned().in("Differences"),
        textBox("DiffHeightHW", 1440, 240, 732, 336).colours(kPurple).rightAligned().in("Differences"),
        textBox("DiffTimeLW", 2280, 240, 732, 336).colours(kNavy).rightAligned().in("Differences"),
        textBox("DiffHeightLW", 3000, 240, 732, 336).colours(kPurple).rightAligned().in("Differences"),
        picture("CalcDiff", 120, 600, ":/pictures/calculator.svg").in("Differences"),
        textBox("SecPortTimeHW", 720, 720, 732, 336).colours(kWhite, kNavy).rightAligned().in("Differences"),
        textBox("SecPortHeightHW", 1440, 720, 732, 336).colours(kWhite, kPurple).rightAligned().in("Differences"),
        textBox("SecPortTimeLW", 2280, 720, 732, 336).colours(kWhite, kNavy).rightAligned().in("Differences"),
        textBox("SecPortHeightLW", 3000, 720, 732, 336).colours(kWhite, kPurple).rightAligned().in("Differences"),
        picture("CalcRange", 240, 3240, ":/pictures/calculator.svg").in("TideFrame"),
        label("RangeType", 840, 3240, 1092, 252, "Standard").colours(kPurple, kWindowColour).rightAligned().in("TideFrame"),
        label("Label17", 1920, 3240, 1212, 252, "Tidal Range:").colours(kPurple, kWindowColour).rightAligned().in("TideFrame"),
        label("WorkRange", 3120, 3240, 732, 372).colours(kWhite, kPurple).bordered().rightAligned().in("TideFrame"),
        label("Label16", 120, 3720, 1692, 252, "Secondary Port?").colours(kGrey).in("TideFrame"),
        textBox("SecPortName", 1800, 3720, 2052, 372).inFont(arial(10.2, false)).in("TideFrame"),
        option("SecPortYes", 120, 3960, 732, 252, "Yes").colours(kNoColour, kWhite).in("TideFrame"),
        option("SecPortNo", 960, 3960, 612, 252, "No").colours(kNoColour, kWhite).in("TideFrame"),

        // The prediction.
        label("GraphTitle", 120, 240, 4932, 252).colours(kNavy, kWhite).inFont(arial(12)).in("PredFrame"),
        canvas("TideTrace", 120, 600, 4932, 2772).in("PredFrame"),
        label("Label21", 1920, 3480, 3132, 732,
              "Times and heights shown are approximate.  Enter new time and height after each of tide.")
            .colours(kGrey).in("PredFrame"),
        picture("CalcGraph", 120, 3720, ":/pictures/calculator.svg").in("PredFrame"),
        label("Label20", 600, 3720, 852, 492, "Click to refresh").colours(kGrey).in("PredFrame"),
        picture("Image4", 1440, 3720, ":/pictures/warning.svg").in("PredFrame"),

        // The arrival.
        label("Label26", 240, 240, 1452, 252, "Time to run:").inFont(arial(12)).in("UpdateFrame"),
        label("Run", 240, 600, 3012, 852, "00:00:00").colours(kBlue, kWhite).bordered().inFont(arial(36)).in("UpdateFrame"),
        label("Label27", 240, 1560, 2172, 612, "Estimated depth below keel at ETA:").inFont(arial(12)).in("UpdateFrame"),
        textBox("DepthLeft", 240, 2160, 1932, 840).colours(kWhite, kBlue).centred().inFont(arial(28.2)).in("UpdateFrame"),
        label("Label29", 2160, 2280, 372, 372, "m").inFont(arial(16.2)).in("UpdateFrame"),
        label("Warning", 2880, 1560, 492, 1332, "!").colours(kRed).inFont(arial(72)).in("UpdateFrame"),
        label("Label28", 240, 3120, 2172, 372, "Yachtsman's foot:").inFont(arial(12)).in("UpdateFrame"),
        label("Foot", 2520, 3120, 732, 372).colours(kWhite, kBlue).bordered().inFont(arial(12)).in("UpdateFrame"),
        line("Line5", 240, 3600, 3240, 3600, kRed, 3).in("UpdateFrame"),
        label("Label23", 240, 3720, 492, 372, "ETA:").colours(kGrey).inFont(arial(9)).in("UpdateFrame"),
        textBox("ETA", 660, 3720, 972, 372).in("UpdateFrame"),
        label("Label22", 1764, 3720, 732, 372, "Draught:").colours(kGrey).inFont(arial(9)).in("UpdateFrame"),
        textBox("Draught", 2520, 3720, 732, 372).in("UpdateFrame"),
        label("Label24", 2160, 3960, 252, 252, "(m)").colours(kGrey).inFont(arial(9)).in("UpdateFrame"),
    };
    // clang-format on
    return rows;
}

// The list holds every text box, option and canvas of mainWindowRows(), and no picture, label or
// frame; a new input control needs an entry here as well as its row. The order is set by hand and
// follows neither the rows nor the screen: TimeDST, the lowest of the three clock options, comes
// before TimeUT, the highest, and Foot30 comes before Foot0. Controls of the same panel stand next
// to each other, so moving an entry out of its group would make the order leave a panel and come
// back to it.
std::span<const char* const> mainWindowTabOrder() {
    // The array is static because the span returned only points at it: an ordinary local array
    // would be gone when the function returns, and the caller would read dead memory. The same
    // holds for the other tables here.
    static const char* const order[] = {
        "DepthLeft",       "ETA",          "Draught",       "TimeDST",       "TimeBST",
        "TimeUT",          "Foot30",       "Foot50",        "Foot100",       "Foot0",
        "SPortName",       "PTimeHW",      "PHeightHW",     "PTimeLW",       "PHeightLW",
        "SecPortYes",      "SecPortNo",    "SecPortName",   "DiffTimeHW",    "DiffHeightHW",
        "DiffTimeLW",      "DiffHeightLW", "SecPortTimeHW", "SecPortTimeLW", "SecPortHeightHW",
        "SecPortHeightLW", "TideTrace",
    };
    // The span takes its length from the array, so an entry can be added or removed with no count
    // to keep in step.
    return order;
}

// Each row ties together a picture of the left-hand column, the frame it belongs with, a
// whole-window width in twips, and one control inside that frame, directly or through an inner
// frame as TimeUT is through Frame1. That last control is also in mainWindowTabOrder(). The
// column's other three pictures, QuenlowInfo, Help and Exit, have no panel and so no row. All five
// frames start at the same corner, 1680, 120, and would cover one another if shown together.
std::span<const PanelRow> mainWindowPanels() {
    // The width must cover the frame's right edge plus the 108 twips PanelSlide allows for the
    // border, with some to spare, because PanelSlide::widen() climbs from 1788 by 20 and stops at
    // the last width not above its limit. For ClockFrame, (5460 - 1788) / 20 gives 183 whole
    // steps, so the window ends at 5448, or 5340 inside; the frame ends at 1680 + 3492 = 5172,
    // which leaves 168. TideFrame is the tightest: 6012 ends at 6008, or 5900 inside, against an
    // edge at 5772. A wider frame therefore needs a larger number here too.
    static const PanelRow panels[] = {
        {"SetTimes", "ClockFrame", 5460, "TimeUT"},  {"RedEnsign", "FootFrame", 5460, "Foot30"},
        {"SetHWLW", "TideFrame", 6012, "SPortName"}, {"Predict", "PredFrame", 7176, "TideTrace"},
        {"Update", "UpdateFrame", 5500, "ETA"},
    };
    return panels;
}

// There is one entry for every picture() row, the eight of the column and the four inside panels;
// the plain image() rows, Image1 and Image3, have none. A picture's row carries no caption, so
// these words are what tells pictures apart: CalcRange, CalcDiff and CalcGraph all show the same
// calculator. No key appears twice, and a new entry must keep it so, since Qt treats a shortcut
// held by two active owners as ambiguous.
std::span<const PictureHelp> mainWindowPictureHelp() {
    // The desktop's own keys where it has them (help, leave, refresh); else Alt and the
    // initial of what the picture opens or works out.
    static const PictureHelp help[] = {
        {"RedEnsign", "Yachtsman's foot: the safety margin", "Alt+F"},
        {"SetTimes", "Boat's clock: UT, BST or DST", "Alt+C"},
        {"QuenlowInfo", "About Ebbrane", "Alt+I"},
        {"SetHWLW", "Tide times and heights", "Alt+T"},
        {"Help", "Help", "F1"},
        {"Predict", "Tide curve for the next ten hours", "Alt+P"},
        {"Exit", "Exit", "Ctrl+Q"},
        {"Update", "Arrival: time to run and depth below the keel", "Alt+A"},
        {"CalcRange", "Calculate the tidal range", "Alt+R"},
        {"CalcDiff", "Calculate the secondary port's times and heights", "Alt+D"},
        {"CalcGraph", "Refresh the tide curve", "F5"},
        {"Image4", "Warning: how the curve is estimated", "Alt+W"},
    };
    return help;
}

// Covers all the text boxes, whose rows have no caption of their own, and the two options
// SecPortYes and SecPortNo, whose captions are a bare Yes and No that mean little without the
// label beside them. The clock and foot options are left out, as their captions, such as BST or
// 30cm, already say what they choose.
std::span<const SpokenName> mainWindowSpokenNames() {
    // Each name must make sense alone, without the headings on the screen: one Time heading stands
    // over a standard port box, a difference and a secondary port box, so the name says which it
    // is. Where a unit or clock is given it has to agree with the labels and the calculation: the
    // standard port's times are in UT, while the ETA goes by the boat's clock. No two names are
    // alike, which keeps the boxes distinct by name only.
    static const SpokenName names[] = {
        {"SPortName", "Standard port"},
        {"PTimeHW", "High water time, HHMM in UT"},
        {"PHeightHW", "High water height in metres"},
        {"PTimeLW", "Low water time, HHMM in UT"},
        {"PHeightLW", "Low water height in metres"},
        {"DiffTimeHW", "Difference: high water time, HHMM"},
        {"DiffHeightHW", "Difference: high water height in metres"},
        {"DiffTimeLW", "Difference: low water time, HHMM"},
        {"DiffHeightLW", "Difference: low water height in metres"},
        {"SecPortTimeHW", "Secondary port: high water time"},
        {"SecPortHeightHW", "Secondary port: high water height in metres"},
        {"SecPortTimeLW", "Secondary port: low water time"},
        {"SecPortHeightLW", "Secondary port: low water height in metres"},
        {"SecPortName", "Secondary port"},
        {"SecPortYes", "Secondary Port? Yes"},
        {"SecPortNo", "Secondary Port? No"},
        {"ETA", "ETA, HHMM by the boat's clock"},
        {"Draught", "Draught in metres"},
        {"DepthLeft", "Estimated depth below keel at ETA, metres"},
    };
    return names;
}

} // namespace ebbrane
