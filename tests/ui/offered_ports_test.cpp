/*
 * Puts a list of ports into a line edit through offerStandardPorts and checks its two outcomes: a
 * completer over the names, or no completer and a note saying why. Broken text goes through
 * StandardPorts::FromText, and the reason for the failure travels with the value it returns to the
 * box; the good case uses StandardPorts::Listed. Each test makes its own box, so what they share
 * is the application's single tool tip.
 */
#include "core/standard_ports.h"
#include "ui/main_window/offered_ports.h"
#include "ui/widgets/entry_marks.h"

#include <QAbstractItemModel>
#include <QCompleter>
#include <QLineEdit>
#include <QToolTip>
#include <QtTest>

namespace ebbrane {

// The standard ports at the port's name box: the list offered, or where the list Ebbrane
// carries cannot be read, the box saying so, never an empty list in silence.
class OfferedPortsTest : public QObject {
    Q_OBJECT

  private slots:
    void aListThatCannotBeReadIsSaidAtTheNameBox() {
        const struct {
            const char* text;
            const char* why;
        } cases[] = {
            {"harbour Dover\n", "line 1: neither a constituent nor a port"},
            {"constituent M2 28.9841042 2 0 0 0 0 0 0 M2:1:1\nport Dover|GB|51|1|3.7|M2 1 2\n",
             "line 2: a port that cannot be read"},
            {"", "no port in it"},
        };
        for (const auto& c : cases) {
            QLineEdit box;
            QCOMPARE(offerStandardPorts(&box, StandardPorts::FromText(c.text)), nullptr);
            QCOMPARE(box.completer(), nullptr);
            const QString note =
                QStringLiteral("Ebbrane's list of standard ports could not be read (%1): every "
                               "port's tide is drawn by the cosine rule, and no typed table is "
                               "checked.")
                    .arg(QString::fromUtf8(c.why));
            QCOMPARE(entryNote(&box), note);
            QCOMPARE(box.toolTip(), note);
            QCOMPARE(box.accessibleDescription(), note);
        }
    }

    // Typed into, the box shows its note where the list would have opened.
    void theNoteOpensAsANameIsTyped() {
        QLineEdit box;
        offerStandardPorts(&box, StandardPorts::FromText("harbour Dover\n"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The tool tip belongs to the whole application and may hide late, so one still showing
        // would pass the check after typing.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QTest::keyClicks(&box, QStringLiteral("dov"));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), entryNote(&box));
        QVERIFY(QToolTip::text().contains(QStringLiteral("line 1: neither a constituent")));
    }

    void thePortsReadAreOfferedWithoutANote() {
        QLineEdit box;
        const StandardPorts& listed = StandardPorts::Listed();
        QCompleter* offered = offerStandardPorts(&box, listed);
        QVERIFY(offered != nullptr);
        QCOMPARE(box.completer(), offered);
        // A port may be offered under several names, so the model's rows are matched against
        // names, not ports.
        int names = 0;
        for (const StandardPort& port : listed.ports()) {
            names += static_cast<int>(port.offeredNames().size());
        }
        // Without this floor, an empty list would match an empty model, 0 to 0.
        QVERIFY(names > 140);
        QCOMPARE(offered->model()->rowCount(), names);
        QCOMPARE(entryNote(&box), QString());
        QCOMPARE(box.toolTip(), QString());
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::OfferedPortsTest)
#include "offered_ports_test.moc"
