// The once-a-second watch as the window shows and tells it, and the crew's acknowledgement
// of the alarm.
#include "ui/main_window/main_window.h"

#include "core/alarm.h"
#include "core/clock_texts.h"
#include "core/port_curve.h"
#include "core/tide_curve.h"
#include "core/tide_entry.h"
#include "ui/card/passage_card_actions.h"
#include "ui/look/qt_text.h"
#include "ui/look/text_fit.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/panel_slide.h"
#include "ui/main_window/shown_text.h"
#include "ui/plan/passage_plan_window.h"
#include "ui/tables/next_tides_window.h"
#include "ui/widgets/accessible.h"
#include "ui/widgets/entry_marks.h"
#include "ui/widgets/trace_view.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace ebbrane {

void QuenlowTides::connectAcknowledgement() {
    // The crew acknowledges the alarm with a press on the "!", its key, or the desktop's
    // notification; a screen reader presses the "!" as a button.
    acknowledge_ = new QAction(QStringLiteral("Acknowledge the alarm"), this);
    acknowledge_->setObjectName(QStringLiteral("AcknowledgeAlarm"));
    acknowledge_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_K));
    acknowledge_->setShortcutContext(Qt::ApplicationShortcut);
    connect(acknowledge_, &QAction::triggered, this, &QuenlowTides::acknowledgeAlarm);
    addAction(acknowledge_);
    controls_.warning->addAction(acknowledge_);
    controls_.warning->setAccessibleName(QStringLiteral("Alarm: press to acknowledge"));
    // A screen reader may have met the "!" as a plain label already: met again, it is a button.
    if (QAccessibleInterface* met = QAccessible::queryAccessibleInterface(controls_.warning)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(met));
    }
    controls_.warning->installEventFilter(this);
    if (platform_.desktop) {
        platform_.desktop->onAcknowledge([this] { acknowledgeAlarm(); });
    }
}

bool QuenlowTides::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls_.warning && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        acknowledgeAlarm();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QuenlowTides::acknowledgeAlarm() {
    if (AcknowledgeAlarm(state_)) {
        showWarning();
        showDepthNote();
        tellTheDesktop();
    }
}

void QuenlowTides::tick() {
    watch(platform_.clock->now());
}

void QuenlowTides::watch(const QDateTime& reading) {
    if (!timer_->isActive()) {
        scheduleTick(reading);
    }
    if (slide_->sliding()) {
        tickPending_ = true;
        return;
    }
    const std::string time = timeText(reading).toStdString();
    const std::string date = platform_.clock->dateText(reading.date()).toStdString();
    const std::int16_t startBefore = state_.Curve.startBoatMins;
    readBoatDate(reading);
    // Summer time begins or ends under way: the remark follows the computer, the choice stays.
    if (reading.offsetFromUtc() != computerOffsetSecs_) {
        computerOffsetSecs_ = reading.offsetFromUtc();
        showClockRemark();
    }
    Tick(state_, time, date, controls_.trace->canvas(), beep_);
    showTableNotes();
    keepCursorOnItsMinute(startBefore);
    showWaterWindow(); // before the curve is shown: its readout tells of this curve
    controls_.trace->showDrawing();
    showWatch();
    tellTheDesktop();
    if (passagePlan_ != nullptr) {
        passagePlan_->refresh();
    }
    // A tick only brings the readouts up to the entries: a card that could be made still can.
    if (!cards_->printAction()->isEnabled()) {
        cards_->update();
    }
}

void QuenlowTides::showClockRemark() {
    controls_.clockRemark->setText(qt(ClockRemark(state_.BoatClock, computerOffsetSecs_)));
}

void QuenlowTides::keepCursorOnItsMinute(std::int16_t startBefore) {
    // The keyboard's cursor marks a minute of the day, and the curve moves on beneath it: the
    // cursor keeps its minute, and rests at the curve's start once that minute has passed.
    const int moved = WrapIntoDay(state_.Curve.startBoatMins - startBefore);
    if (moved != 0) {
        controls_.trace->moveCursorBy(-moved);
    }
}

void QuenlowTides::tellTheDesktop() {
    // The alarm raised to the crew, as the tick decided it: below decks or behind another
    // window the sailor still hears of it.
    const WatchReport& report = state_.Report;
    const bool starts = report.raised && !alarming_;
    alarming_ = report.raised;
    if (platform_.desktop) {
        if (starts && !isActiveWindow()) {
            platform_.desktop->askAttention(this);
        }
        platform_.desktop->showAlarm(
            report.raised
                ? std::optional(DesktopAlarm{qt(AlarmTitle(state_)), qt(AlarmBody(state_)),
                                             state_.Acknowledged.has_value()})
                : std::nullopt);
        platform_.desktop->keepAwake(report.watching);
    }
}

void QuenlowTides::readBoatDate(const QDateTime& reading) {
    // The date the tables' page is for: a listed port's prediction is worked out for it, with
    // the time read in the same reading.
    if (reading.date().isValid()) {
        state_.BoatDate = static_cast<std::int32_t>(reading.date().toJulianDay() -
                                                    QDate(1970, 1, 1).toJulianDay());
    }
}

void QuenlowTides::showTableNotes() {
    const MainWindowControls& c = controls_;
    std::array<QString, 4> notes; // PTimeHW, PHeightHW, PTimeLW, PHeightLW
    std::array<NextTidesWindow::RowNote, kMostFollowingTides> rows;
    if (const auto& port = state_.Curve.port; port && state_.Tide.given) {
        for (std::size_t i = 0; i < port->typed.size() && i < port->notes.size(); ++i) {
            const TableTide& typed = port->typed[i];
            const TableNote& note = port->notes[i];
            switch (typed.box) {
            case TideBox::HighWater:
            case TideBox::LowWater: {
                const std::size_t at = typed.box == TideBox::HighWater ? 0 : 2;
                notes[at] = qt(note.time);
                notes[at + 1] = qt(note.height);
                break;
            }
            case TideBox::Following:
                if (typed.row >= 0 && static_cast<std::size_t>(typed.row) < rows.size()) {
                    rows[static_cast<std::size_t>(typed.row)] = {typed.timeText, typed.heightText,
                                                                 note.time, note.height};
                }
                break;
            }
        }
    }
    // A note speaks of what was typed: it stands while the panel holds what was calculated.
    const bool unchanged = EntriesUnchanged(state_);
    const std::array<QLineEdit*, 4> boxes{c.pTimeHW, c.pHeightHW, c.pTimeLW, c.pHeightLW};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        noteEntry(boxes[i], unchanged ? notes[i] : QString());
    }
    if (nextTides_ != nullptr) {
        nextTides_->showNotes(rows);
    }
}

void QuenlowTides::scheduleTick(const QDateTime& reading) {
    // Just past the clock's next second, so the display never skips or repeats one.
    timer_->start(platform_.clock->msecsToNextSecond(reading) + 5);
}

void QuenlowTides::showWarning() {
    QLabel* warning = controls_.warning;
    if (state_.Warning && warning->isHidden()) {
        warning->show();
    } else if (!state_.Warning) {
        warning->hide();
    }
    // The alarm raised to the crew is heard once as it begins, and again for another cause,
    // not once a second.
    const WatchReport& report = state_.Report;
    const AlarmReason told = report.raised ? report.alarm : AlarmReason::None;
    if (told != toldAlarm_) {
        tellAlarm(warning, std::nullopt);
        toldAlarm_ = told;
    }
    tellAlarm(warning, report.raised ? std::optional(qt(AlarmBody(state_))) : std::nullopt);
    // The "!" is pressed to acknowledge the alarm; once it is, it says when and until what.
    const QString tip =
        !report.raised ? QString()
        : state_.Acknowledged
            ? qt(AcknowledgementText(state_))
            : QStringLiteral("%1: press to acknowledge (Alt+K)").arg(qt(AlarmTitle(state_)));
    if (warning->accessibleDescription() != tip) {
        warning->setToolTip(tooltipLines(tip));
        warning->setAccessibleDescription(tip);
    }
}

void QuenlowTides::showWaterWindow() {
    // The tick's figures: the keel line where the water gives just the margin under the keel,
    // and the lines the readouts add.
    const WatchReport& report = state_.Report;
    TraceView* trace = controls_.trace;
    trace->setKeelLine(report.keelHeight ? std::optional(CurveY(state_.Curve, *report.keelHeight,
                                                                trace->canvas().height()))
                                         : std::nullopt);
    enoughWater_ = qt(report.enoughWater);
    curveNote_ = qt(report.curveNote);
    showDepthNote();
}

void QuenlowTides::showDepthNote() {
    // What the depth box can say of the water: why there is no depth, when there is enough,
    // an acknowledged alarm, and where the cosine rule is rough.
    const QString note = qt(state_.Report.depthNote);
    if (controls_.depthLeft->toolTip() != note) {
        controls_.depthLeft->setToolTip(note);
        controls_.depthLeft->setAccessibleDescription(note);
    }
}

void QuenlowTides::showWatch() {
    const MainWindowControls& c = controls_;
    showText(c.timeNow, state_.TimeNow);
    showText(c.todayDate, state_.TodayDate);
    showText(c.run, state_.Run);
    showWarning();
    showText(c.depthLeft, state_.DepthLeft);
    if (state_.Stage == Stage::Predicting) {
        showText(c.graphTitle, state_.GraphTitle);
    }
}

} // namespace ebbrane
