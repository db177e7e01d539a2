/*
 * Puts the passage card on paper or into a PDF, through two actions added to a window. Both routes
 * go the same way: test for a refusal, ask where to, test again, then draw with drawPassageCard.
 * State and facts come through callbacks and are read afresh at each step, because they can change
 * while a dialog is open. The refusal text also governs whether the actions are enabled, so
 * update() has to be called when the state changes.
 */
#include "ui/card/passage_card_actions.h"

#include "ui/look/colours.h"
#include "ui/widgets/window_note.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>

namespace ebbrane {
namespace {

const QString kPrintTip = QStringLiteral("Print the tide, the curve and the arrival on one page");
const QString kSaveTip = QStringLiteral("Save the tide, the curve and the arrival as a PDF");

// The paper of the sailor's country: Letter where the measures are American, A4 elsewhere,
// as a printer set up there would have it.
QPageSize localPaper() {
    // Only the American system picks Letter: a United States locale gives Letter, a British one,
    // whose imperial measures have a value of their own, gives A4.
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                : QPageSize::A4);
}

// Documents as the desktop names it; the home folder while there is none, rather than
// wherever the program happened to start.
QString cardFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The empty test is needed as well as exists(): QDir of an empty path means the current
    // folder, which would pass.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    return folder;
}

// Returns an empty string when the sailor cancels. The suggestion is a full path, so it sets the
// folder as well as the name, and a name typed without a suffix gets one: "card" becomes
// "card.pdf".
QString askForFile(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, QStringLiteral("Save the passage card as PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested);
    restyle(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

bool askForPrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print the passage card"));
    // Printed to a file, the card is offered where a saved one is, not in the folder the
    // program started in.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        file != nullptr && printer.outputFileName().isEmpty()) {
        // Needs the document name print() has set beforehand. The field is found by its object
        // name, and a dialog without such a child is left as it is.
        file->setText(QDir(cardFolder()).filePath(printer.docName() + QStringLiteral(".pdf")));
    }
    restyle(&dialog);
    return dialog.exec() == QDialog::Accepted;
}

void warn(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    restyle(&box);
    box.exec();
}

} // namespace

CardDialogs CardDialogs::standard() {
    return {askForFile, askForPrinter, warn};
}

// makeAction uses window_ while the members are still being initialised, so the class must declare
// window_ ahead of print_ and savePdf_. The state callback must already work here, as update()
// calls it.
PassageCardActions::PassageCardActions(QWidget* window, std::function<const TideState&()> state,
                                       std::function<CardFacts()> facts, CardDialogs dialogs,
                                       WindowNote* note)
    : QObject(window), window_(window), state_(std::move(state)), facts_(std::move(facts)),
      dialogs_(std::move(dialogs)), note_(note),
      print_(makeAction(QStringLiteral("Print the passage card…"), QStringLiteral("PrintCard"),
                        QKeySequence(Qt::CTRL | Qt::Key_P), &PassageCardActions::print)),
      savePdf_(makeAction(
          QStringLiteral("Save the passage card as PDF…"), QStringLiteral("SaveCardPdf"),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &PassageCardActions::savePdf)) {
    update();
}

QAction* PassageCardActions::makeAction(const QString& text, const QString& name,
                                        const QKeySequence& keys,
                                        void (PassageCardActions::*run)()) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, run);
    // Adding the action to the window lets its shortcut work there even if no menu or button shows
    // it.
    window_->addAction(action);
    return action;
}

void PassageCardActions::update() {
    const QString why = passageCardRefusal(state_());
    for (const auto& [action, tip] :
         {std::pair{print_, kPrintTip}, std::pair{savePdf_, kSaveTip}}) {
        action->setEnabled(why.isEmpty());
        const QString shown = why.isEmpty() ? tip : why;
        action->setToolTip(shown);
        action->setStatusTip(shown);
    }
}

// An empty result means go ahead. The reason is taken before the box opens, so the caller gets the
// one the sailor was shown, while update() reads the state again afterwards.
QString PassageCardActions::refused(const QString& title) {
    const QString why = passageCardRefusal(state_());
    if (!why.isEmpty()) {
        dialogs_.tell(window_, title, why);
    }
    update();
    return why;
}

void PassageCardActions::print() {
    const QString title = QStringLiteral("Passage card not printed");
    if (!refused(title).isEmpty()) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // completeBaseName() drops only the last suffix, so a port called "St. Ives" keeps its whole
    // name, where baseName() would stop at "St".
    printer.setDocName(QFileInfo(passageCardFileName(state_(), facts_())).completeBaseName());
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!dialogs_.choosePrinter(window_, printer)) {
        return;
    }
    // The card is made as it stands once the dialog is done with, the tick having gone on.
    if (!refused(title).isEmpty()) {
        return;
    }
    // False covers a painter that cannot begin or end and a second page that fails; the printer's
    // own state is asked too, for an error reported apart from the painting.
    if (!drawPassageCard(state_(), facts_(), printer) ||
        printer.printerState() == QPrinter::Error) {
        dialogs_.tell(window_, title,
                      QStringLiteral("The printer could not print the passage card. Check that "
                                     "it is switched on and connected, and try again."));
    }
}

void PassageCardActions::savePdf() {
    const QString title = QStringLiteral("Passage card not saved");
    if (!refused(title).isEmpty()) {
        return;
    }
    const QString path = dialogs_.chooseFile(
        window_, QDir(cardFolder()).filePath(passageCardFileName(state_(), facts_())));
    // A cancelled dialog ends quietly: the empty path is tested first, so no refusal is shown
    // after it.
    if (path.isEmpty() || !refused(title).isEmpty()) {
        return;
    }
    if (const QString why = writePdf(path); !why.isEmpty()) {
        dialogs_.tell(window_, title,
                      QStringLiteral("The passage card could not be saved as %1: %2. Choose a "
                                     "folder you can write in.")
                          .arg(QDir::toNativeSeparators(path), why));
        return;
    }
    // Said where the card went, in the window, without a box to close.
    if (note_ == nullptr) {
        note_ = new WindowNote(window_);
    }
    note_->tell(QStringLiteral("Passage card saved as %1").arg(QDir::toNativeSeparators(path)));
    emit saved(path);
}

// Returns an empty string once the file is in place, otherwise the reason for savePdf() to show.
QString PassageCardActions::writePdf(const QString& path) {
    // Written beside the file and put in its place only once complete: a folder that cannot
    // be written, or a disk that fills, leaves no half a card behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    QPdfWriter writer(&file);
    // The paper must be set before drawing, since drawPassageCard lays the card out from the
    // device's page layout.
    writer.setPageSize(localPaper());
    writer.setTitle(QStringLiteral("Passage card: ") + QString::fromStdString(state_().PortName));
    writer.setCreator(QStringLiteral("Ebbrane"));
    if (!drawPassageCard(state_(), facts_(), writer)) {
        // commit() is not reached on this path, so a file already at that path stays as it was.
        file.cancelWriting();
        return QStringLiteral("the card could not be drawn");
    }
    // The painter has ended inside drawPassageCard, so the PDF is complete by now. An earlier
    // failed write makes commit() fail as well.
    if (!file.commit()) {
        return file.errorString();
    }
    return {};
}

} // namespace ebbrane
