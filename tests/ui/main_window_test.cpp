#include "fake_platform.h"

#include "ui/look/twips.h"
#include "ui/widgets/focus_mark.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

namespace ebbrane {

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void startsNarrowedToItsColumn() {
        Harness h;
        // What the task bar and a screen reader call the window.
        QCOMPARE(h.window->windowTitle(), QStringLiteral("Quenlow"));
        QCOMPARE(QAccessible::queryAccessibleInterface(h.window.get())->text(QAccessible::Name),
                 QStringLiteral("Quenlow"));
        QCOMPARE(h.window->widthTwips(), 1820);
        QCOMPARE(h.window->width(), twipsToPixels(1820 - 108));
        QVERIFY(h.shownPanels().isEmpty());
        QCOMPARE(h.text("ShowTimeAs"), QStringLiteral("UT"));
        QCOMPARE(h.window->state().Stage, Stage::Start);
        auto* timer = h.find<QTimer>("Timer1");
        QVERIFY(timer->isActive());

        h.tickAt("23:59:59");
        QCOMPARE(h.text("TimeNow"), QStringLiteral("23:59:59"));
        QCOMPARE(h.text("TodayDate"), QStringLiteral("13/12/2026"));
    }

    void panelsOpenInPlaceOnePanelAtATime() {
        struct Case {
            const char* button;
            const char* frame;
            int windowWidth;
            int panelWidth;
        };
        const Case cases[] = {{"SetTimes", "ClockFrame", 5448, 3492},
                              {"RedEnsign", "FootFrame", 5448, 3492},
                              {"SetHWLW", "TideFrame", 6008, 4092},
                              {"Predict", "PredFrame", 7168, 5172},
                              {"Update", "UpdateFrame", 5488, 3492}};
        Harness h;
        for (const Case& c : cases) {
            h.click(c.button);
            QCOMPARE(h.shownPanels(), QStringList{c.frame});
            QCOMPARE(h.window->widthTwips(), c.windowWidth);
            QCOMPARE(h.find(c.frame)->geometry(), twipsRect(1680, 120, c.panelWidth, 4332));
        }
    }

    void predictionOnlyAfterTheTidePanel() {
        Harness h;
        QSignalSpy spy(h.window.get(), &QuenlowTides::widthStepped);
        h.click("Predict");
        QCOMPARE(spy.count(), 0);
        QVERIFY(h.shownPanels().isEmpty());
        QCOMPARE(h.window->state().Stage, Stage::Start);

        h.click("SetHWLW");
        QCOMPARE(h.window->state().Stage, Stage::TidePanel);
        h.click("Predict");
        QCOMPARE(h.window->state().Stage, Stage::Predicting);
        spy.clear();
        h.click("Predict"); // not a second time while it runs
        QCOMPARE(spy.count(), 0);
        QCOMPARE(h.shownPanels(), QStringList{"PredFrame"});

        h.click("SetHWLW");
        QCOMPARE(h.window->state().Stage, Stage::TidePanel);
        h.click("Update");
        QCOMPARE(h.window->state().Stage, Stage::TidePanel);
    }

    void picturesSayWhatTheyDoAndTakeNoFocus() {
        Harness h;
        for (const char* name : {"RedEnsign", "SetTimes", "QuenlowInfo", "SetHWLW", "Help",
                                 "Predict", "Exit", "Update"}) {
            QWidget* button = h.find(name);
            QVERIFY2(!button->accessibleName().isEmpty(), name);
            QVERIFY2(!button->toolTip().isEmpty(), name);
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(h.find("SetHWLW")->toolTip(), QStringLiteral("Tide times and heights (Alt+T)"));
        QCOMPARE(h.find("Exit")->toolTip(), QStringLiteral("Exit (Ctrl+Q)"));
    }

    void theCurvesPictureSaysWhyItWaitsForTheTidePanel() {
        Harness h;
        auto* predict = h.find("Predict");
        const QString tip = QStringLiteral("Tide curve for the next ten hours (Alt+P)");
        const QString waiting =
            QStringLiteral("Tide curve for the next ten hours: open the tide panel first (Alt+P)");
        QCOMPARE(predict->toolTip(), waiting);
        h.click("Predict");
        QVERIFY(h.shownPanels().isEmpty());
        QCOMPARE(QToolTip::text(), QStringLiteral("Open the tide panel first"));
        h.click("SetHWLW");
        QCOMPARE(predict->toolTip(), tip);
        h.click("Predict");
        QCOMPARE(h.shownPanels(), QStringList{"PredFrame"});
        // Once it runs the curve's panel is kept: the tide panel, then the curve, show it again.
        const QString running = QStringLiteral(
            "Tide curve for the next ten hours: it still runs; open the tide panel, then the "
            "curve, to see it (Alt+P)");
        QCOMPARE(predict->toolTip(), running);
        h.click("Update");
        QToolTip::hideText();
        h.click("Predict");
        QCOMPARE(h.shownPanels(), QStringList{"UpdateFrame"});
        QCOMPARE(h.window->state().Stage, Stage::Predicting);
        QCOMPARE(QToolTip::text(),
                 QStringLiteral("The curve still runs: open the tide panel, then the curve, to "
                                "see it"));
        h.click("SetHWLW");
        QCOMPARE(predict->toolTip(), tip);
        h.click("Predict");
        QCOMPARE(h.shownPanels(), QStringList{"PredFrame"});
    }

    void whatHasTheKeyboardIsMarkedByDayAndNight() {
        Harness h;
        h.activate();
        h.click("Update");
        h.find("ETA")->setFocus();
        auto* mark = h.window->findChild<FocusMark*>(QStringLiteral("FocusMark"));
        QVERIFY(mark != nullptr);
        QCOMPARE(mark->marked(), h.find("ETA"));
        QVERIFY(mark->isVisible());
        QVERIFY(mark->geometry().contains(h.find("ETA")->geometry()));
        const auto markColour = [&h, mark] {
            const QImage frame = h.find("UpdateFrame")->grab().toImage();
            return frame.pixelColor(mark->x(), mark->y() + mark->height() / 2);
        };
        QCOMPARE(markColour(), QColor(0xD0, 0x50, 0x00));
        setNightColours(true);
        QCOMPARE(markColour(), shownColour(QColor(0xD0, 0x50, 0x00), ColourRole::Text, true));
        setNightColours(false);

        h.find("Draught")->setFocus();
        QCOMPARE(mark->marked(), h.find("Draught"));
        h.click("SetTimes"); // the mark goes with the keyboard to the clock's chosen option
        QCOMPARE(mark->marked(), h.find("TimeUT"));
        QVERIFY(mark->isVisible());
        QCOMPARE(mark->parentWidget(), h.find("TimeUT")->parentWidget());
    }

    void theWindowHasTheCloseBoxAlone() {
        Harness h;
        const Qt::WindowFlags flags = h.window->windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    }

    void aMaximisedWindowGoesBackToItsOwnSize() {
        Harness h;
        const int narrow = h.window->width();
        h.window->setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY_WITH_TIMEOUT(!h.window->isMaximized(), 60000);
        QCOMPARE(h.window->width(), narrow);
        h.click("SetHWLW");
        QVERIFY(h.window->width() > narrow);
    }

    // A screen reader tabbing to a box hears what it holds, not just "text".
    void everyBoxAndOptionIsNamedForAScreenReader() {
        Harness h;
        QAccessible::setActive(true);
        for (QLineEdit* box : h.window->findChildren<QLineEdit*>()) {
            QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(box);
            QVERIFY2(heard != nullptr && !heard->text(QAccessible::Name).isEmpty(),
                     qPrintable(box->objectName()));
        }
        const auto heard = [&h](const char* name) {
            return QAccessible::queryAccessibleInterface(h.find(name))->text(QAccessible::Name);
        };
        QCOMPARE(heard("ETA"), QStringLiteral("ETA, HHMM by the boat's clock"));
        QCOMPARE(heard("Draught"), QStringLiteral("Draught in metres"));
        QCOMPARE(heard("PTimeHW"), QStringLiteral("High water time, HHMM in UT"));
        QCOMPARE(heard("SecPortNo"), QStringLiteral("Secondary Port? No"));
        QAccessible::setActive(false);
    }

    void tabMovesAcrossTheShownPanelsInOrder() {
        // Where Tab stops, in order. A group of options is a single stop, at its first
        // option; the arrow keys move within it.
        const QStringList stops = {
            "DepthLeft",    "ETA",           "Draught",       "TimeDST",         "Foot30",
            "SPortName",    "PTimeHW",       "PHeightHW",     "PTimeLW",         "PHeightLW",
            "SecPortYes",   "SecPortName",   "DiffTimeHW",    "DiffHeightHW",    "DiffTimeLW",
            "DiffHeightLW", "SecPortTimeHW", "SecPortTimeLW", "SecPortHeightHW", "SecPortHeightLW",
            "TideTrace"};
        Harness h;
        h.activate();
        // Where the keyboard is, and where it goes at each press of Tab.
        const auto tabs = [](qsizetype presses) {
            QStringList visited{Harness::focused()};
            for (qsizetype press = 0; press < presses; ++press) {
                QWidget* from = QApplication::focusWidget();
                QTest::keyClick(from != nullptr ? from : QApplication::activeWindow(), Qt::Key_Tab);
                visited << Harness::focused();
            }
            return visited;
        };

        // With every panel shut there is nothing to go to: no hidden control takes the keys.
        QVERIFY(h.shownPanels().isEmpty());
        QCOMPARE(tabs(1), QStringList({QString(), QString()}));

        // One panel at a time, as the pictures open them: Tab goes through its own stops in
        // order and comes round to the first again, never into a panel out of sight.
        const std::pair<const char*, const char*> openers[] = {{"Update", "UpdateFrame"},
                                                               {"SetTimes", "ClockFrame"},
                                                               {"RedEnsign", "FootFrame"},
                                                               {"SetHWLW", "TideFrame"},
                                                               {"Predict", "PredFrame"}};
        for (const auto& [button, frame] : openers) {
            h.click(button);
            QStringList own;
            for (const QString& stop : stops) {
                if (h.find(frame)->isAncestorOf(h.find(stop.toUtf8().constData()))) {
                    own << stop;
                }
            }
            h.find(own.first().toUtf8().constData())->setFocus();
            QCOMPARE(tabs(own.size()), own + own.mid(0, 1));
        }

        // Every panel on view at once, which the pictures never do: one round across them
        // all, from the depth under the keel back to it.
        for (const QString& name : Harness::panels()) {
            h.find(name.toUtf8().constData())->show();
        }
        h.find("DepthLeft")->setFocus();
        QCOMPARE(tabs(stops.size()), stops + QStringList{"DepthLeft"});
    }

    void textBoxesHaveNoLengthLimit() {
        Harness h;
        QList<QLineEdit*> boxes = h.window->findChildren<QLineEdit*>();
        boxes.removeIf([&h](const QLineEdit* box) { return box->window() != h.window.get(); });
        QCOMPARE(boxes.size(), 17);
        for (const QLineEdit* box : boxes) {
            QCOMPARE(box->maxLength(), std::numeric_limits<int>::max());
        }
        const QString longText(100000, QLatin1Char('7'));
        h.find<QLineEdit>("SPortName")->setText(longText);
        QCOMPARE(h.window->state().SPortName.size(), std::size_t{100000});
    }

    void cancelLeavesEverythingAsItWas() {
        Harness h;
        h.click("SetHWLW");
        h.type("PTimeHW", QStringLiteral("930"));
        h.click("Exit");
        QCOMPARE(h.exitQuestion->asked, 1);
        QVERIFY(h.window->isVisible());
        QCOMPARE(h.shownPanels(), QStringList{"TideFrame"});
        QCOMPARE(h.text("PTimeHW"), QStringLiteral("930"));

        h.exitQuestion->answer = true;
        h.click("Exit");
        QVERIFY(!h.window->isVisible());
    }

    // While an ETA is watched the close box asks first, as the Blue Peter does; otherwise it
    // closes at once.
    void theCloseBoxAsksWhileAnEtaIsWatched() {
        Harness idle;
        QVERIFY(idle.window->close());
        QCOMPARE(idle.exitQuestion->asked, 0);

        Harness h;
        h.enterDoverTide();
        h.type("ETA", QStringLiteral("1200"));
        h.type("Draught", QStringLiteral("1.8"));
        h.click("Update");
        h.click("Predict");
        h.tickAt("10:00:00");
        QVERIFY(!h.window->close());
        QCOMPARE(h.exitQuestion->asked, 1);
        QVERIFY(h.window->isVisible());
        h.exitQuestion->answer = true;
        QVERIFY(h.window->close());
        QCOMPARE(h.exitQuestion->asked, 2);
        QVERIFY(!h.window->isVisible());
    }

    void aTickReadsTheClockOnce() {
        Harness h;
        // A clock that moves on a millisecond each time it is read, a millisecond to midnight.
        h.clock->at = QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59, 999));
        h.clock->msecsPerReading = 1;
        h.window->tick();
        QCOMPARE(h.text("TimeNow"), QStringLiteral("23:59:59"));
        QCOMPARE(h.text("TodayDate"), QStringLiteral("13/12/2026"));
        h.window->tick();
        QCOMPARE(h.text("TimeNow"), QStringLiteral("00:00:00"));
        QCOMPARE(h.text("TodayDate"), QStringLiteral("14/12/2026"));

        // The next tick falls just past the next second of that same reading.
        const QDateTime reading(QDate(2026, 12, 13), QTime(23, 59, 59, 999));
        QCOMPARE(h.clock->Clock::msecsToNextSecond(reading), 1);
        QCOMPARE(timeText(reading), QStringLiteral("23:59:59"));
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::MainWindowTest)
#include "main_window_test.moc"
