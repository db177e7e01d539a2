#pragma once

#include "core/passage_plan.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace ebbrane {

// A listed port's days ahead, from its harmonic prediction and marked so: each day's high and
// low waters by the boat's clock and its windows of water, and a button that takes the chosen
// day's pair into the tide panel.
class DaysAheadList : public QWidget {
    Q_OBJECT

  public:
    explicit DaysAheadList(QWidget* parent = nullptr);

    // The days to show at the named port, or none, and why, in `reason`; `noWindows` says why
    // no day has windows of water worked out, empty when they have.
    void showDays(const std::string& port, const std::vector<PlanDay>& days,
                  const QString& noWindows, bool passageGiven, const QString& reason);
    // The day chosen, if any.
    std::optional<std::size_t> chosen() const;
    void choose(std::size_t day);

  signals:
    void pairAsked(std::size_t day);

  private:
    QLabel* heading_ = nullptr;
    QTreeWidget* table_ = nullptr;
    QPushButton* take_ = nullptr;
    std::vector<std::int32_t> dates_;
};

} // namespace ebbrane
