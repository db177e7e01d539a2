#include "ui/info/info_windows.h"

#include "ui/look/colours.h"
#include "ui/look/twips.h"
#include "ui/widgets/picture_button.h"

#include <QIcon>
#include <QShortcut>

namespace ebbrane {
namespace {

constexpr const char* kLegalTerms =
    "Ebbrane is free software: you may pass it on and change it under the GNU General Public "
    "License, version 3 or any later version. It is given as it is, without warranty of any "
    "kind: not even that it is fit for any purpose.\n\nCopyright \u00A9 2026 The Ebbrane "
    "developers.";

std::span<const ControlRow> warnRows() {
    // A table reads best a control a line.
    // clang-format off
    static const ControlRow rows[] = {
        label("Label1", 120, 120, 5532, 612, "Important Warning!").colours(kRed).inFont(eras(24)),
        label("Label2", 120, 840, 5172, 252, "This program employs the following formula:").colours(kGrey),
        label("Label3", 120, 1200, 5172, 252, "Height difference = R/2 (1 - cos ((180 x t)/T))")
            .colours(kBlack).centred(),
        label("Label4", 120, 1560, 5172, 492,
              "where R = range of next tide, t = interval to next high or low water and T = "
              "duration of rise/fall.")
            .colours(kGrey),
        label("Label5", 120, 2160, 5052, 1452,
              "The results are estimates and only apply to tides which show a regular sinusoidal "
              "pattern (ie the curve looks like a sine wave).  Add a safety margin (see "
              "Yachtsman's Foot).  The program is only an aid -- don't let it take over from "
              "either your seamanship skills or your common sense.")
            .colours(kGrey),
        picture("Image1", 4800, 3600, ":/pictures/bluepeter.svg").as<&InfoWindowControls::closer>(),
    };
    // clang-format on
    return rows;
}

std::span<const ControlRow> helpRows() {
    // A table reads best a control a line.
    // clang-format off
    static const ControlRow rows[] = {
        image("Image1", 120, 120, ":/pictures/boat.svg"),
        label("Label1", 720, 240, 3132, 372, "Ebbrane Help").colours(kRed, kWindowColour).inFont(eras(13.8)),
        picture("Image2", 5280, 240, ":/pictures/bluepeter.svg").as<&InfoWindowControls::closer>(),
        line("Line1", 120, 720, 5640, 720, kRed, 3),
        label("Label2", 96, 828, 5568, 1104,
              "Once the program is set up the ETA and other variables can be changed, more or "
              "less, at will. But there is a recommended sequence for getting started. This is "
              "shown below. 1 and 2 can be used at any time.  3-4-5 must be used in sequence.")
            .colours(kGrey),
        image("Image3", 120, 2040, ":/pictures/foot.svg"),
        label("Label3", 720, 2040, 4932, 492,
              "1. Check that the Fisherman's Foot (a safety margin) is set as you prefer it.")
            .colours(kGrey).inFont(arial(9)),
        image("Image4", 132, 2640, ":/pictures/clock.svg"),
        label("Label4", 720, 2640, 4932, 492,
              "2. Indicate whether the ship's clock is set to UT, BST or DST.")
            .colours(kGrey).inFont(arial(9)),
        image("Image6", 120, 3240, ":/pictures/range.svg"),
        label("Label5", 720, 3240, 4932, 492,
              "3. Enter details of next High Water and Low Water for Primary Port and (if "
              "needed) Secondary Port differences.")
            .colours(kGrey).inFont(arial(9)),
        image("Image5", 120, 3840, ":/pictures/curve.svg"),
        label("Label6", 720, 3840, 4932, 492,
              "4. Click here to view the curve for the estimated rise and fall of the tide over "
              "the next ten hours.")
            .colours(kGrey).inFont(arial(9)),
        image("Image7", 120, 4440, ":/pictures/sounding.svg"),
        label("Label7", 720, 4440, 4932, 732,
              "5. Enter draught of vessel and ETA to show time to run and approximate depth "
              "under keel at arrival.  The ETA can be updated at any stage.")
            .colours(kGrey).inFont(arial(9)),
        line("Line2", 120, 5280, 5640, 5280, kRed, 3),
        image("Image8", 120, 5520, ":/pictures/boat.svg"),
        label("Label8", 600, 5520, 1452, 492, "Information about Quenlow Software").colours(kGrey).inFont(arial(7.8)),
        image("Image9", 2040, 5520, ":/pictures/lifering.svg"),
        label("Label9", 2520, 5520, 1092, 492, "Activates this Help Window").colours(kGrey).inFont(arial(7.8)),
        image("Image10", 3720, 5520, ":/pictures/bluepeter.svg"),
        label("Label10", 4200, 5520, 1452, 492, "Blue Peter signals your departure.").colours(kGrey).inFont(arial(7.8)),
    };
    // clang-format on
    return rows;
}

std::span<const ControlRow> aboutRows() {
    // A table reads best a control a line.
    // clang-format off
    static const ControlRow rows[] = {
        image("Image1", 120, 120, ":/pictures/boat-oval.svg", 3168, 2952),
        label("Label9", 3480, 120, 2172, 1812,
              "If this program helped you avoid coming to an embarrassing stop, perhaps you would "
              "consider making a small contribution towards my new depth-finder?")
            .colours(kGrey, kWindowColour),
        label("Label3", 3480, 2040, 2052, 1212,
              "A message to the e-mail address below will get you payment details and updates on "
              "new programs.")
            .colours(kGrey),
        label("Label5", 240, 3000, 3012, 372, about::kProductLine).colours(kRed).centred().inFont(eras(13.8)),
        label("Label6", 4200, 3240, 2172, 252, about::kAuthor).colours(kGrey).inFont(arial(10.2, true, true)),
        label("Label8", 600, 3360, 2412, 252, about::kCopyright).inFont(arial(10.2, false)),
        line("Line1", 240, 3600, 5640, 3600, kGrey),
        label("Label4", 2520, 3720, 2052, 372, about::kEmail).inFont(arial(10.2, false)),
        label("Label7", 960, 3960, 3612, 372, about::kWeb).inFont(arial(10.2, false)),
        label("Label1", 120, 4080, 4692, 612, "Quenlow Software").colours(kRed).centred().inFont(eras(24)),
        picture("Image3", 5040, 3720, ":/pictures/warning.svg").as<&InfoWindowControls::legal>(),
        picture("Image2", 5040, 4200, ":/pictures/bluepeter.svg").as<&InfoWindowControls::closer>(),
    };
    // clang-format on
    return rows;
}

std::span<const ControlRow> legalRows() {
    // A table reads best a control a line.
    // clang-format off
    static const ControlRow rows[] = {
        image("Image1", 120, 120, ":/pictures/boat.svg"),
        label("Label1", 720, 240, 3132, 372, "Please read this!").colours(kRed, kWindowColour).inFont(eras(16.2)),
        image("Image3", 5160, 120, ":/pictures/ensign.svg", 504, 504),
        line("Line1", 120, 720, 5640, 720, kRed, 3),
        label("Label2", 360, 840, 2292, 3252, kLegalTerms).colours(kGrey, kWindowColour),
        line("Line2", 2880, 840, 2880, 4080).styled(Qt::DotLine),
        label("Label3", 3120, 840, 2412, 972,
              "No liability is accepted for either errors or for the misuse of this product.")
            .colours(kGrey, kWindowColour),
        label("Label4", 3120, 1920, 2532, 1692,
              "While all products are pre-screened for viruses, it is recommended that users "
              "carry out further screening on their own PC before running the product.")
            .colours(kGrey, kWindowColour),
        label("Label5", 3120, 3720, 1452, 492, about::kCopyright).colours(kGrey, kWindowColour).inFont(arial(7.8)),
        picture("Image2", 5160, 3720, ":/pictures/bluepeter.svg").as<&InfoWindowControls::closer>(),
    };
    // clang-format on
    return rows;
}

constexpr Qt::WindowFlags kSizableWithButtons =
    Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
    Qt::WindowCloseButtonHint;

} // namespace

const InfoWindowLayout& infoWindowLayout(InfoWindow window) {
    // A tool window stays out of the task bar.
    static const InfoWindowLayout layouts[] = {
        {"Warn", "Warning!", ":/pictures/warning.svg",
         Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint, false, 648, 2160, 5340, 4140,
         warnRows()},
        {"TideHelp", "Quenlow Tides", ":/pictures/lifering.svg", kSizableWithButtons, false, 852,
         756, 5772, 6060, helpRows()},
        {"QuenlowSoft", "Quenlow Software", ":/pictures/boat.svg",
         Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
             Qt::MSWindowsFixedSizeDialogHint,
         true, 744, 1752, 5772, 4740, aboutRows()},
        {"QuenlowLegals", "Quenlow Legal Matters", ":/pictures/warning.svg", kSizableWithButtons,
         false, 648, 1404, 5772, 4236, legalRows()},
    };
    return layouts[static_cast<int>(window)];
}

QWidget* buildInfoWindow(InfoWindow which, QWidget* owner, const std::function<void()>& openLegal) {
    const InfoWindowLayout& layout = infoWindowLayout(which);
    auto* window = new QWidget(owner, layout.flags);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QString::fromUtf8(layout.name));
    window->setWindowTitle(QString::fromUtf8(layout.caption));
    window->setWindowIcon(QIcon(QString::fromUtf8(layout.icon)));
    window->setFont(makeFont(arial(10.2)));
    QPalette background = window->palette();
    background.setColor(QPalette::Window, Qt::white);
    window->setPalette(background);
    window->setAutoFillBackground(true);

    const QRect place = twipsRect(layout.left, layout.top, layout.width, layout.height);
    window->setGeometry(place);
    if (layout.fixedSize) {
        window->setFixedSize(place.size());
    }
    const auto controls = buildControls<InfoWindowControls>(window, layout.rows);
    PictureButton* closer = controls.closer;
    closer->setToolTip(QStringLiteral("Close"));
    closer->setAccessibleName(QStringLiteral("Close"));
    QObject::connect(closer, &PictureButton::clicked, window, &QWidget::close);
    // Closed from the keyboard as any desktop's small window is.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        QObject::connect(new QShortcut(keys, window), &QShortcut::activated, window,
                         &QWidget::close);
    }
    if (controls.legal != nullptr && openLegal) {
        QObject::connect(controls.legal, &PictureButton::clicked, window, openLegal);
    }
    return window;
}

void InfoWindows::open(InfoWindow which) {
    QPointer<QWidget>& window = windows_.at(static_cast<std::size_t>(which));
    // A closed window is on its way out; it is not brought back.
    if (window == nullptr || !window->isVisible()) {
        // The legal window belongs to the program, not to the about window: it stays open
        // when the about window is closed.
        window = buildInfoWindow(which, owner_, [this] { open(InfoWindow::QuenlowLegals); });
    }
    // Never two of one: a window already open only comes forward.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace ebbrane
