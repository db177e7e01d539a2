/*
 * Drives the print and save actions of the passage card against a real window's tide state, and
 * checks what they offer, write and tell. Every dialog but one is answered by an Answers record,
 * which hands back a file name or sets up a printer and keeps the messages; the exception opens
 * Qt's own print dialog. The actions read the Harness's state and the Answers by reference, so
 * both must outlive them. Tests that need a card call prepare() first, and update() brings the
 * greying into line after the entries change.
 */
#include "passage_card_harness.h"

#include "core/arrival_watch.h"
#include "core/tide_curve.h"
#include "ui/card/passage_card.h"
#include "ui/card/passage_card_actions.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

#include <cmath>
#include <optional>

namespace ebbrane {

// Printing and saving the passage card: where it is offered, what the sailor is told when it
// cannot be made or written, and its file's name.
class PassageCardActionsTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;

  private slots:
    // Runs before the other slots, so that each of them finds HOME pointing at a folder that has
    // Documents in it.
    void initTestCase() { useHome(home_); }

    // A home without a Documents folder: the card is offered in the home folder, not wherever
    // the program started, and the sailor is told where it went.
    void withoutDocumentsTheCardGoesHome() {
        QTemporaryDir home;
        // HOME belongs to the whole process, and a failed check returns from the slot at once. The
        // old value is therefore put back before the first check below, or later tests would
        // inherit a home already deleted.
        const QByteArray homeBefore = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        Harness h;
        prepare(h, false);
        Answers answers;
        // The name the sailor accepts is also the one expected as the suggestion: the home folder
        // itself, then the port and the date from facts(). Comparing the two afterwards proves
        // what was offered.
        answers.file = home.filePath(QStringLiteral("Dover 2026-12-13.pdf"));
        QWidget host;
        const auto actions = actionsFor(&host, h, answers);
        QSignalSpy saved(actions.get(), &PassageCardActions::saved);
        actions->savePdfAction()->trigger();
        qputenv("HOME", homeBefore);
        QCOMPARE(answers.suggested, answers.file);
        QCOMPARE(answers.told, QStringList());
        QCOMPARE(saved.size(), 1);
        QVERIFY(QFile::exists(answers.file));
        // Said in the window, where it stays a while, and to a screen reader as it shows.
        const auto* note = host.findChild<QLabel*>(QStringLiteral("WindowNote"));
        QVERIFY(note != nullptr && !note->isHidden());
        QCOMPARE(note->text(),
                 QStringLiteral("Passage card saved as ") + QDir::toNativeSeparators(answers.file));
        // The accessibility query takes a non-const object, hence the cast; the label is not
        // changed.
        QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<QLabel*>(note))->role(),
                 QAccessible::Notification);
    }

    // "Print to a file" offers Documents too, under the card's own name.
    void printingToAFileOffersDocuments() {
        QString offered;
        QTimer answer;
        // choosePrinter() blocks in the dialog's own event loop, so the answer has to come from a
        // timer running inside it. At interval 0 it fires again and again until the active modal
        // widget is the print dialog, then stops itself, reads the file box and cancels. If the
        // box is not found, offered stays empty and the comparison fails.
        connect(&answer, &QTimer::timeout, &answer, [&offered, &answer] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                answer.stop();
                if (const auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
                    offered = file->text();
                }
                dialog->reject();
            }
        });
        answer.start(0);
        QPrinter printer;
        printer.setDocName(QStringLiteral("Dover 2026-12-13"));
        QVERIFY(!CardDialogs::standard().choosePrinter(nullptr, printer));
        QCOMPARE(offered, QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath(QStringLiteral("Dover 2026-12-13.pdf")));
    }

    void aFolderThatCannotBeWrittenKeepsNoCard_data() {
        QTest::addColumn<QString>("place");
        // Two ways to be unwritable: notes.txt is a plain file, so nothing can lie beneath it,
        // while locked is a real folder without write permission.
        QTest::newRow("under a file") << QStringLiteral("notes.txt/card.pdf");
        QTest::newRow("read-only folder") << QStringLiteral("locked/card.pdf");
    }
    void aFolderThatCannotBeWrittenKeepsNoCard() {
        QFETCH(QString, place);
        QTemporaryDir folder;
        QFile notes(folder.filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("locked")));
        QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("locked")),
                                      QFile::ReadOwner | QFile::ExeOwner));
        // Permissions do not bind root, so this row would prove nothing. The other row still runs,
        // since a plain file is no folder for root either.
        if (place.startsWith(QStringLiteral("locked")) && geteuid() == 0) {
            QSKIP("root writes in a read-only folder");
        }
        Harness h;
        prepare(h, false);
        Answers answers;
        answers.file = folder.filePath(place);
        QWidget host;
        actionsFor(&host, h, answers)->savePdf();
        QCOMPARE(answers.told.size(), 1);
        // Only the start and the end of the message are compared; the words between them are left
        // open.
        QVERIFY2(answers.told.front().startsWith(
                     QStringLiteral("Passage card not saved: The passage card could not be "
                                    "saved as %1: ")
                         .arg(QDir::toNativeSeparators(answers.file))),
                 qPrintable(answers.told.front()));
        QVERIFY(answers.told.front().endsWith(QStringLiteral("Choose a folder you can write in.")));
        // Hidden entries are listed too, so a half-written or temporary file left behind would
        // fail the test.
        QStringList left =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QCOMPARE(left, (QStringList{"locked", "notes.txt"}));
        QVERIFY(QDir(folder.filePath(QStringLiteral("locked")))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
        // Makes the folder writable again before the temporary tree is deleted.
        QFile::setPermissions(folder.filePath(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void printsOrSaysWhyNot_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("printed");
        QTest::newRow("printer at hand") << QStringLiteral("printed.pdf") << true;
        QTest::newRow("printer failing") << QStringLiteral("notes.txt/printed.pdf") << false;
    }
    void printsOrSaysWhyNot() {
        QFETCH(QString, place);
        QFETCH(bool, printed);
        QTemporaryDir folder;
        QFile notes(folder.filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        Harness h;
        prepare(h, false);
        Answers answers;
        // A printer that prints to a file stands in for the one the sailor chooses.
        answers.printer = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(folder.filePath(place));
        };
        // The warning is expected as well as silenced: the test fails if it does not come. It is
        // announced for the failing row only, and before the action that provokes it.
        if (!printed) {
            QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        }
        QWidget host;
        actionsFor(&host, h, answers)->printAction()->trigger();
        QCOMPARE(QFile::exists(folder.filePath(place)), printed);
        QCOMPARE(answers.told,
                 printed ? QStringList()
                         : QStringList{QStringLiteral(
                               "Passage card not printed: The printer could not print the "
                               "passage card. Check that it is switched on and connected, and "
                               "try again.")});
        if (printed) {
            // The "-" sends the text to standard output, which run() returns; it gives nothing if
            // the program fails or takes over a minute.
            const std::optional<QString> text =
                run(QStringLiteral("pdftotext"), {folder.filePath(place), QStringLiteral("-")});
            QVERIFY(text);
            QVERIFY(text->contains(QStringLiteral("Passage card: Dover")));
        }
    }

    // Nothing to print before a tide is calculated, nor while the entries on show are not
    // the tide the curve was reckoned from.
    void greyedWhileThereIsNoCardToMake() {
        Harness h;
        Answers answers;
        QWidget host;
        const auto actions = actionsFor(&host, h, answers);
        // An empty reason means both actions are enabled; otherwise both must be grey with that
        // reason as tooltip.
        const auto offered = [&](const QString& why) {
            for (QAction* action : {actions->printAction(), actions->savePdfAction()}) {
                QCOMPARE(action->isEnabled(), why.isEmpty());
                if (!why.isEmpty()) {
                    QCOMPARE(action->toolTip(), why);
                }
            }
        };
        offered(QStringLiteral("Calculate the tide first: there is no tide to put on the card"));
        QCOMPARE(actions->printAction()->objectName(), QStringLiteral("PrintCard"));
        QCOMPARE(actions->savePdfAction()->objectName(), QStringLiteral("SaveCardPdf"));
        actions->savePdfAction()->trigger();
        // The suggestion is filled in only when a file name is asked for, so empty means no dialog
        // came up.
        QVERIFY(answers.suggested.isEmpty());

        prepare(h, false);
        actions->update();
        offered({});

        h.click("SetHWLW");
        // High water moves from 1200 to 1300 without a calculation, so the entries no longer match
        // the tide reckoned.
        h.type("PTimeHW", QStringLiteral("1300"));
        actions->update();
        offered(QStringLiteral(
            "The tide's entries have changed since it was calculated: calculate it again"));
        // Pressed all the same, through its key before the next update: it says why.
        actions->print();
        QCOMPARE(answers.told,
                 QStringList{QStringLiteral("Passage card not printed: The tide's entries have "
                                            "changed since it was calculated: calculate it "
                                            "again")});

        // Calculating settles the entries, but the curve still belongs to the old tide until the
        // next tick, at 10:00:01. Between the two the reason changes rather than goes away.
        h.click("CalcRange");
        actions->update();
        offered(QStringLiteral("The curve is catching up with the entries: try again in a moment"));
        h.tickAt("10:00:01");
        actions->update();
        offered({});
    }

    void fileNameIsAPlainName_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("file");
        QTest::newRow("port") << QStringLiteral("Dover") << QStringLiteral("Dover 2026-12-13.pdf");
        QTest::newRow("dotted") << QStringLiteral("St. Peter Port")
                                << QStringLiteral("St. Peter Port 2026-12-13.pdf");
        // Leading dots and slashes vanish and the inner slash becomes a space, so the name cannot
        // lead to another folder.
        QTest::newRow("a path") << QStringLiteral("../../etc/passwd")
                                << QStringLiteral("etc passwd 2026-12-13.pdf");
        QTest::newRow("hidden") << QStringLiteral(".profile")
                                << QStringLiteral("profile 2026-12-13.pdf");
        // The backslash and the colon each become a space; the run "*?" and newline at the end
        // leaves none before the date.
        QTest::newRow("separators")
            << QStringLiteral("a\\b:c*?\n") << QStringLiteral("a b c 2026-12-13.pdf");
        QTest::newRow("nothing") << QStringLiteral("") << QStringLiteral("Tide 2026-12-13.pdf");
    }
    void fileNameIsAPlainName() {
        QFETCH(QString, port);
        QFETCH(QString, file);
        TideState state;
        state.PortName = port.toStdString();
        QCOMPARE(passageCardFileName(state, facts()), file);
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::PassageCardActionsTest)
#include "passage_card_actions_test.moc"
