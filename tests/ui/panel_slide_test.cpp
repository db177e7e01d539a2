#include "fake_platform.h"

#include "ui/look/twips.h"

#include <QSignalSpy>
#include <QtTest>

namespace ebbrane {

// A panel sliding out beside the column: the widths the window steps through, from the width
// the sailor left it, in the event loop and deaf to input meanwhile.
class PanelSlideTest : public QObject {
    Q_OBJECT

  private:
    static QList<int> steps(const QSignalSpy& spy) {
        QList<int> widths;
        for (const auto& call : spy) {
            widths << call.at(0).toInt();
        }
        return widths;
    }

  private slots:
    void panelsSlideShutAndOpen() {
        Harness h;
        QSignalSpy spy(h.window.get(), &QuenlowTides::widthStepped);
        h.click("SetTimes"); // from the narrow start, widening only
        QList<int> widths = steps(spy);
        QCOMPARE(widths.size(), (5448 - 1788) / 20 + 1);
        QCOMPARE(widths.first(), 1788);
        QCOMPARE(widths.last(), 5448);

        // From the clock panel to the prediction: a jump up to the new width, narrowing by
        // 40 to 1816, then widening by 20 from 1788 to 7168.
        h.click("SetHWLW");
        spy.clear();
        h.click("Predict");
        widths = steps(spy);
        QCOMPARE(widths.first(), 7176);
        QCOMPARE(widths.at(1), 7136);
        const int narrowest = static_cast<int>(widths.indexOf(1816));
        QVERIFY(narrowest > 0);
        QCOMPARE(widths.at(narrowest + 1), 1788);
        QCOMPARE(widths.last(), 7168);
    }

    void aSlideStartsFromTheWidthTheSailorLeftIt() {
        Harness h;
        QSignalSpy spy(h.window.get(), &QuenlowTides::widthStepped);
        // Dragged wider by hand from the narrow start: opening a panel first narrows it.
        h.window->resize(twipsToPixels(4500), h.window->height());
        QCOMPARE(h.window->widthTwips(), 4608);
        h.click("SetTimes");
        QList<int> widths = steps(spy);
        QCOMPARE(widths.first(), 5460);
        QVERIFY(widths.contains(1820));
        QCOMPARE(widths.last(), 5448);
        QCOMPARE(h.window->widthTwips(), 5448);

        // Dragged narrow with a panel open: nothing to narrow, it only widens.
        h.window->resize(twipsToPixels(1800), h.window->height());
        spy.clear();
        h.click("Update");
        widths = steps(spy);
        QCOMPARE(widths.first(), 1788);
        QCOMPARE(widths.last(), 5488);
    }

    void aSlideRunsInTheEventLoopAndTakesNoInputMeanwhile() {
        Harness h;
        QSignalSpy spy(h.window.get(), &QuenlowTides::widthStepped);
        QTest::mouseClick(h.find("SetHWLW"), Qt::LeftButton);
        // The click has returned with the panel only begun: the window is drawn as it slides.
        QVERIFY(h.window->sliding());
        QVERIFY(h.window->widthTwips() < 6008);
        QVERIFY(h.find("TideFrame")->isHidden());
        QTest::mouseClick(h.find("Exit"), Qt::LeftButton);
        QTest::keyClick(h.window.get(), Qt::Key_C, Qt::AltModifier);
        QVERIFY(h.settled());
        QCOMPARE(h.window->widthTwips(), 6008);
        QCOMPARE(steps(spy).size(), (6008 - 1788) / 20 + 1);
        QCOMPARE(h.shownPanels(), QStringList{"TideFrame"});
        QCOMPARE(h.exitQuestion->asked, 0);
    }

    void aTickDuringASlideWaitsUntilItIsOver() {
        Harness h;
        bool ticked = false;
        QString shownDuringSlide = QStringLiteral("not asked");
        connect(h.window.get(), &QuenlowTides::widthStepped, h.window.get(), [&](int twips) {
            if (twips == 3008 && !ticked) {
                ticked = true;
                h.tickAt("12:00:00"); // falls due in the middle of the slide
                shownDuringSlide = h.text("TimeNow");
            }
        });
        h.click("SetTimes");
        QVERIFY(ticked);
        QCOMPARE(shownDuringSlide, QString());
        QCOMPARE(h.text("TimeNow"), QStringLiteral("12:00:00"));
        QCOMPARE(h.window->widthTwips(), 5448);
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::PanelSlideTest)
#include "panel_slide_test.moc"
