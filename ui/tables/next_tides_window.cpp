#include "ui/tables/next_tides_window.h"

#include "core/tide_entry.h"
#include "ui/builder/control_rows.h"
#include "ui/look/colours.h"
#include "ui/look/fonts.h"
#include "ui/look/qt_text.h"
#include "ui/widgets/entry_marks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace ebbrane {
namespace {

QString kindText(bool high) {
    return high ? QStringLiteral("High water") : QStringLiteral("Low water");
}

} // namespace

NextTidesWindow::NextTidesWindow(std::function<const AcceptedTide&()> tide, Accept accept,
                                 QWidget* owner)
    : TableWindow(owner, "NextTides", QStringLiteral("Next tides")), tide_(std::move(tide)),
      accept_(std::move(accept)) {
    build();
    showTide();
    restyle(this);
}

void NextTidesWindow::build() {
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("NextTidesHeading"));
    heading_->setWordWrap(true);

    auto* table = new QGridLayout;
    table->addWidget(new QLabel(QStringLiteral("Time (UT)"), this), 0, 1, Qt::AlignCenter);
    table->addWidget(new QLabel(QStringLiteral("Height (m)"), this), 0, 2, Qt::AlignCenter);
    const int boxWidth =
        fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) + fontMetrics().height() * 2;
    for (std::size_t row = 0; row < kMostFollowingTides; ++row) {
        const int gridRow = static_cast<int>(row) + 1;
        const QString number = QString::number(row + 1);
        kinds_[row] = new QLabel(this);
        table->addWidget(kinds_[row], gridRow, 0);
        auto* time = new QLineEdit(this);
        time->setObjectName(QStringLiteral("NextTime") + number);
        time->setPlaceholderText(QStringLiteral("HHMM"));
        time->setMinimumWidth(boxWidth);
        auto* height = new QLineEdit(this);
        height->setObjectName(QStringLiteral("NextHeight") + number);
        height->setPlaceholderText(QStringLiteral("m"));
        height->setMinimumWidth(boxWidth);
        table->addWidget(time, gridRow, 1);
        table->addWidget(height, gridRow, 2);
        times_[row] = time;
        heights_[row] = height;
        // A mark goes once the box is typed into again; the tides are read when used.
        for (QLineEdit* box : {time, height}) {
            connect(box, &QLineEdit::textEdited, this, [box] { markEntry(box, {}); });
        }
    }

    auto* useButton = button("NextTidesUse", QStringLiteral("&Use these tides"),
                             QStringLiteral("The curve runs through every tide typed"));
    connect(useButton, &QPushButton::clicked, this, &NextTidesWindow::use);
    auto* clearButton =
        button("NextTidesClear", QStringLiteral("&Clear"),
               QStringLiteral("Empties the boxes; the curve goes back to the tide panel's pair"));
    connect(clearButton, &QPushButton::clicked, this, &NextTidesWindow::clear);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(useButton);
    buttons->addWidget(clearButton);
    buttons->addStretch(1);

    report_ = new QLabel(this);
    report_->setObjectName(QStringLiteral("NextTidesReport"));
    report_->setWordWrap(true);
    report_->setTextFormat(Qt::PlainText);
    report_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* whole = new QVBoxLayout(this);
    whole->addWidget(heading_);
    whole->addLayout(table);
    whole->addLayout(buttons);
    whole->addWidget(report_);
    whole->addStretch(1);
}

void NextTidesWindow::open() {
    showTide();
    bringForward();
    times_[0]->setFocus(Qt::ActiveWindowFocusReason);
}

void NextTidesWindow::showTide() {
    const AcceptedTide& tide = tide_();
    heading_->setText(
        tide.given
            ? QStringLiteral("The tides after the tide panel's high and low water, from the same "
                             "page of the tables (for a secondary port, the standard port's, "
                             "as on the tide panel). A time earlier in the day than the one "
                             "before is the next day's.")
            : QStringLiteral("Work out the tide on the tide panel first: these are the tides "
                             "after its high and low water."));
    for (std::size_t row = 0; row < kMostFollowingTides; ++row) {
        kinds_[row]->setText(tide.given ? kindText(FollowingTideIsHigh(tide, row)) : QString());
        times_[row]->setAccessibleName(kinds_[row]->text() + QStringLiteral(" time, UT"));
        heights_[row]->setAccessibleName(kinds_[row]->text() + QStringLiteral(" height, m"));
    }
}

void NextTidesWindow::use() {
    std::vector<TypedTide> typed;
    for (std::size_t row = 0; row < kMostFollowingTides; ++row) {
        typed.push_back({times_[row]->text().trimmed().toStdString(),
                         heights_[row]->text().trimmed().toStdString()});
    }
    const std::optional<FollowingRefusal> refused = accept_(typed);
    emit tidesChanged();
    if (refused) {
        QLineEdit* box = refused->heightBox ? heights_.at(refused->row) : times_.at(refused->row);
        box->setText(
            qt(refused->heightBox ? typed.at(refused->row).height : typed.at(refused->row).time));
        box->setFocus();
        markEntry(box, qt(refused->message));
        tell(QStringLiteral("Not used: the curve runs through the tide panel's pair alone."));
        return;
    }
    const std::size_t used = tide_().following.size();
    tell(used == 0 ? QStringLiteral("No tides typed: the curve runs through the tide panel's "
                                    "pair alone.")
                   : QStringLiteral("The curve runs through the tide panel's pair and the %1 "
                                    "tides after it.")
                         .arg(used));
}

void NextTidesWindow::clear() {
    for (std::size_t row = 0; row < kMostFollowingTides; ++row) {
        for (QLineEdit* box : {times_[row], heights_[row]}) {
            box->clear();
            markEntry(box, {});
        }
    }
    use();
}

bool NextTidesWindow::tideWorkedOut() {
    showTide();
    bool held = false;
    for (std::size_t row = 0; row < kMostFollowingTides; ++row) {
        for (QLineEdit* box : {times_[row], heights_[row]}) {
            held = held || !box->text().isEmpty();
            box->clear();
            markEntry(box, {});
        }
    }
    if (held) {
        tell(QStringLiteral("A new tide was worked out on the tide panel: the tides typed after "
                            "the last one are cleared. Type the tides after the new one."));
    }
    return held;
}

void NextTidesWindow::tell(const QString& message) {
    report_->setText(message);
}

void NextTidesWindow::showNotes(const std::array<RowNote, kMostFollowingTides>& rows) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const RowNote& note = rows[row];
        noteEntry(times_[row],
                  times_[row]->text().toStdString() == note.time ? qt(note.timeNote) : QString());
        noteEntry(heights_[row], heights_[row]->text().toStdString() == note.height
                                     ? qt(note.heightNote)
                                     : QString());
    }
}

} // namespace ebbrane
