#pragma once

#include "core/following_tides.h"
#include "core/tide_state.h"

#include "ui/tables/table_window.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;

namespace ebbrane {

// "Next tides": the high and low waters that follow the tide panel's pair on the same page of
// the tables, typed as printed. With them the curve runs through every tide typed, each rise
// and fall its own length and range.
class NextTidesWindow : public TableWindow {
    Q_OBJECT

  public:
    // tide gives the tide the calculator last accepted; accept reads the typed tides into it,
    // emptying a refused time, and says what it refused.
    using Accept = std::function<std::optional<FollowingRefusal>(std::vector<TypedTide>&)>;
    NextTidesWindow(std::function<const AcceptedTide&()> tide, Accept accept, QWidget* owner);

    // Shows the window, or brings it forward with what it holds.
    void open();
    // The tide panel's calculator has worked out another tide: it starts without the tides
    // after the last one, and the window says so. Whether any were typed.
    bool tideWorkedOut();
    // The typed table's notes on the rows: for each row, what its boxes were typed with and
    // the notes on them; a note stands while its box still holds what it speaks of.
    struct RowNote {
        std::string time;
        std::string height;
        std::string timeNote;
        std::string heightNote;
    };
    void showNotes(const std::array<RowNote, kMostFollowingTides>& rows);

  signals:
    // The tides typed were taken into the curve, or cleared from it.
    void tidesChanged();

  private:
    void build();
    void use();
    void clear();
    // The rows' captions and the heading, for the tide now accepted.
    void showTide();
    void tell(const QString& message);

    std::function<const AcceptedTide&()> tide_;
    Accept accept_;
    QLabel* heading_ = nullptr;
    std::array<QLabel*, kMostFollowingTides> kinds_{};
    std::array<QLineEdit*, kMostFollowingTides> times_{};
    std::array<QLineEdit*, kMostFollowingTides> heights_{};
    QLabel* report_ = nullptr;
};

} // namespace ebbrane
