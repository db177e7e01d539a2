#pragma once

#include "core/passage_plan.h"
#include "core/tide_state.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QTimeEdit;

namespace ebbrane {

class DaysAheadList;
struct PlanOnCard;
class PlanCurveView;

// What a plan is worked out from besides what its window holds: the main window's accepted
// tide and choices as they stand, and the clock's reading (the computer keeps the boat's time).
struct PlanSource {
    AcceptedTide tide;
    // The standard port named on the tide panel, and whether its tide is for a secondary port.
    std::string portName;
    bool secondary = false;
    ClockChoice clock = ClockChoice::UT;
    float margin = 0;
    std::optional<double> draught;
    // The arrival panel's ETA: the plan's until the sailor types another in the plan.
    std::optional<int> etaBoatMins;
    QDateTime now;
};

// "Passage plan": the tide for the hours from any date and time by the boat's clock, now until
// changed; the windows of water at the spot's charted depth, the departures for a passage time,
// the curve large, and for a listed port the days ahead from its prediction. It only reckons:
// the live watch, its countdown and its alarm stay the main window's, and a plan never sounds.
class PassagePlanWindow : public QWidget {
    Q_OBJECT

  public:
    PassagePlanWindow(std::function<PlanSource()> source, QWidget* owner);
    ~PassagePlanWindow() override;

    // Shows the window, or brings it forward, with the plan as things stand.
    void open();
    // The main window's tide or choices changed, or its clock moved on: the plan follows,
    // worked out again only where anything it comes from changed.
    void refresh();

    const PassagePlan& plan() const { return plan_; }
    const std::vector<PlanDay>& days() const { return days_; }
    // The plan on show as the passage card prints it; none while the window is closed.
    std::shared_ptr<const PlanOnCard> onCard() const;
    // The charted depth the arrival counts: the one typed, while its box says so; else 0.
    // None while it is set for the arrival and cannot be read.
    std::optional<double> arrivalChartedDepth() const;

  signals:
    void arrivalChartedDepthChanged(std::optional<double> metres);
    // The sailor takes a day's predicted pair into the tide panel; `source` says so there.
    void pairTaken(const TablePair& pair, const QString& source);

  private:
    void build();
    void workOut();
    void showPlan();
    void followNow(bool follow);
    void takePair(std::size_t day);
    PlanMoment moment() const;
    PlanWater water() const;

    std::function<PlanSource()> source_;
    PlanSource last_;
    bool followingNow_ = true;
    PassagePlan plan_;
    std::vector<PlanDay> days_;
    // What the figures on show were worked out from.
    struct Worked;
    std::unique_ptr<Worked> worked_;

    QDateEdit* date_ = nullptr;
    QTimeEdit* time_ = nullptr;
    QLabel* clockNote_ = nullptr;
    QLineEdit* chartedDepth_ = nullptr;
    QCheckBox* atArrival_ = nullptr;
    QLineEdit* passage_ = nullptr;
    QLineEdit* eta_ = nullptr;
    bool etaTaken_ = false;
    QLabel* summary_ = nullptr;
    QListWidget* windows_ = nullptr;
    QListWidget* departures_ = nullptr;
    DaysAheadList* daysAhead_ = nullptr;
    PlanCurveView* curve_ = nullptr;
};

} // namespace ebbrane
