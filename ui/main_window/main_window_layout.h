#pragma once

#include "core/tide_state.h"
#include "ui/builder/control_rows.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ebbrane {

class PictureButton;
class TraceView;

// The main window's controls that its wiring works with, each filled once as the window is
// built from its rows. The object names stay the rows' names: they are what the tests and
// a screen reader's user know the controls by.
struct MainWindowControls {
    // The left-hand column.
    QLabel* todayDate;
    QLabel* timeNow;
    QLabel* showTimeAs;
    PictureButton* footPicture;
    PictureButton* clockPicture;
    PictureButton* about;
    PictureButton* tidePicture;
    PictureButton* help;
    PictureButton* predict;
    PictureButton* exit;
    PictureButton* arrivalPicture;

    // The panels.
    QGroupBox* clockFrame;
    QGroupBox* footFrame;
    QGroupBox* tideFrame;
    QGroupBox* predFrame;
    QGroupBox* updateFrame;

    // The boat's clock and the margin.
    QRadioButton* timeUT;
    QRadioButton* timeBST;
    QRadioButton* timeDST;
    QLabel* clockRemark;
    QRadioButton* foot0;
    QRadioButton* foot30;
    QRadioButton* foot50;
    QRadioButton* foot100;

    // The tide-table extract.
    QLineEdit* sPortName;
    QLineEdit* pTimeHW;
    QLineEdit* pHeightHW;
    QLineEdit* pTimeLW;
    QLineEdit* pHeightLW;
    QGroupBox* differences;
    QLineEdit* diffTimeHW;
    QLineEdit* diffHeightHW;
    QLineEdit* diffTimeLW;
    QLineEdit* diffHeightLW;
    PictureButton* calcDiff;
    QLineEdit* secPortTimeHW;
    QLineEdit* secPortHeightHW;
    QLineEdit* secPortTimeLW;
    QLineEdit* secPortHeightLW;
    PictureButton* calcRange;
    QLabel* rangeType;
    QLabel* workRange;
    QLineEdit* secPortName;
    QRadioButton* secPortYes;
    QRadioButton* secPortNo;

    // The prediction.
    QLabel* graphTitle;
    TraceView* trace;
    PictureButton* calcGraph;
    PictureButton* warnPicture;

    // The arrival.
    QLabel* run;
    QLineEdit* depthLeft;
    QLabel* warning;
    QLabel* foot;
    QLineEdit* eta;
    QLineEdit* draught;
};

// The main window's left-hand column, its five panels and everything on them.
std::span<const ControlRow> mainWindowRows();

// The controls that take the input focus, in the order the Tab key visits them.
std::vector<QWidget*> mainWindowTabOrder(const MainWindowControls& controls);

enum class PanelId { Clock, Foot, Tide, Prediction, Arrival };

// Each panel, the picture button that opens it and the window width it asks for. The
// keyboard goes to its first entry as it opens; where that is a group of options, to the one
// chosen.
struct PanelRow {
    PanelId id;
    PictureButton* button;
    QWidget* frame;
    std::int16_t windowWidth;
    QWidget* firstEntry;
    std::vector<QRadioButton*> firstOptions = {};
};
std::array<PanelRow, 5> mainWindowPanels(const MainWindowControls& controls);

// What each picture button does, for its tooltip and for a screen reader: a picture alone
// tells it nothing. The keys press it without a mouse.
struct PictureHelp {
    PictureButton* MainWindowControls::*button;
    const char* tip;
    const char* keys;
};
std::span<const PictureHelp> mainWindowPictureHelp();

// What a screen reader says of each box and option: the words of the labels a sighted
// sailor reads beside it.
std::vector<std::pair<QWidget*, const char*>>
mainWindowSpokenNames(const MainWindowControls& controls);

// A text of the record and the box or label of the main window that shows it.
template <typename Widget> struct ShownText {
    Widget* MainWindowControls::*control;
    std::string TideState::*field;
};
// The record's texts the sailor types into; the calculations may rewrite them.
std::span<const ShownText<QLineEdit>> mainWindowEntries();
// The labels that show what the calculations leave.
std::span<const ShownText<QLabel>> mainWindowDisplays();

} // namespace ebbrane
