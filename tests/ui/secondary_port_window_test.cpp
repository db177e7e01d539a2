#include "fake_platform.h"
#include "ui/tables/secondary_port_window.h"
#include "ui/widgets/entry_marks.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace ebbrane {
namespace {

// A secondary port's entry as the tables print it, box by box:
//
//              High Water   Low Water    MHWS  MHWN  MLWN  MLWS
//   Standard   0000  0600   0100  0700    6.8   5.3   2.1   0.8
//   Secondary  -0010 -0025  -0005 +0010  -0.6  -0.4  -0.1  +0.1
//
// For HW 1430 6.1 m and LW 2040 1.2 m at the standard port (worked by hand in the core's
// tests): HW -0016 -0.51 m, LW +0006 +0.04 m.
struct Typed {
    const char* box;
    const char* text;
};
constexpr Typed kTable[] = {
    {"TableHWTime1", "0000"},
    {"TableHWTime2", "0600"},
    {"TableLWTime1", "0100"},
    {"TableLWTime2", "0700"},
    {"TableDiffTimeHW1", "-10"},
    {"TableDiffTimeHW2", "0025-"},
    {"TableDiffTimeLW1", "-0005"},
    {"TableDiffTimeLW2", "+0010"},
    {"TableMHWS", "6,8"},
    {"TableMHWN", "5.3"},
    {"TableMLWN", "2.1"},
    {"TableMLWS", "0.8"},
    {"TableDiffHeightMHWS", "-0.6"},
    {"TableDiffHeightMHWN", "-0.4"},
    {"TableDiffHeightMLWN", "-0.1"},
    {"TableDiffHeightMLWS", "+0.1"},
};

const QString kNotAHeight = QStringLiteral(
    "MHWS: 'abc' is not a height: type the height in metres, from -5 to 20, e.g. 4.5");

// A click on a port the list shows.
void clickPort(QListView* list, const QString& port) {
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                       port, -1, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(found.first()).center());
}

// The window as the main window holds it, with the tide panel's standard tide the test sets.
struct Opened {
    QWidget owner;
    StandardTideTexts tide{QStringLiteral("1430"), QStringLiteral("6.1"), QStringLiteral("2040"),
                           QStringLiteral("1.2")};
    SecondaryPortWindow* window = new SecondaryPortWindow([this] { return tide; }, &owner);

    Opened() { window->open(); }

    template <typename T = QLineEdit> T* find(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) {
            qFatal("no control %s", name);
        }
        return found;
    }
    void type(const char* box, const QString& text) const {
        find(box)->clear();
        QTest::keyClicks(find(box), text);
    }
    void typeTable() const {
        for (const Typed& typed : kTable) {
            type(typed.box, QString::fromUtf8(typed.text));
        }
    }
    void click(const char* name) const { QTest::mouseClick(find<QWidget>(name), Qt::LeftButton); }
    QString report() const { return find<QLabel>("TableReport")->text(); }
    QStringList listed() const {
        QStringList names;
        const QAbstractItemModel* shown = find<QListView>("PortList")->model();
        for (int row = 0; row < shown->rowCount(); ++row) {
            names << shown->index(row, 0).data().toString();
        }
        return names;
    }
    void choose(const QString& port) const { clickPort(find<QListView>("PortList"), port); }
};

QStringList savedGroups() {
    QSettings settings;
    settings.beginGroup(QStringLiteral("secondaryPorts"));
    return settings.childGroups();
}

} // namespace

class SecondaryPortWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> settingsDir_;

  private slots:
    // As the program names itself: the settings are the program's own, not an unknown one's.
    void initTestCase() { QCoreApplication::setOrganizationDomain(QStringLiteral("example.org")); }

    // Each test starts from a settings file of its own, as a first run does.
    void init() {
        settingsDir_ = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_->path());
    }

    void aPortKeptIsChosenInTheNextRunAndWorkedOut() {
        {
            Opened first;
            first.typeTable();
            first.type("TablePortName", QStringLiteral("Wexmouth/Quay"));
            first.click("SavePort");
            QCOMPARE(first.report(), QStringLiteral("Saved 'Wexmouth/Quay'"));
            // Another port, of other differences, kept beside it.
            first.type("TableDiffTimeHW1", QStringLiteral("+0100"));
            first.type("TablePortName", QStringLiteral("Abbotsport"));
            first.click("SavePort");
            QCOMPARE(first.listed(), QStringList({"Abbotsport", "Wexmouth/Quay"}));
        }
        // A name's '/' makes no group of its own.
        QCOMPARE(savedGroups(), QStringList({"Abbotsport", "Wexmouth%2FQuay"}));

        Opened next;
        QCOMPARE(next.listed(), QStringList({"Abbotsport", "Wexmouth/Quay"}));
        next.type("PortFilter", QStringLiteral("QUAY"));
        QCOMPARE(next.listed(), QStringList({"Wexmouth/Quay"}));
        next.choose(QStringLiteral("Wexmouth/Quay"));
        QCOMPARE(next.find("TablePortName")->text(), QStringLiteral("Wexmouth/Quay"));
        QCOMPARE(next.find("TableDiffTimeHW1")->text(), QStringLiteral("-10"));
        QCOMPARE(next.find("TableSeasonalStandard")->text(), QString());

        QSignalSpy sent(next.window, &SecondaryPortWindow::differencesWorkedOut);
        next.click("TableWorkOut");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first(), QVariantList({"-0016", "-0.51", "+0006", "+0.04"}));
        const QStringList working =
            next.find<QPlainTextEdit>("TableWorking")->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(working.size(), 6);
        QCOMPARE(working.at(1), QStringLiteral("HW time: 1430 lies 0.42 of the way from 1200 to "
                                               "1800: −0010 + 0.42 × (−0025 − −0010) = −0016"));
        QCOMPARE(working.last(),
                 QStringLiteral("For the tide panel: HW −0016 and −0.51 m, LW +0006 and +0.04 m"));
        QCOMPARE(next.report(), QString());
    }

    // From the main window: Alt+S, the table typed and kept; the next run of the program, the
    // port chosen and worked out for the tide on the tide panel.
    void theTidePanelTakesTheDifferencesWorkedOutForItsTide() {
        const auto enterTide = [](QuenlowTides& window) {
            QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("SetHWLW")),
                              Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([&window] { return !window.sliding(); }, kSlideWaitMs));
            for (const auto& [box, text] : {std::pair{"SPortName", "Dover"},
                                            {"PTimeHW", "1430"},
                                            {"PHeightHW", "6.1"},
                                            {"PTimeLW", "2040"},
                                            {"PHeightLW", "1.2"}}) {
                QTest::keyClicks(window.findChild<QLineEdit*>(QString::fromLatin1(box)),
                                 QString::fromLatin1(text));
            }
            window.activateWindow();
            QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
        };
        {
            Harness h;
            enterTide(*h.window);
            auto* table = h.window->findChild<SecondaryPortWindow*>();
            QVERIFY(table->isVisible());
            for (const Typed& typed : kTable) {
                QTest::keyClicks(table->findChild<QLineEdit*>(QString::fromLatin1(typed.box)),
                                 QString::fromUtf8(typed.text));
            }
            QTest::keyClicks(table->findChild<QLineEdit*>(QStringLiteral("TablePortName")),
                             QStringLiteral("Ramsgate"));
            QTest::mouseClick(table->findChild<QWidget*>(QStringLiteral("SavePort")),
                              Qt::LeftButton);
        }
        const std::unique_ptr<QuenlowTides> next = nextRunsWindow();
        next->show();
        enterTide(*next);
        auto* table = next->findChild<SecondaryPortWindow*>();
        clickPort(table->findChild<QListView*>(QStringLiteral("PortList")),
                  QStringLiteral("Ramsgate"));
        QTest::mouseClick(table->findChild<QWidget*>(QStringLiteral("TableWorkOut")),
                          Qt::LeftButton);
        const auto shown = [&next](const char* box) {
            return next->findChild<QLineEdit*>(QString::fromLatin1(box))->text();
        };
        QCOMPARE(shown("SecPortName"), QStringLiteral("Ramsgate"));
        // The calculator writes the time differences back as the tide panel keeps them.
        QCOMPARE(shown("DiffTimeHW"), QStringLiteral("0016-"));
        QCOMPARE(shown("DiffHeightHW"), QStringLiteral("-0.51"));
        QCOMPARE(shown("DiffTimeLW"), QStringLiteral("0006"));
        QCOMPARE(shown("DiffHeightLW"), QStringLiteral("+0.04"));
        // High water at Ramsgate 1414, 5.59 m; low water 2046, 1.24 m.
        QCOMPARE(shown("SecPortTimeHW"), QStringLiteral("1414"));
        QCOMPARE(shown("SecPortHeightHW"), QStringLiteral("5.59"));
        QCOMPARE(shown("SecPortTimeLW"), QStringLiteral("2046"));
        QCOMPARE(shown("SecPortHeightLW"), QStringLiteral("1.24"));
    }

    void portsAreRenamedAndDeleted() {
        {
            Opened first;
            first.typeTable();
            for (const char* name : {"Abbotsport", "Brandby"}) {
                first.type("TablePortName", QString::fromLatin1(name));
                first.click("SavePort");
            }
            first.choose(QStringLiteral("Brandby"));
            first.type("TablePortName", QStringLiteral("Corran"));
            first.click("RenamePort");
            QCOMPARE(first.report(), QStringLiteral("Renamed 'Brandby' to 'Corran'"));
            first.choose(QStringLiteral("Abbotsport"));
            first.type("TablePortName", QStringLiteral("Corran"));
            first.click("RenamePort");
            QCOMPARE(first.report(), QStringLiteral("A port named 'Corran' is saved already"));
            first.click("DeletePort");
            QCOMPARE(first.listed(), QStringList({"Corran"}));

            // Closed from the keyboard; the table stays for the next opening.
            QApplication::setActiveWindow(first.window);
            QTest::keyClick(first.window->windowHandle(), Qt::Key_Escape);
            QVERIFY(!first.window->isVisible());
            first.window->open();
            QCOMPARE(first.find("TableMHWS")->text(), QStringLiteral("6,8"));
        }
        QCOMPARE(Opened().listed(), QStringList({"Corran"}));
        QCOMPARE(savedGroups(), QStringList({"Corran"}));
    }

    // A file edited by hand: a decimal comma without quotes, a height that is no height, a
    // box left out. What can be read is read; nothing is lost by the next save.
    void damagedPortsAreToldOfAndTheOthersLoad() {
        const QString fileName = QSettings().fileName();
        QVERIFY(QDir().mkpath(QFileInfo(fileName).path()));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray table;
        for (const char* group : {"Abbotsport", "Brandby", "Corran"}) {
            const QByteArray port(group);
            table += port + "\\hwTime1=0000\n" + port + "\\hwTime2=0600\n" + port +
                     "\\lwTime1=0100\n" + port + "\\lwTime2=0700\n" + port +
                     "\\hwTimeDifference1=-10\n" + port + "\\hwTimeDifference2=0025-\n" + port +
                     "\\lwTimeDifference1=-0005\n" + port + "\\lwTimeDifference2=+0010\n" + port +
                     (port == "Brandby" ? "\\mhws=abc\n" : "\\mhws=6,8\n") +
                     (port == "Corran" ? "" : port + "\\mhwn=5.3\n") + port + "\\mlwn=2.1\n" +
                     port + "\\mlws=0.8\n" + port + "\\heightDifferenceMHWS=-0.6\n" + port +
                     "\\heightDifferenceMHWN=-0.4\n" + port + "\\heightDifferenceMLWN=-0.1\n" +
                     port + "\\heightDifferenceMLWS=+0.1\n";
        }
        file.write("[secondaryPorts]\n" + table);
        file.close();

        Opened opened;
        QCOMPARE(opened.listed(), QStringList({"Abbotsport"}));
        QCOMPARE(opened.report(),
                 QStringLiteral("Port 'Brandby' could not be read: ") + kNotAHeight +
                     QStringLiteral("\nPort 'Corran' could not be read: MHWN is missing"));
        opened.choose(QStringLiteral("Abbotsport"));
        QCOMPARE(opened.find("TableMHWS")->text(), QStringLiteral("6,8"));
        QSignalSpy sent(opened.window, &SecondaryPortWindow::differencesWorkedOut);
        opened.click("TableWorkOut");
        QCOMPARE(sent.size(), 1);

        opened.type("TablePortName", QStringLiteral("Dunmore"));
        opened.click("SavePort");
        QCOMPARE(savedGroups(), QStringList({"Abbotsport", "Brandby", "Corran", "Dunmore"}));
        QCOMPARE(QSettings().value("secondaryPorts/Brandby/mhws").toString(),
                 QStringLiteral("abc"));

        // A line the settings cannot read at all: the file is left exactly as it is.
        QVERIFY(file.open(QIODevice::Append));
        file.write("a line edited by hand\n");
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        opened.type("TablePortName", QStringLiteral("Eastling"));
        opened.click("SavePort");
        QVERIFY2(opened.report().contains(QStringLiteral("is damaged, and is left as it is")),
                 qPrintable(opened.report()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void whatCannotBeReadIsMarkedAndNothingIsSent() {
        Opened opened;
        QSignalSpy sent(opened.window, &SecondaryPortWindow::differencesWorkedOut);
        opened.typeTable();
        opened.type("TableMHWS", QStringLiteral("abc"));
        opened.click("TableWorkOut");
        QCOMPARE(entryMark(opened.find("TableMHWS")), kNotAHeight);
        QCOMPARE(opened.report(), kNotAHeight);
        QCOMPARE(opened.window->focusWidget(), opened.find("TableMHWS"));

        // Read now, but no table: springs must rise above neaps.
        opened.type("TableMHWS", QStringLiteral("5.3"));
        QCOMPARE(entryMark(opened.find("TableMHWS")), QString());
        opened.click("TableWorkOut");
        QCOMPARE(entryMark(opened.find("TableMHWS")),
                 QStringLiteral("MHWS, 5.3 m, is not above MHWN, 5.3 m: spring tides rise higher "
                                "than neaps"));

        opened.type("TableMHWS", QStringLiteral("6.8"));
        opened.tide.timeHW = QStringLiteral("25:00");
        opened.click("TableWorkOut");
        QCOMPARE(opened.report(), QStringLiteral("Work out needs the standard port's tide. High "
                                                 "water time on the tide panel: '25:00' is not a "
                                                 "time: type four figures, HHMM, e.g. 0930"));
        QCOMPARE(opened.find<QPlainTextEdit>("TableWorking")->toPlainText(), QString());
        QCOMPARE(sent.size(), 0);

        opened.click("SavePort");
        QCOMPARE(entryMark(opened.find("TablePortName")),
                 QStringLiteral("Type the port's name to keep its table under it"));
        // Settings that cannot be written, as a folder that is a file: the sailor is told.
        QFile blocker(settingsDir_->filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker.fileName());
        opened.type("TablePortName", QStringLiteral("Abbotsport"));
        opened.click("SavePort");
        QVERIFY2(opened.report().startsWith(QStringLiteral("The ports could not be saved: ")),
                 qPrintable(opened.report()));
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::SecondaryPortWindowTest)
#include "secondary_port_window_test.moc"
