#include "ui/main_window/offered_ports.h"

#include "core/standard_ports.h"
#include "ui/look/qt_text.h"
#include "ui/widgets/entry_marks.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QToolTip>

#include <algorithm>

namespace ebbrane {
namespace {

// An offered port's name as it goes into the name box, without what the list says of it.
constexpr int kPortNameRole = Qt::UserRole + 1;

} // namespace

QCompleter* offerStandardPorts(QLineEdit* box, const StandardPorts& ports) {
    if (const std::string note = UnreadPortsNote(ports); !note.empty()) {
        noteEntry(box, qt(note));
        // Where the list would open as a name is typed, the note does.
        QObject::connect(box, &QLineEdit::textEdited, box, [box] {
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), entryNote(box), box);
        });
        return nullptr;
    }
    // A port whose chart datum is unknown says that its heights go unchecked; the name alone
    // goes into the box.
    auto* offered = new QStandardItemModel(box);
    for (const StandardPort& port : ports.ports()) {
        for (const std::string& name : port.offeredNames()) {
            auto* row = new QStandardItem(qt(name));
            row->setData(qt(name), kPortNameRole);
            if (!port.chartDatumKnown) {
                row->setText(qt(name + "  (no height check)"));
                row->setToolTip(qt(port.name + "'s chart datum is not known: its tide is drawn and "
                                               "its times are checked, not its heights."));
            }
            offered->appendRow(row);
        }
    }
    offered->setSortRole(kPortNameRole);
    offered->sort(0);
    auto* completer = new QCompleter(offered, box);
    completer->setCompletionRole(kPortNameRole);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    box->setCompleter(completer);
    QAbstractItemView* list = completer->popup();
    list->setToolTip(qt(kStandardPortsCredit));
    // The list opens as wide as its box; a row saying its heights go unchecked needs more.
    int widest = 0;
    for (int row = 0; row < offered->rowCount(); ++row) {
        widest =
            std::max(widest, list->fontMetrics().horizontalAdvance(offered->item(row)->text()));
    }
    list->setMinimumWidth(widest + list->verticalScrollBar()->sizeHint().width() +
                          2 * list->frameWidth() + list->fontMetrics().averageCharWidth() * 2);
    return completer;
}

} // namespace ebbrane
