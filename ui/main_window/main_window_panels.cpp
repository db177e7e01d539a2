// The panels sliding out beside the column, and the rule that the prediction follows the tide
// panel.
#include "ui/main_window/main_window.h"

#include "ui/look/qt_text.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/panel_slide.h"
#include "ui/main_window/shown_text.h"
#include "ui/widgets/picture_button.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolTip>

namespace ebbrane {

namespace {

// The narrowing of OpenExt happens only from a window wider than this.
constexpr int kOpenThreshold = 2000;

const QString kTidePanelFirst = QStringLiteral("Open the tide panel first");
// The curve's panel is kept while it runs; the tide panel, then the curve, show it again.
const QString kCurveRuns =
    QStringLiteral("The curve still runs: open the tide panel, then the curve, to see it");
const QString kCurveRunsTip =
    QStringLiteral("it still runs; open the tide panel, then the curve, to see it");
constexpr int kBriefly = 4000; // ms

} // namespace

int QuenlowTides::widthTwips() const {
    return slide_->widthTwips();
}

void QuenlowTides::closeOfferedList(const QLineEdit* box) {
    QCompleter* completer = box->completer();
    if (completer == nullptr) {
        return;
    }
    completer->popup()->hide();
    // Where the platform made the list the active window, its box's window takes the
    // keyboard back, or no box of it could take the cursor.
    if (QApplication::activeWindow() == completer->popup()) {
        box->window()->activateWindow();
    }
}

void QuenlowTides::CloseExt(int fromWidth) {
    // A list offered at a box goes with its panel, not left floating over the next one.
    for (const ShownText<QLineEdit>& entry : mainWindowEntries()) {
        closeOfferedList(controls_.*entry.control);
    }
    for (const Panel& panel : panels_) {
        panel.frame->hide();
    }
    slide_->narrow(fromWidth);
}

void QuenlowTides::OpenExt(int ExtOpenWidth) {
    // A window still open on a panel first narrows to its column, from the width asked for.
    if (slide_->widthTwips() > kOpenThreshold) {
        CloseExt(ExtOpenWidth);
    }
    slide_->widen(ExtOpenWidth);
}

void QuenlowTides::openPanel(const Panel& panel, std::function<void()> opened) {
    // The picture keeps its border while the panel slides out.
    auto border = std::make_shared<BorderWhile>(panel.button);
    OpenExt(panel.windowWidth);
    slide_->then([this, &panel, border = std::move(border), opened = std::move(opened)]() mutable {
        panel.frame->show();
        if (panel.id == PanelId::Arrival) {
            ApplyMargin(state_);
            showState();
        }
        border.reset();
        if (panel.id == PanelId::Tide) {
            state_.Stage = Stage::TidePanel;
            showStageRule();
        }
        focusFirstEntry(panel);
        if (tickPending_) {
            tickPending_ = false;
            watch(platform_.clock->now());
        }
        if (opened) {
            opened();
        }
    });
}

void QuenlowTides::focusFirstEntry(const Panel& panel) {
    // The keyboard goes with the eye, to the panel's first entry: of a group of options, to
    // the one chosen.
    QWidget* stop = panel.firstEntry;
    for (QRadioButton* option : panel.firstOptions) {
        if (option->isChecked()) {
            stop = option;
        }
    }
    stop->setFocus(Qt::OtherFocusReason);
}

bool QuenlowTides::sliding() const {
    return slide_->sliding();
}

void QuenlowTides::predict() {
    const Panel& prediction = panel(PanelId::Prediction);
    {
        const BorderWhile border(prediction.button);
        // The prediction needs the tide panel first, and opens once while it runs. A press
        // that does nothing says why, beside the picture, unless the curve is on view.
        if (state_.Stage != Stage::TidePanel) {
            if (prediction.frame->isHidden()) {
                QToolTip::showText(
                    prediction.button->mapToGlobal(QPoint(prediction.button->width(), 0)),
                    state_.Stage == Stage::Predicting ? kCurveRuns : kTidePanelFirst,
                    prediction.button, {}, kBriefly);
            }
            return;
        }
    }
    openPanel(prediction, [this] {
        state_.Stage = Stage::Predicting;
        showStageRule();
    });
}

const QuenlowTides::Panel& QuenlowTides::panel(PanelId id) const {
    return panels_.at(static_cast<std::size_t>(id));
}

void QuenlowTides::showStageRule() {
    // The curve's picture tells, as long as a press on it does nothing, what it waits for.
    PictureButton* predict = controls_.predict;
    if (predictTip_.isEmpty()) {
        predictTip_ = predict->toolTip();
    }
    // "Tide curve for the next ten hours: open the tide panel first (Alt+P)"
    QString tip = predictTip_;
    if (state_.Stage != Stage::TidePanel) {
        tip.insert(tip.lastIndexOf(QStringLiteral(" (")),
                   QStringLiteral(": ") + (state_.Stage == Stage::Predicting
                                               ? kCurveRunsTip
                                               : kTidePanelFirst.toLower()));
    }
    predict->setToolTip(tip);
}

} // namespace ebbrane
