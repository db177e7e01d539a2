// The windows beside the main one for what is typed from the tide tables, and the passage
// card.
#include "ui/main_window/main_window.h"

#include "core/arrival_watch.h"
#include "core/following_tides.h"
#include "ui/card/passage_card_actions.h"
#include "ui/look/qt_text.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/plan/passage_plan_window.h"
#include "ui/tables/next_tides_window.h"
#include "ui/tables/secondary_port_window.h"
#include "ui/widgets/entry_marks.h"
#include "ui/widgets/trace_view.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace ebbrane {

void QuenlowTides::connectSecondaryPorts() {
    auto* differences = new QAction(QStringLiteral("Secondary port differences\u2026"), this);
    differences->setObjectName(QStringLiteral("SecondaryPortDifferences"));
    differences->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    connect(differences, &QAction::triggered, this, [this] { secondaryPorts()->open(); });
    addAction(differences);
    controls_.differences->addAction(differences);
    controls_.differences->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void QuenlowTides::connectNextTides() {
    auto* next = new QAction(QStringLiteral("Next tides\u2026"), this);
    next->setObjectName(QStringLiteral("NextTidesOpen"));
    next->setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
    next->setToolTip(QStringLiteral("The tides after the tide panel's pair, from the same table "
                                    "page (Alt+N)"));
    connect(next, &QAction::triggered, this, [this] { nextTides()->open(); });
    addAction(next);
    controls_.tideFrame->addAction(next);
    controls_.tideFrame->setContextMenuPolicy(Qt::ActionsContextMenu);
}

NextTidesWindow* QuenlowTides::nextTides() {
    if (nextTides_ != nullptr) {
        return nextTides_;
    }
    nextTides_ = new NextTidesWindow(
        [this]() -> const AcceptedTide& { return state_.Tide; },
        [this](std::vector<TypedTide>& typed) { return AcceptFollowingTides(state_, typed); },
        this);
    // The curve on show runs through the tides as they now stand.
    connect(nextTides_, &NextTidesWindow::tidesChanged, this, [this] {
        if (state_.Stage == Stage::Predicting) {
            calcGraph();
        }
        showState();
        cards_->update();
    });
    return nextTides_;
}

SecondaryPortWindow* QuenlowTides::secondaryPorts() {
    // Built, and the saved ports read, when first asked for: most passages need none of it.
    if (secondaryPorts_ != nullptr) {
        return secondaryPorts_;
    }
    // A secondary port's differences worked out from its entry in the tables, for the tide on
    // the tide panel, and typed into the Differences as if by hand.
    secondaryPorts_ = new SecondaryPortWindow(
        [this] {
            return StandardTideTexts{qt(state_.PTimeHW), qt(state_.PHeightHW), qt(state_.PTimeLW),
                                     qt(state_.PHeightLW)};
        },
        this);
    connect(secondaryPorts_, &SecondaryPortWindow::differencesWorkedOut, this,
            [this](const QString& timeHW, const QString& heightHW, const QString& timeLW,
                   const QString& heightLW) {
                const MainWindowControls& c = controls_;
                if (const QString port = secondaryPorts_->portName(); !port.isEmpty()) {
                    c.secPortName->setText(port);
                }
                c.diffTimeHW->setText(timeHW);
                c.diffHeightHW->setText(heightHW);
                c.diffTimeLW->setText(timeLW);
                c.diffHeightLW->setText(heightLW);
                afterTideEntry(CalcWorkedDifferences);
            });
    return secondaryPorts_;
}

void QuenlowTides::connectPassageCard() {
    // The passage card, printed or saved: the tide as it stands when it is asked for.
    cards_ = new PassageCardActions(
        this, [this]() -> const TideState& { return state_; },
        [this] {
            return CardFacts{platform_.clock->now(), qt(state_.TodayDate),
                             controls_.trace->keelLineShown(),
                             passagePlan_ != nullptr ? passagePlan_->onCard() : nullptr};
        },
        CardDialogs::standard(), note_);
    // Whether a card can be made changes with what is typed or chosen, after the window has
    // taken it in, and with each calculation.
    for (const ShownText<QLineEdit>& entry : mainWindowEntries()) {
        connect(controls_.*entry.control, &QLineEdit::textChanged, cards_,
                &PassageCardActions::update);
    }
    for (QRadioButton* option :
         {controls_.timeUT, controls_.timeBST, controls_.timeDST, controls_.foot0, controls_.foot30,
          controls_.foot50, controls_.foot100, controls_.secPortYes, controls_.secPortNo}) {
        connect(option, &QAbstractButton::toggled, cards_, &PassageCardActions::update);
    }
}

void QuenlowTides::connectPassagePlan() {
    auto* plan = new QAction(QStringLiteral("Passage plan\u2026"), this);
    plan->setObjectName(QStringLiteral("PassagePlanOpen"));
    plan->setShortcut(QKeySequence(Qt::ALT | Qt::Key_L));
    plan->setToolTip(QStringLiteral("The tide, the windows of water and the departures for any "
                                    "day and hour (Alt+L)"));
    connect(plan, &QAction::triggered, this, [this] { passagePlan()->open(); });
    addAction(plan);
    // A box the plan filled says so until the sailor types over it.
    const MainWindowControls& c = controls_;
    for (QLineEdit* box : {c.pTimeHW, c.pHeightHW, c.pTimeLW, c.pHeightLW}) {
        connect(box, &QLineEdit::textEdited, box, [box] { sourceEntry(box, {}); });
    }
}

PassagePlanWindow* QuenlowTides::passagePlan() {
    if (passagePlan_ != nullptr) {
        return passagePlan_;
    }
    // The plan reads the tide and the choices as they stand; it never touches the watch,
    // except for a charted depth the sailor counts at the arrival.
    passagePlan_ = new PassagePlanWindow(
        [this] {
            PlanSource source;
            const AcceptedTide& tide = state_.Tide;
            source.tide = tide;
            source.portName = tide.given ? tide.entries.portName : state_.SPortName;
            source.secondary =
                tide.given ? tide.entries.secPort == SecPortChoice::Yes
                           : state_.SecPort == SecPortChoice::Yes && !state_.SecPortName.empty();
            source.clock = state_.BoatClock;
            source.margin = state_.FootMargin;
            source.draught = GivenDraught(state_);
            if (state_.EtaGiven) {
                source.etaBoatMins = state_.EtaSecs / 60;
            }
            source.now = platform_.clock->now();
            return source;
        },
        this);
    connect(passagePlan_, &PassagePlanWindow::arrivalChartedDepthChanged, this,
            [this](std::optional<double> metres) {
                // The next tick counts it, in the depth box, its tooltip and the alarm alike.
                state_.ChartedDepth = metres.value_or(0);
                state_.ChartedDepthUnreadable = !metres;
            });
    connect(passagePlan_, &PassagePlanWindow::pairTaken, this,
            [this](const TablePair& pair, const QString& source) {
                const MainWindowControls& c = controls_;
                const std::pair<QLineEdit*, const std::string*> boxes[] = {
                    {c.pTimeHW, &pair.hwTime},
                    {c.pHeightHW, &pair.hwHeight},
                    {c.pTimeLW, &pair.lwTime},
                    {c.pHeightLW, &pair.lwHeight}};
                for (const auto& [box, text] : boxes) {
                    box->setText(qt(*text));
                    sourceEntry(box, source);
                }
                // The days ahead are a standard port's own tide: worked out as one, as the
                // range's calculator or No for a secondary port does.
                if (c.secPortNo->isChecked()) {
                    afterTideEntry(CalcRange);
                } else {
                    c.secPortNo->setChecked(true);
                }
            });
    return passagePlan_;
}

} // namespace ebbrane
