// The tide panel's calculations and the curve's refresh, as the window shows what they leave.
#include "ui/main_window/main_window.h"

#include "core/tide_curve.h"
#include "ui/card/passage_card_actions.h"
#include "ui/look/qt_text.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/shown_text.h"
#include "ui/plan/passage_plan_window.h"
#include "ui/tables/next_tides_window.h"
#include "ui/widgets/entry_marks.h"
#include "ui/widgets/picture_button.h"
#include "ui/widgets/trace_view.h"
#include "ui/widgets/window_note.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <utility>
#include <vector>

namespace ebbrane {

void QuenlowTides::calcGraph() {
    // A refresh is the tick's work done at once: the curve drawn again, and the depth, the
    // alarm and all that reads them brought up to it, by the one reckoning.
    const BorderWhile border(controls_.calcGraph);
    state_.CanvasCurve = {};
    watch(platform_.clock->now());
}

void QuenlowTides::afterTideEntry(RejectedEntry (*calculate)(TideState&)) {
    AcceptedTide before = state_.Tide;
    std::vector<FollowingTide> following;
    following.swap(before.following);
    const RejectedEntry refused = calculate(state_);
    // The same pair worked out again is the same tide: the tides typed after it still follow.
    const bool sameTide = before.given && state_.Tide == before;
    if (sameTide) {
        state_.Tide.following = std::move(following);
    }
    QLineEdit* refusedBox = nullptr;
    for (const ShownText<QLineEdit>& entry : mainWindowEntries()) {
        QLineEdit* box = controls_.*entry.control;
        if (refused && entry.field == refused->box) {
            refusedBox = box;
        } else if (!refused && box != controls_.eta && box != controls_.draught) {
            markEntry(box, {}); // every box of the tide was read
        }
    }
    if (refusedBox != nullptr) {
        // The refused box takes the cursor, then shows as emptied if it held a time.
        refusedBox->setFocus();
    }
    showState();
    cards_->update();
    if (passagePlan_ != nullptr) {
        passagePlan_->refresh();
    }
    if (!sameTide && nextTides_ != nullptr && nextTides_->tideWorkedOut()) {
        // Said here too: the Next tides window may be closed, or behind this one.
        note_->tell(QStringLiteral(
            "A new tide: the next tides typed after the last one are cleared (Alt+N to type "
            "them again)"));
    }
    if (refusedBox != nullptr) {
        markEntry(refusedBox, qt(refused->message));
        // Chosen by the arrow keys, an option takes the keyboard after it is clicked: the
        // refused box takes it back once that is done.
        QTimer::singleShot(0, refusedBox, [refusedBox] {
            if (!entryMark(refusedBox).isEmpty() && !refusedBox->hasFocus()) {
                refusedBox->setFocus();
                showEntryMark(refusedBox);
            }
        });
    }
}

void QuenlowTides::showState() {
    for (const ShownText<QLineEdit>& entry : mainWindowEntries()) {
        showText(controls_.*entry.control, state_.*entry.field);
    }
    for (const ShownText<QLabel>& display : mainWindowDisplays()) {
        showText(controls_.*display.control, state_.*display.field);
    }
    controls_.differences->setVisible(state_.DifferencesShown);
    showWarning();
}
} // namespace ebbrane
