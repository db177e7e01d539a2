#include "fake_platform.h"

#include "ui/widgets/picture_button.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <utility>
#include <vector>

namespace ebbrane {

// What pressing a picture must do, in a window with the tide panel open on a secondary port:
// high water 0930 (typed 930) at 4.5 m, low water 1815 at 1.2 m, high water 30 minutes later
// there.
struct Press {
    const char* picture;
    QKeyCombination keys;
    const char* before; // clicked first, to bring the picture into sight
    const char* panel;  // shown after the press
    int width;          // the window's width after the press, in twips
    int stage;
    const char* window; // the information window open after the press
    int asked;          // exit questions asked
    std::vector<std::pair<const char*, const char*>> texts;
};

const std::vector<Press>& presses() {
    // clang-format off
    static const std::vector<Press> table = {
        {"RedEnsign", Qt::ALT | Qt::Key_F, nullptr, "FootFrame", 5448, 1, nullptr, 0, {}},
        {"SetTimes", Qt::ALT | Qt::Key_C, nullptr, "ClockFrame", 5448, 1, nullptr, 0, {}},
        {"SetHWLW", Qt::ALT | Qt::Key_T, "Update", "TideFrame", 6008, 1, nullptr, 0, {}},
        {"Predict", Qt::ALT | Qt::Key_P, nullptr, "PredFrame", 7168, 2, nullptr, 0, {}},
        {"Update", Qt::ALT | Qt::Key_A, nullptr, "UpdateFrame", 5488, 1, nullptr, 0, {}},
        {"Help", Qt::Key_F1, nullptr, "TideFrame", 6008, 1, "TideHelp", 0, {}},
        {"QuenlowInfo", Qt::ALT | Qt::Key_I, nullptr, "TideFrame", 6008, 1, "QuenlowSoft", 0, {}},
        {"Exit", Qt::CTRL | Qt::Key_Q, nullptr, "TideFrame", 6008, 1, nullptr, 1, {}},
        {"CalcRange", Qt::ALT | Qt::Key_R, nullptr, "TideFrame", 6008, 1, nullptr, 0,
         {{"PTimeHW", "0930"}, {"WorkRange", "3.3"}, {"SecPortTimeHW", "1000"}}},
        {"CalcDiff", Qt::ALT | Qt::Key_D, nullptr, "TideFrame", 6008, 1, nullptr, 0,
         {{"PTimeHW", "0930"}, {"RangeType", "Secondary"}, {"SecPortTimeHW", "1000"}}},
        // No port is named until a calculator has worked: the title starts with a blank.
        {"CalcGraph", Qt::Key_F5, "Predict", "PredFrame", 7168, 2, nullptr, 0,
         {{"GraphTitle", " from 1000 (by boat's clock)."}}},
        {"Image4", Qt::ALT | Qt::Key_W, "Predict", "PredFrame", 7168, 2, "Warn", 0, {}},
    };
    // clang-format on
    return table;
}

class KeyboardTest : public QObject {
    Q_OBJECT

  private:
    // The information windows on view.
    static QStringList shownWindows(const Harness& h) {
        QStringList shown;
        for (const QWidget* widget : h.window->findChildren<QWidget*>()) {
            if (widget->isWindow() && widget->isVisible()) {
                shown << widget->objectName();
            }
        }
        return shown;
    }
    // Keys as the keyboard gives them: through the window system, to the shortcuts first and
    // then to whatever has the focus.
    // Keys as the window system brings them, and the window's turn to act on them.
    static void pressAtOnce(const Harness& h, QKeyCombination keys) {
        QTest::keyClick(h.window->windowHandle(), keys.key(), keys.keyboardModifiers());
    }
    static void press(const Harness& h, QKeyCombination keys) {
        pressAtOnce(h, keys);
        QVERIFY(h.settled());
    }
    static void typeKeys(const Harness& h, const char* text) {
        for (const char* c = text; *c != '\0'; ++c) {
            QTest::keyClick(h.window->windowHandle(), *c);
        }
    }
    // A screen reader's press, and the window's turn to act on it.
    static void pressByScreenReaderAtOnce(const Harness& h, const char* picture) {
        QAccessible::queryAccessibleInterface(h.find(picture))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::sendPostedEvents();
    }
    static void pressByScreenReader(const Harness& h, const char* picture) {
        pressByScreenReaderAtOnce(h, picture);
        QVERIFY(h.settled());
    }
    static void enterSecondaryPortTide(const Harness& h) {
        h.click("SetHWLW");
        h.type("SecPortName", QStringLiteral("Ashore"));
        h.type("PTimeHW", QStringLiteral("930"));
        h.type("PHeightHW", QStringLiteral("4.5"));
        h.type("PTimeLW", QStringLiteral("1815"));
        h.type("PHeightLW", QStringLiteral("1.2"));
        h.type("DiffTimeHW", QStringLiteral("30"));
        h.type("DiffHeightHW", QStringLiteral("0"));
        h.type("DiffTimeLW", QStringLiteral("0"));
        h.type("DiffHeightLW", QStringLiteral("0"));
    }

  private slots:
    void eachPressDoesWhatItsClickDoes_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("byKeys");
        for (std::size_t row = 0; row < presses().size(); ++row) {
            const char* picture = presses()[row].picture;
            QTest::addRow("%s by its keys", picture) << static_cast<int>(row) << true;
            QTest::addRow("%s by a screen reader", picture) << static_cast<int>(row) << false;
        }
    }
    void eachPressDoesWhatItsClickDoes() {
        QFETCH(int, row);
        QFETCH(bool, byKeys);
        const Press& p = presses().at(static_cast<std::size_t>(row));
        Harness h;
        enterSecondaryPortTide(h);
        if (p.before != nullptr) {
            h.click(p.before);
        }
        h.activate();
        if (byKeys) {
            press(h, p.keys);
        } else {
            pressByScreenReader(h, p.picture);
        }
        QCOMPARE(h.shownPanels(), QStringList{p.panel});
        QCOMPARE(h.window->widthTwips(), p.width);
        QCOMPARE(static_cast<int>(h.window->state().Stage), p.stage);
        QCOMPARE(shownWindows(h), p.window != nullptr ? QStringList{p.window} : QStringList{});
        QCOMPARE(h.exitQuestion->asked, p.asked);
        for (const auto& [box, text] : p.texts) {
            QCOMPARE(h.text(box), QString::fromUtf8(text));
        }
        QVERIFY(!h.find<PictureButton>(p.picture)->hasBorder());
    }

    void eachPictureIsAButtonThatSaysItsKeys() {
        Harness h;
        for (const Press& p : presses()) {
            auto* picture = h.find<PictureButton>(p.picture);
            const QString keys = QKeySequence(p.keys).toString(QKeySequence::NativeText);
            QCOMPARE(picture->shortcut(), QKeySequence(p.keys));
            QVERIFY2(picture->toolTip().endsWith(QStringLiteral(" (%1)").arg(keys)), p.picture);
            QCOMPARE(picture->accessibleDescription(), QStringLiteral("Shortcut: %1").arg(keys));
            QCOMPARE(picture->focusPolicy(), Qt::NoFocus);

            QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(picture);
            QCOMPARE(seen->role(), QAccessible::Button);
            QCOMPARE(seen->text(QAccessible::Name), picture->accessibleName());
            QCOMPARE(seen->actionInterface()->actionNames(),
                     QStringList{QAccessibleActionInterface::pressAction()});
            QCOMPARE(seen->actionInterface()->keyBindingsForAction(
                         QAccessibleActionInterface::pressAction()),
                     QStringList{keys});
        }
        // A picture only to be looked at is no button.
        QVERIFY(qobject_cast<PictureButton*>(h.find("Image1")) == nullptr);
    }

    void theWindowsAreWindowsToAScreenReader() {
        // Named by their captions; the panels inside them are not windows.
        Harness h;
        h.click("Help");
        for (QWidget* window : {static_cast<QWidget*>(h.window.get()), h.find("TideHelp")}) {
            QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(window);
            QCOMPARE(seen->role(), QAccessible::Window);
            QCOMPARE(seen->text(QAccessible::Name), window->windowTitle());
        }
        QVERIFY(QAccessible::queryAccessibleInterface(h.find("TideFrame"))->role() !=
                QAccessible::Window);
    }

    void aScreenReaderHearsItsPressAnsweredBeforeTheClick() {
        // The exit question waits for the sailor; the screen reader that pressed must not.
        Harness h;
        QAccessible::queryAccessibleInterface(h.find("Exit"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(h.exitQuestion->asked, 0);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(h.exitQuestion->asked, 1);
    }

    void aPictureOutOfSightOrBehindAQuestionCannotBePressed() {
        Harness h;
        enterSecondaryPortTide(h);
        h.click("SetTimes"); // the tide and prediction panels out of sight
        h.activate();
        for (const char* picture : {"CalcRange", "CalcDiff", "CalcGraph", "Image4"}) {
            press(h, h.find<PictureButton>(picture)->shortcut()[0]);
            pressByScreenReader(h, picture);
        }
        QCOMPARE(h.text("PTimeHW"), QStringLiteral("930"));
        QCOMPARE(h.text("SecPortTimeHW"), QString());
        QCOMPARE(h.text("GraphTitle"), QString());
        QVERIFY(shownWindows(h).isEmpty());
        QCOMPARE(h.shownPanels(), QStringList{"ClockFrame"});

        // While a question in a window of its own waits for an answer, the pictures behind
        // it are out of reach, for a screen reader as for the mouse.
        QDialog question(h.window.get());
        question.setWindowModality(Qt::ApplicationModal);
        question.show();
        pressByScreenReader(h, "SetHWLW");
        pressByScreenReader(h, "Exit");
        QCOMPARE(h.shownPanels(), QStringList{"ClockFrame"});
        QCOMPARE(h.exitQuestion->asked, 0);
        question.close();
        pressByScreenReader(h, "SetHWLW");
        QCOMPARE(h.shownPanels(), QStringList{"TideFrame"});
    }

    void noPressReachesTheWindowWhileItSlides() {
        Harness h;
        h.activate();
        QSignalSpy spy(h.window.get(), &QuenlowTides::widthStepped);
        bool pressed = false;
        connect(h.window.get(), &QuenlowTides::widthStepped, h.window.get(), [&](int twips) {
            if (twips == 3008 && !pressed) {
                pressed = true;
                pressAtOnce(h, Qt::ALT | Qt::Key_C);
                pressAtOnce(h, Qt::CTRL | Qt::Key_Q);
                pressByScreenReaderAtOnce(h, "Update");
                pressByScreenReaderAtOnce(h, "Help");
            }
        });
        press(h, Qt::ALT | Qt::Key_T);
        QVERIFY(pressed);
        // One slide, from the column to the tide panel, and nothing else.
        QCOMPARE(spy.count(), (6008 - 1788) / 20 + 1);
        QCOMPARE(spy.last().at(0).toInt(), 6008);
        QCOMPARE(h.shownPanels(), QStringList{"TideFrame"});
        QCOMPARE(h.exitQuestion->asked, 0);
        QVERIFY(shownWindows(h).isEmpty());

        // Once it is over, the keys work again.
        press(h, Qt::ALT | Qt::Key_C);
        QCOMPARE(h.shownPanels(), QStringList{"ClockFrame"});
    }

    void eachPanelTakesTheKeyboardToItsFirstEntry() {
        Harness h;
        h.activate();
        struct Case {
            QKeyCombination keys;
            const char* panel;
            const char* first;
        };
        const Case cases[] = {
            {Qt::ALT | Qt::Key_C, "ClockFrame", "TimeUT"}, // the option chosen
            {Qt::ALT | Qt::Key_F, "FootFrame", "Foot30"},
            {Qt::ALT | Qt::Key_T, "TideFrame", "SPortName"},
            {Qt::ALT | Qt::Key_P, "PredFrame", "TideTrace"},
            {Qt::ALT | Qt::Key_A, "UpdateFrame", "ETA"},
        };
        for (const Case& c : cases) {
            press(h, c.keys);
            QCOMPARE(h.shownPanels(), QStringList{c.panel});
            QCOMPARE(Harness::focused(), QString::fromUtf8(c.first));
        }
    }

    void aRefusedTimeTakesTheKeyboardBackFromTheOptions() {
        Harness h;
        h.activate();
        press(h, Qt::ALT | Qt::Key_T);
        for (const char* entry : {"Dover", "22:30", "4.5", "0645", "1.2"}) {
            typeKeys(h, entry);
            press(h, Qt::Key_Tab);
        }
        press(h, Qt::Key_Right); // No: the calculator refuses the high water's time
        QTRY_COMPARE_WITH_TIMEOUT(Harness::focused(), QStringLiteral("PTimeHW"), 60000);
        QCOMPARE(h.find("PTimeHW")->toolTip(),
                 QStringLiteral("'22:30' is not a time: type four figures, HHMM, e.g. 2230"));
    }

    void theListOfPortsGoesWithItsBox() {
        // Offered as the port is typed, the list closes as the keyboard leaves the box or the
        // panel slides away: the keys then go where the mark is, never to a hidden box.
        Harness h;
        h.activate();
        press(h, Qt::ALT | Qt::Key_T);
        typeKeys(h, "Dover");
        QAbstractItemView* list = h.find<QLineEdit>("SPortName")->completer()->popup();
        QVERIFY(list->isVisible());
        press(h, Qt::ALT | Qt::Key_R);
        press(h, Qt::ALT | Qt::Key_A);
        QCOMPARE(h.shownPanels(), QStringList{"UpdateFrame"});
        QVERIFY(!list->isVisible());
        QCOMPARE(Harness::focused(), QStringLiteral("ETA"));
        press(h, Qt::Key_Backspace);
        press(h, Qt::CTRL | Qt::Key_A);
        typeKeys(h, "2130");
        QCOMPARE(h.text("ETA"), QStringLiteral("2130"));
        QCOMPARE(h.text("SPortName"), QStringLiteral("Dover"));

        // Back on the tide panel, the list offered again goes as the keyboard moves on.
        press(h, Qt::ALT | Qt::Key_T);
        typeKeys(h, "x");
        press(h, Qt::Key_Backspace);
        QVERIFY(list->isVisible());
        h.find("PTimeHW")->setFocus();
        QVERIFY(!list->isVisible());
        typeKeys(h, "1200");
        QCOMPARE(h.text("PTimeHW"), QStringLiteral("1200"));
        QCOMPARE(h.text("SPortName"), QStringLiteral("Dover"));
    }

    void fromStartToTheAlarmByKeysAlone() {
        Harness h;
        h.activate();
        // A panel opened by its key takes the keyboard to its first entry.
        press(h, Qt::ALT | Qt::Key_T);
        QCOMPARE(h.shownPanels(), QStringList{"TideFrame"});
        QCOMPARE(Harness::focused(), QStringLiteral("SPortName"));
        for (const char* entry : {"Dover", "1200", "4.5", "1815", "1.2"}) {
            typeKeys(h, entry);
            press(h, Qt::Key_Tab);
        }
        QCOMPARE(Harness::focused(), QStringLiteral("SecPortYes"));
        press(h, Qt::Key_Right); // No: the standard port alone
        QVERIFY(h.find<QAbstractButton>("SecPortNo")->isChecked());
        QVERIFY(h.find("Differences")->isHidden());
        QCOMPARE(h.text("WorkRange"), QStringLiteral("3.3"));

        press(h, Qt::ALT | Qt::Key_P);
        QCOMPARE(h.shownPanels(), QStringList{"PredFrame"});
        QCOMPARE(h.window->state().Stage, Stage::Predicting);
        press(h, Qt::ALT | Qt::Key_A);
        QCOMPARE(h.shownPanels(), QStringList{"UpdateFrame"});
        QCOMPARE(Harness::focused(), QStringLiteral("ETA"));
        typeKeys(h, "1200");
        press(h, Qt::Key_Tab);
        QCOMPARE(Harness::focused(), QStringLiteral("Draught"));
        typeKeys(h, "4.3");

        h.tickAt("10:00:00");
        QCOMPARE(h.text("ETA"), QStringLiteral("1200"));
        QCOMPARE(h.text("Draught"), QStringLiteral("4.3"));
        QCOMPARE(h.text("GraphTitle"), QStringLiteral("Dover from 1000 (by boat's clock)."));
        QCOMPARE(h.text("DepthLeft"), QStringLiteral(".2"));
        QVERIFY(!h.find("Warning")->isHidden());
        QCOMPARE(h.beeper->beeps, 1);
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::KeyboardTest)
#include "keyboard_test.moc"
