#pragma once

#include "core/secondary_port_table.h"
#include "ui/tables/secondary_port_store.h"

#include "ui/tables/table_window.h"

#include <array>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QSortFilterProxyModel;
class QStringListModel;
class QPlainTextEdit;
class QVBoxLayout;

namespace ebbrane {

// The standard port's tide as typed on the tide panel: PTimeHW, PHeightHW, PTimeLW, PHeightLW.
struct StandardTideTexts {
    QString timeHW;
    QString heightHW;
    QString timeLW;
    QString heightLW;
};

// "Secondary port differences": one secondary port's entry as the tide tables print it, the
// differences interpolated from it for the standard port's tide of the day, with the working
// to check, and the sailor's own list of ports kept between runs.
class SecondaryPortWindow : public TableWindow {
    Q_OBJECT

  public:
    // standardTide gives what the tide panel holds as "Work out" is pressed.
    SecondaryPortWindow(std::function<StandardTideTexts()> standardTide, QWidget* owner);

    // Shows the window, or brings it forward with what it holds.
    void open();
    // The name in the port's box, for the tide panel's secondary port.
    QString portName() const;

  signals:
    // Today's differences, as the tide panel's DiffTimeHW, DiffHeightHW, DiffTimeLW and
    // DiffHeightLW read them.
    void differencesWorkedOut(QString timeHW, QString heightHW, QString timeLW, QString heightLW);

  private:
    void build();
    // The table as the tables print it, a box to each figure.
    QGridLayout* buildTable();
    // The table, the button that works it out, the working and the report beneath.
    QVBoxLayout* buildWorking(QGridLayout* table);
    // The sailor's own ports: a filter, the list and what can be done with it.
    QVBoxLayout* buildPortList();
    void workOut();
    void savePort();
    void renamePort();
    void deletePort();
    void choosePort(const QModelIndex& index);
    // The port chosen in the list; empty when none is.
    QString chosenPort() const;
    void showPorts(const QString& chosen = {});
    void filterPorts(const QString& filter);
    TableTexts texts() const;
    // Marks each refused box and gives the first the keyboard; true when there were none.
    bool acceptTable(const std::vector<TableRefusal>& refusals);
    void tell(const QString& message);

    std::function<StandardTideTexts()> standardTide_;
    std::array<QLineEdit*, kTableFieldCount> boxes_{};
    std::array<QLabel*, 4> repeats_{};
    QLineEdit* name_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QStringListModel* ports_ = nullptr;
    QSortFilterProxyModel* filtered_ = nullptr;
    QListView* list_ = nullptr;
    QPlainTextEdit* working_ = nullptr;
    QLabel* report_ = nullptr;
    SavedPorts saved_;
    QString told_;
};

} // namespace ebbrane
