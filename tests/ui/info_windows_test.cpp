#include "fake_platform.h"

#include "ui/info/info_windows.h"

#include <QPointer>
#include <QtTest>

namespace ebbrane {

class InfoWindowsTest : public QObject {
    Q_OBJECT

  private:
    static QList<QWidget*> windowsNamed(const Harness& h, const char* name) {
        QList<QWidget*> found;
        for (QWidget* widget : h.window->findChildren<QWidget*>(QString::fromUtf8(name))) {
            if (widget->isWindow()) {
                found << widget;
            }
        }
        return found;
    }
    static QWidget* window(const Harness& h, const char* name) {
        const QList<QWidget*> found = windowsNamed(h, name);
        return found.size() == 1 ? found.first() : nullptr;
    }
    static void clickIn(QWidget* window, const char* name) {
        QTest::mouseClick(window->findChild<QWidget*>(QString::fromUtf8(name)), Qt::LeftButton);
    }
    // The window the keys go to, as when the sailor clicks on it.
    static void activate(QWidget* window) {
        QApplication::setActiveWindow(window);
        QCOMPARE(QApplication::activeWindow(), window);
    }
    // Lets a closed window's deferred deletion happen.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  private slots:
    void eachOpensFromItsPictureWithItsCaption() {
        struct Case {
            const char* opener;
            const char* name;
            const char* caption;
        };
        const Case cases[] = {{"Help", "TideHelp", "Quenlow Tides"},
                              {"QuenlowInfo", "QuenlowSoft", "Quenlow Software"},
                              {"Image4", "Warn", "Warning!"}};
        Harness h;
        h.click("SetHWLW");
        h.click("Predict"); // the warning triangle is on the prediction panel
        for (const Case& c : cases) {
            h.click(c.opener);
            QWidget* opened = window(h, c.name);
            QVERIFY2(opened != nullptr, c.name);
            QVERIFY(opened->isVisible());
            QCOMPARE(opened->windowTitle(), QString::fromUtf8(c.caption));
            QVERIFY(!opened->isModal());
        }
        clickIn(window(h, "QuenlowSoft"), "Image3");
        QCOMPARE(window(h, "QuenlowLegals")->windowTitle(),
                 QStringLiteral("Quenlow Legal Matters"));
        QVERIFY(window(h, "Warn")->windowFlags().testFlag(Qt::Tool)); // not in the task bar
    }

    void textsStandAsWritten() {
        Harness h;
        h.click("SetHWLW");
        h.click("Predict");
        h.click("Image4");
        QWidget* warn = window(h, "Warn");
        QCOMPARE(warn->findChild<QLabel*>("Label3")->text(),
                 QStringLiteral("Height difference = R/2 (1 - cos ((180 x t)/T))"));
        QVERIFY(warn->findChild<QLabel*>("Label5")->text().contains(
            QStringLiteral("sine wave).  Add a safety margin (see Yachtsman's Foot).  The")));
        h.click("Help");
        QCOMPARE(window(h, "TideHelp")->findChild<QLabel*>("Label1")->text(),
                 QStringLiteral("Ebbrane Help"));
        h.click("QuenlowInfo");
        QWidget* about = window(h, "QuenlowSoft");
        QCOMPARE(about->findChild<QLabel*>("Label6")->text(), QStringLiteral("Ebbrane crew"));
        QVERIFY(
            about->findChild<QLabel*>("Label4")->text().endsWith(QStringLiteral("@example.org")));
        QCOMPARE(about->size(), about->minimumSize()); // a fixed border
    }

    void openingAgainOnlyBringsItForward() {
        Harness h;
        h.click("Help");
        QPointer<QWidget> first = window(h, "TideHelp");
        h.click("Help");
        QCOMPARE(windowsNamed(h, "TideHelp").size(), 1);
        QCOMPARE(window(h, "TideHelp"), first.data());
    }

    void closingLetsItGoAndTheNextOpeningStartsAfresh() {
        Harness h;
        h.click("Help");
        QPointer<QWidget> first = window(h, "TideHelp");
        first->resize(100, 100);
        clickIn(first, "Image2");
        QVERIFY(first.isNull() || !first->isVisible());
        settle();
        QVERIFY(first.isNull());
        QVERIFY(windowsNamed(h, "TideHelp").isEmpty());

        h.click("Help");
        QWidget* again = window(h, "TideHelp");
        QVERIFY(again != nullptr);
        QVERIFY(again->width() > 100);
    }

    void escapeAndCtrlWCloseThem() {
        Harness h;
        h.click("SetHWLW");
        h.click("Predict");
        struct Case {
            const char* opener;
            const char* name;
            QKeyCombination keys;
        };
        const Case cases[] = {{"Help", "TideHelp", QKeyCombination(Qt::Key_Escape)},
                              {"QuenlowInfo", "QuenlowSoft", QKeyCombination(Qt::Key_Escape)},
                              {"Image4", "Warn", QKeyCombination(Qt::CTRL | Qt::Key_W)}};
        for (const Case& c : cases) {
            h.click(c.opener);
            QPointer<QWidget> opened = window(h, c.name);
            activate(opened);
            QTest::keyClick(opened->windowHandle(), c.keys.key(), c.keys.keyboardModifiers());
            QVERIFY2(opened.isNull() || !opened->isVisible(), c.name);
        }
        h.click("QuenlowInfo");
        clickIn(window(h, "QuenlowSoft"), "Image3");
        QPointer<QWidget> legals = window(h, "QuenlowLegals");
        activate(legals);
        QTest::keyClick(legals->windowHandle(), Qt::Key_Escape);
        QVERIFY(legals.isNull() || !legals->isVisible());
    }

    void legalWindowOutlivesTheAboutWindow() {
        Harness h;
        h.click("QuenlowInfo");
        clickIn(window(h, "QuenlowSoft"), "Image3");
        clickIn(window(h, "QuenlowSoft"), "Image2");
        settle();
        QVERIFY(window(h, "QuenlowSoft") == nullptr);
        QWidget* legal = window(h, "QuenlowLegals");
        QVERIFY(legal != nullptr && legal->isVisible());
        clickIn(legal, "Image2");
        settle();
        QVERIFY(window(h, "QuenlowLegals") == nullptr);
    }

    void theWatchGoesOnWhileTheyAreOpen() {
        Harness h;
        h.type("ETA", QStringLiteral("1000"));
        h.type("Draught", QStringLiteral("1.5"));
        h.click("SetHWLW");
        h.click("Predict");
        h.click("Image4");
        h.click("Update");
        h.click("Help");
        h.click("QuenlowInfo");
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        h.tickAt("09:59:00");
        QCOMPARE(h.text("TimeNow"), QStringLiteral("09:59:00"));
        QCOMPARE(h.text("Run"), QStringLiteral("00:01:00"));
        QCOMPARE(h.beeper->beeps, 1);
    }

    void closingTheMainWindowClosesThemAll() {
        Harness h;
        h.click("SetHWLW");
        h.click("Predict");
        h.click("Help");
        h.click("Image4");
        QPointer<QWidget> help = window(h, "TideHelp");
        QPointer<QWidget> warn = window(h, "Warn");
        h.window->close();
        QVERIFY(help.isNull() || !help->isVisible());
        QVERIFY(warn.isNull() || !warn->isVisible());
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::InfoWindowsTest)
#include "info_windows_test.moc"
