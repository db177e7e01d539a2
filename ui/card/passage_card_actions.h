#pragma once

#include "core/tide_state.h"
#include "ui/card/passage_card.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QPrinter;
class QWidget;

namespace ebbrane {

class WindowNote;

// The dialogs the card's actions ask the sailor through: the desktop's own, or a test's
// answers.
struct CardDialogs {
    // The file to save the card as, offered the suggested one; empty when the sailor cancels.
    std::function<QString(QWidget* parent, const QString& suggested)> chooseFile;
    // Lets the sailor choose the printer and its settings; false when cancelled.
    std::function<bool(QWidget* parent, QPrinter& printer)> choosePrinter;
    // Tells the sailor why the card was not printed or saved.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> tell;

    static CardDialogs standard();
};

// Printing the passage card, and saving it as a PDF: two actions of the window, added to it so
// that its context menu offers them and their keys work (Ctrl+P, Ctrl+Shift+S). Both are greyed,
// their tooltip saying why, while no card can be made; update() looks again.
class PassageCardActions : public QObject {
    Q_OBJECT

  public:
    // A card saved is said in note, the window's, or in one the actions lay across the
    // window's foot when it has none.
    PassageCardActions(QWidget* window, std::function<const TideState&()> state,
                       std::function<CardFacts()> facts,
                       CardDialogs dialogs = CardDialogs::standard(), WindowNote* note = nullptr);

    QAction* printAction() const { return print_; }
    QAction* savePdfAction() const { return savePdf_; }

  signals:
    // The card was saved as path, and the sailor told so.
    void saved(const QString& path);

  public slots:
    // After each tick and each calculation: whether a card can be made now.
    void update();
    void print();
    void savePdf();

  private:
    QAction* makeAction(const QString& text, const QString& name, const QKeySequence& keys,
                        void (PassageCardActions::*run)());
    // Why no card can be made now, told to the sailor; empty when it can.
    QString refused(const QString& title);
    // Why the card could not be written to the file; empty when it was.
    QString writePdf(const QString& path);

    QWidget* window_;
    std::function<const TideState&()> state_;
    std::function<CardFacts()> facts_;
    CardDialogs dialogs_;
    WindowNote* note_;
    QAction* print_;
    QAction* savePdf_;
};

} // namespace ebbrane
