#include "ui/tables/secondary_port_window.h"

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
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QVBoxLayout>

namespace ebbrane {
namespace {

// The table as the tide tables print it, a box to each figure, in the order the keyboard
// goes through them: the times across, their differences beneath; then the heights.
struct BoxPlace {
    TableField field;
    const char* name;
    int row;
    int column;
    const char* placeholder;
};

// clang-format off
constexpr BoxPlace kBoxes[] = {
    {TableField::HWTime1, "TableHWTime1", 2, 1, "HHMM"},
    {TableField::HWTime2, "TableHWTime2", 2, 2, "HHMM"},
    {TableField::LWTime1, "TableLWTime1", 2, 3, "HHMM"},
    {TableField::LWTime2, "TableLWTime2", 2, 4, "HHMM"},
    {TableField::DiffTimeHW1, "TableDiffTimeHW1", 4, 1, "\u00B1HHMM"},
    {TableField::DiffTimeHW2, "TableDiffTimeHW2", 4, 2, "\u00B1HHMM"},
    {TableField::DiffTimeLW1, "TableDiffTimeLW1", 4, 3, "\u00B1HHMM"},
    {TableField::DiffTimeLW2, "TableDiffTimeLW2", 4, 4, "\u00B1HHMM"},
    {TableField::MHWS, "TableMHWS", 6, 1, "m"},
    {TableField::MHWN, "TableMHWN", 6, 2, "m"},
    {TableField::MLWN, "TableMLWN", 6, 3, "m"},
    {TableField::MLWS, "TableMLWS", 6, 4, "m"},
    {TableField::DiffHeightMHWS, "TableDiffHeightMHWS", 7, 1, "\u00B1m"},
    {TableField::DiffHeightMHWN, "TableDiffHeightMHWN", 7, 2, "\u00B1m"},
    {TableField::DiffHeightMLWN, "TableDiffHeightMLWN", 7, 3, "\u00B1m"},
    {TableField::DiffHeightMLWS, "TableDiffHeightMLWS", 7, 4, "\u00B1m"},
    {TableField::SeasonalStandard, "TableSeasonalStandard", 9, 1, "0"},
    {TableField::SeasonalSecondary, "TableSeasonalSecondary", 9, 2, "0"},
};

struct Caption {
    const char* text;
    int row;
    int column;
    int columns;
};

constexpr Caption kCaptions[] = {
    {"Port", 0, 0, 1},
    {"High water", 1, 1, 2}, {"Low water", 1, 3, 2},
    {"Standard port", 2, 0, 1},
    {"and 12 h later", 3, 0, 1},
    {"Differences", 4, 0, 1},
    {"MHWS", 5, 1, 1}, {"MHWN", 5, 2, 1}, {"MLWN", 5, 3, 1}, {"MLWS", 5, 4, 1},
    {"Standard port", 6, 0, 1},
    {"Differences", 7, 0, 1},
    {"Standard port", 8, 1, 1}, {"Secondary port", 8, 2, 1},
    {"Seasonal change", 9, 0, 1},
};
// clang-format on

constexpr TableField kTimes[] = {TableField::HWTime1, TableField::HWTime2, TableField::LWTime1,
                                 TableField::LWTime2};

} // namespace

SecondaryPortWindow::SecondaryPortWindow(std::function<StandardTideTexts()> standardTide,
                                         QWidget* owner)
    : TableWindow(owner, "SecPortTable", QStringLiteral("Secondary port differences")),
      standardTide_(std::move(standardTide)) {
    build();
    showPorts();
    restyle(this);
}

void SecondaryPortWindow::build() {
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(buildWorking(buildTable()), 2);
    whole->addLayout(buildPortList(), 1);
}

QGridLayout* SecondaryPortWindow::buildTable() {
    auto* table = new QGridLayout;
    for (const Caption& caption : kCaptions) {
        auto* label = new QLabel(QString::fromUtf8(caption.text), this);
        label->setAlignment(caption.column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                                : Qt::AlignCenter);
        table->addWidget(label, caption.row, caption.column, 1, caption.columns);
    }
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("TablePortName"));
    name_->setAccessibleName(QStringLiteral("Secondary port's name"));
    table->addWidget(name_, 0, 1, 1, 4);
    connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.trimmed().isEmpty()) {
            markEntry(name_, {});
        }
    });

    const int boxWidth = fontMetrics().horizontalAdvance(QStringLiteral("\u2212000.00")) +
                         fontMetrics().height() * 2;
    for (const BoxPlace& place : kBoxes) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(place.name));
        box->setAccessibleName(qt(TableFieldName(place.field)));
        box->setPlaceholderText(QString::fromUtf8(place.placeholder));
        box->setMinimumWidth(boxWidth);
        table->addWidget(box, place.row, place.column);
        boxes_.at(static_cast<std::size_t>(place.field)) = box;
        // A mark goes once the box can be read; a box left with what cannot be read is
        // marked at once, an empty one only when the table is used.
        const TableField field = place.field;
        // The working on show is that of the figures in the boxes: one changed, it goes.
        connect(box, &QLineEdit::textChanged, this, [this, box, field](const QString& text) {
            if (working_ != nullptr) {
                working_->clear();
            }
            if (!entryMark(box).isEmpty() && TableEntryRefusal(field, text.toStdString()).empty()) {
                markEntry(box, {});
            }
        });
        connect(box, &QLineEdit::editingFinished, this, [box, field] {
            if (!box->text().trimmed().isEmpty()) {
                markEntry(box, qt(TableEntryRefusal(field, box->text().toStdString())));
            }
        });
    }
    for (std::size_t i = 0; i < repeats_.size(); ++i) {
        auto* repeat = new QLabel(this);
        repeat->setAlignment(Qt::AlignCenter);
        table->addWidget(repeat, 3, static_cast<int>(i) + 1);
        repeats_[i] = repeat;
        connect(boxes_.at(static_cast<std::size_t>(kTimes[i])), &QLineEdit::textChanged, repeat,
                [repeat](const QString& text) {
                    repeat->setText(qt(TwelveHoursLater(text.toStdString())));
                });
    }

    return table;
}

QVBoxLayout* SecondaryPortWindow::buildWorking(QGridLayout* table) {
    auto* workOutButton =
        button("TableWorkOut", QStringLiteral("&Work out"),
               QStringLiteral("Interpolates today's differences for the tide on the tide panel"));
    connect(workOutButton, &QPushButton::clicked, this, &SecondaryPortWindow::workOut);
    working_ = new QPlainTextEdit(this);
    working_->setObjectName(QStringLiteral("TableWorking"));
    working_->setAccessibleName(QStringLiteral("Working"));
    working_->setReadOnly(true);
    working_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    working_->setMinimumHeight(fontMetrics().lineSpacing() * 10);
    report_ = new QLabel(this);
    report_->setObjectName(QStringLiteral("TableReport"));
    report_->setWordWrap(true);
    report_->setTextFormat(Qt::PlainText); // a port's name is never markup
    report_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* left = new QVBoxLayout;
    left->addLayout(table);
    left->addWidget(workOutButton, 0, Qt::AlignLeft);
    left->addWidget(working_, 1);
    left->addWidget(report_);
    return left;
}

QVBoxLayout* SecondaryPortWindow::buildPortList() {
    auto* ports = new QLabel(QStringLiteral("Your ports"), this);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("PortFilter"));
    filter_->setPlaceholderText(QStringLiteral("Type to filter"));
    filter_->setAccessibleName(QStringLiteral("Filter your ports"));
    filter_->setClearButtonEnabled(true);
    connect(filter_, &QLineEdit::textChanged, this, &SecondaryPortWindow::filterPorts);
    // The saved ports' names, shown through a filter as the sailor types.
    ports_ = new QStringListModel(this);
    filtered_ = new QSortFilterProxyModel(this);
    filtered_->setSourceModel(ports_);
    filtered_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("PortList"));
    list_->setAccessibleName(QStringLiteral("Your ports"));
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setModel(filtered_);
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { choosePort(current); });
    connect(list_, &QListView::activated, this,
            [this](const QModelIndex& index) { choosePort(index); });
    auto* save = button("SavePort", QStringLiteral("&Save"),
                        QStringLiteral("Keeps this table under the port's name"));
    connect(save, &QPushButton::clicked, this, &SecondaryPortWindow::savePort);
    auto* rename = button("RenamePort", QStringLiteral("&Rename"),
                          QStringLiteral("Gives the port chosen in the list the name in the box"));
    connect(rename, &QPushButton::clicked, this, &SecondaryPortWindow::renamePort);
    auto* remove = button("DeletePort", QStringLiteral("&Delete"),
                          QStringLiteral("Deletes the port chosen in the list"));
    connect(remove, &QPushButton::clicked, this, &SecondaryPortWindow::deletePort);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* pushed : {save, rename, remove}) {
        buttons->addWidget(pushed);
    }

    auto* right = new QVBoxLayout;
    right->addWidget(ports);
    right->addWidget(filter_);
    right->addWidget(list_, 1);
    right->addLayout(buttons);
    return right;
}

void SecondaryPortWindow::open() {
    bringForward();
    if (name_->text().isEmpty()) {
        name_->setFocus(Qt::ActiveWindowFocusReason);
    }
}

QString SecondaryPortWindow::portName() const {
    return name_->text().trimmed();
}

TableTexts SecondaryPortWindow::texts() const {
    TableTexts typed;
    for (std::size_t i = 0; i < kTableFieldCount; ++i) {
        typed[i] = boxes_[i]->text().toStdString();
    }
    return typed;
}

bool SecondaryPortWindow::acceptTable(const std::vector<TableRefusal>& refusals) {
    for (QLineEdit* box : boxes_) {
        markEntry(box, {});
    }
    if (refusals.empty()) {
        return true;
    }
    for (auto refusal = refusals.rbegin(); refusal != refusals.rend(); ++refusal) {
        QLineEdit* box = boxes_.at(static_cast<std::size_t>(refusal->field));
        markEntry(box, qt(refusal->message));
    }
    QLineEdit* first = boxes_.at(static_cast<std::size_t>(refusals.front().field));
    first->setFocus(Qt::OtherFocusReason);
    showEntryMark(first);
    tell(refusals.size() == 1 ? qt(refusals.front().message)
                              : QStringLiteral("%1 (and %2 more boxes marked)")
                                    .arg(qt(refusals.front().message))
                                    .arg(refusals.size() - 1));
    return false;
}

void SecondaryPortWindow::workOut() {
    // What is shown is the working of the figures now in the boxes, or nothing.
    working_->clear();
    const TableReading table = ReadSecondaryPortTable(texts());
    if (!acceptTable(table.refusals)) {
        return;
    }
    const StandardTideTexts typed = standardTide_();
    const StandardTideReading standard =
        ReadStandardTide(typed.timeHW.toStdString(), typed.heightHW.toStdString(),
                         typed.timeLW.toStdString(), typed.heightLW.toStdString());
    if (!standard.tide) {
        tell(QStringLiteral("Work out needs the standard port's tide. ") + qt(standard.refusal));
        return;
    }
    const PortDifferences worked = WorkOutDifferences(*table.table, *standard.tide);
    if (!acceptTable(worked.refusals)) {
        return;
    }
    QStringList lines;
    for (const std::string& line : worked.working) {
        lines << qt(line);
    }
    working_->setPlainText(lines.join(QLatin1Char('\n')));
    tell({});
    emit differencesWorkedOut(
        qt(TimeDifferenceText(worked.hwTimeMins)), qt(HeightDifferenceText(worked.hwHeightCm)),
        qt(TimeDifferenceText(worked.lwTimeMins)), qt(HeightDifferenceText(worked.lwHeightCm)));
}

void SecondaryPortWindow::savePort() {
    const QString name = portName();
    if (name.isEmpty()) {
        name_->setFocus(Qt::OtherFocusReason);
        markEntry(name_, QStringLiteral("Type the port's name to keep its table under it"));
        return;
    }
    // A port is kept only as it can be read again.
    if (!acceptTable(ReadSecondaryPortTable(texts()).refusals)) {
        return;
    }
    const QString error = secondary_ports::save({name, texts()});
    showPorts(name);
    tell(error.isEmpty() ? QStringLiteral("Saved '%1'").arg(name) : error);
}

void SecondaryPortWindow::renamePort() {
    const QString from = chosenPort();
    if (from.isEmpty()) {
        tell(QStringLiteral("Choose the port to rename in the list, then type its new name in "
                            "the port's box"));
        return;
    }
    const QString to = portName();
    if (to.isEmpty()) {
        name_->setFocus(Qt::OtherFocusReason);
        markEntry(name_, QStringLiteral("Type the port's new name"));
        return;
    }
    const QString error = secondary_ports::rename(from, to);
    showPorts(error.isEmpty() ? to : from);
    tell(error.isEmpty() ? QStringLiteral("Renamed '%1' to '%2'").arg(from, to) : error);
}

void SecondaryPortWindow::deletePort() {
    const QString name = chosenPort();
    if (name.isEmpty()) {
        tell(QStringLiteral("Choose the port to delete in the list"));
        return;
    }
    const QString error = secondary_ports::remove(name);
    showPorts();
    tell(error.isEmpty() ? QStringLiteral("Deleted '%1': its table stays in the boxes, and Save "
                                          "keeps it again")
                               .arg(name)
                         : error);
}

QString SecondaryPortWindow::chosenPort() const {
    return list_->currentIndex().data().toString();
}

void SecondaryPortWindow::choosePort(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    const QString chosen = index.data().toString();
    for (const SavedPort& port : saved_.ports) {
        if (port.name == chosen) {
            name_->setText(port.name);
            for (std::size_t i = 0; i < kTableFieldCount; ++i) {
                boxes_[i]->setText(QString::fromStdString(port.texts[i]));
                markEntry(boxes_[i], {});
            }
            working_->clear();
            tell({});
            return;
        }
    }
}

void SecondaryPortWindow::showPorts(const QString& chosen) {
    saved_ = secondary_ports::readAll();
    // Rebuilt quietly: the boxes keep what they hold.
    const QSignalBlocker quiet(list_->selectionModel());
    QStringList names;
    for (const SavedPort& port : saved_.ports) {
        names << port.name;
    }
    ports_->setStringList(names);
    filterPorts(filter_->text());
    const QModelIndexList found =
        filtered_->match(filtered_->index(0, 0), Qt::DisplayRole, chosen, 1, Qt::MatchExactly);
    list_->setCurrentIndex(chosen.isEmpty() || found.isEmpty() ? QModelIndex() : found.first());
    tell(told_);
}

void SecondaryPortWindow::filterPorts(const QString& filter) {
    filtered_->setFilterFixedString(filter.trimmed());
}

void SecondaryPortWindow::tell(const QString& message) {
    told_ = message;
    QStringList lines = saved_.unreadable;
    if (!message.isEmpty()) {
        lines << message;
    }
    report_->setText(lines.join(QLatin1Char('\n')));
}

} // namespace ebbrane
