/*
 * Fills a table with one row for each day ahead and offers the chosen day's tides through a
 * button. showDays rebuilds the rows together with dates_, which holds each row's date under the
 * same index. A choice travels as that index: chosen() reads it from the table, choose() sets it
 * and pairAsked hands it to the listener, whose own days must be in the order last given to
 * showDays. Since the rows are made anew each time, a choice is carried over by its date and not
 * by its index.
 */
#include "ui/plan/days_ahead_list.h"

#include "core/clock_texts.h"
#include "ui/look/qt_text.h"

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ebbrane {
namespace {

// Dates are counts of days from 1 January 1970: 0 is that day itself, and 31 is shown as 01/02
// after the day's short name.
QString dayText(std::int32_t date) {
    return QDate(1970, 1, 1).addDays(date).toString(QStringLiteral("ddd dd/MM"));
}

QString tidesText(const PlanDay& day) {
    QStringList tides;
    for (const DayTide& tide : day.tides) {
        tides << QStringLiteral("%1 %2 %3")
                     .arg(tide.high ? QStringLiteral("HW") : QStringLiteral("LW"),
                          qt(HoursMinutesText(tide.boatMins)), qt(tide.height));
    }
    return tides.join(QStringLiteral(", "));
}

// The first reason that applies is the one shown: the day's chart datum, then the caller's reason
// for the whole list, then the day's own windows. An empty list of windows therefore reads as too
// little water, not as nothing worked out.
QString windowsText(const PlanDay& day, const QString& noWindows) {
    if (!day.heightsOnChartDatum) {
        return QStringLiteral("no windows: heights not on the tables' chart datum");
    }
    if (!noWindows.isEmpty()) {
        return noWindows;
    }
    if (day.windows.empty()) {
        return QStringLiteral("not enough water all day");
    }
    QStringList windows;
    for (const PlanSpan& window : day.windows) {
        windows << qt(DayWindowText(window));
    }
    return windows.join(QLatin1Char('\n'));
}

// Left blank where windowsText already gives the reason, so that a row does not say it twice.
QString departuresText(const PlanDay& day, const QString& noWindows, bool passageGiven) {
    if (!day.heightsOnChartDatum || !noWindows.isEmpty()) {
        return {};
    }
    if (!passageGiven) {
        return QStringLiteral("type a passage time");
    }
    QStringList departures;
    for (const PlanSpan& departure : day.departures) {
        departures << qt(DayDepartureText(departure));
    }
    return departures.isEmpty() ? QStringLiteral("none") : departures.join(QLatin1Char('\n'));
}

} // namespace

DaysAheadList::DaysAheadList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DaysAhead"));
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("DaysAheadHeading"));
    heading_->setWordWrap(true);
    table_ = new QTreeWidget(this);
    table_->setObjectName(QStringLiteral("DaysAheadTable"));
    table_->setRootIsDecorated(false);
    table_->setColumnCount(4);
    table_->setHeaderLabels(
        {QStringLiteral("Day"), QStringLiteral("High and low water (boat's clock, m)"),
         QStringLiteral("Enough water (boat's clock)"), QStringLiteral("Departures")});
    table_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setAccessibleName(QStringLiteral("The days ahead, from the port's prediction"));
    take_ = new QPushButton(QStringLiteral("&Take this day's pair into the tide panel"), this);
    take_->setObjectName(QStringLiteral("DaysAheadTake"));
    take_->setAutoDefault(false);
    take_->setToolTip(QStringLiteral("The chosen day's high and low water nearest the plan's "
                                     "time, as a table prints them, into the tide panel"));
    connect(take_, &QPushButton::clicked, this, [this] {
        if (const auto day = chosen()) {
            emit pairAsked(*day);
        }
    });
    connect(table_, &QTreeWidget::itemSelectionChanged, this,
            [this] { take_->setEnabled(chosen().has_value()); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(heading_);
    column->addWidget(table_, 1);
    column->addWidget(take_);
    take_->setEnabled(false);
}

void DaysAheadList::showDays(const std::string& port, const std::vector<PlanDay>& days,
                             const QString& noWindows, bool passageGiven, const QString& reason) {
    // The day chosen stays chosen while it is listed, wherever the list now starts.
    const std::optional<std::size_t> index = chosen();
    // Read before the table and dates_ are cleared, as the index means nothing afterwards. With
    // dates 100, 101 and 102 and row 2 chosen, a list that now starts at 101 gets its row 1
    // chosen.
    const std::optional<std::int32_t> before =
        index && *index < dates_.size() ? std::optional(dates_[*index]) : std::nullopt;
    table_->clear();
    dates_.clear();
    heading_->setText(days.empty() ? reason
                                   : QStringLiteral("The next %1 days at %2, %3:")
                                         .arg(days.size())
                                         .arg(qt(port), QString::fromLatin1(kPredictedMark)));
    for (const PlanDay& day : days) {
        // The table, given as parent, appends the row and owns it.
        auto* row = new QTreeWidgetItem(table_, {dayText(day.date), tidesText(day),
                                                 windowsText(day, noWindows),
                                                 departuresText(day, noWindows, passageGiven)});
        for (int column = 1; column < 4; ++column) {
            row->setToolTip(column, QString::fromLatin1(kPredictedMark));
        }
        dates_.push_back(day.date);
    }
    // With no days the heading stays alone and gives the reason.
    table_->setVisible(!days.empty());
    take_->setVisible(!days.empty());
    for (std::size_t i = 0; before && i < dates_.size(); ++i) {
        if (dates_[i] == *before) {
            choose(i);
        }
    }
    // Clearing the table resets the selection without itemSelectionChanged, so the button is set
    // here for the case where no row was chosen again.
    take_->setEnabled(chosen().has_value());
}

// Rows are top-level items, so a row's place in the table is also its index in dates_.
std::optional<std::size_t> DaysAheadList::chosen() const {
    const QList<QTreeWidgetItem*> picked = table_->selectedItems();
    if (picked.isEmpty()) {
        return std::nullopt;
    }
    const int index = table_->indexOfTopLevelItem(picked.front());
    return index < 0 ? std::nullopt : std::optional(static_cast<std::size_t>(index));
}

// An index past the last row finds no item and leaves the choice as it was.
void DaysAheadList::choose(std::size_t day) {
    if (QTreeWidgetItem* row = table_->topLevelItem(static_cast<int>(day))) {
        table_->setCurrentItem(row);
        row->setSelected(true);
    }
}

} // namespace ebbrane
