#include "fake_platform.h"

#include "core/arrival_watch.h"
#include "core/tide_curve.h"
#include "ui/colours.h"
#include "ui/info_windows.h"
#include "ui/trace_view.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QRadioButton>
#include <QToolTip>
#include <QtGui/private/qguiapplication_p.h>
#include <QtTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <map>
#include <memory>

namespace ebbrane {
namespace {

double luminance(QColor colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a widget's text as it is drawn: its most common colour is taken for the
// background, the colour that stands out most from it for the text.
double drawnContrast(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb background = counts.begin()->first;
    for (const auto& [colour, count] : counts) {
        if (count > counts[background]) {
            background = colour;
        }
    }
    double best = 1;
    for (const auto& [colour, count] : counts) {
        best = std::max(best, contrast(QColor(colour), QColor(background)));
    }
    return best;
}

QList<QWidget*> textsOf(QWidget* window) {
    QList<QWidget*> texts;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(widget);
        const auto* box = qobject_cast<QLineEdit*>(widget);
        const auto* option = qobject_cast<QRadioButton*>(widget);
        if ((label && !label->text().isEmpty()) || (box && !box->text().isEmpty()) ||
            (option && !option->text().isEmpty())) {
            texts << widget;
        }
    }
    return texts;
}

using Palettes = std::map<QWidget*, QList<QColor>>;

Palettes palettesOf(QWidget* window) {
    Palettes palettes;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets << window;
    for (QWidget* widget : widgets) {
        QList<QColor>& colours = palettes[widget];
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            colours << widget->palette().color(static_cast<QPalette::ColorRole>(role));
        }
    }
    return palettes;
}

} // namespace

// Beyond the tide table: the height at any minute, the window of enough water, the keel
// line, night colours and the alarm for a screen reader.
class ExtrasTest : public QObject {
    Q_OBJECT

  private:
    // Dover, high water 1200 at 4.5 m, low water 1815 at 1.2 m, the curve from 10:00.
    static void predict(const Harness& h, const char* draught = "") {
        h.enterDoverTide();
        h.type("Draught", QString::fromUtf8(draught));
        h.click("Update");
        h.click("Predict");
        h.tickAt("10:00:00");
    }
    static QString pointAt(TraceView* trace, int minute) {
        const QPoint at(qRound(CurveBarX(minute) / 15), trace->height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, trace->mapToGlobal(at));
        QCoreApplication::sendEvent(trace, &help);
        return QToolTip::text();
    }

  private slots:
    void pointingAtTheCurveReadsTheHeight() {
        Harness h;
        predict(h);
        auto* trace = h.find<TraceView>("TideTrace");
        // A pixel is a minute and a half: the pointer reads the minute nearest to it.
        QCOMPARE(pointAt(trace, 120), QStringLiteral("12:01 (boat's clock): 4.50 m"));
        QCOMPARE(pointAt(trace, 495), QStringLiteral("18:16 (boat's clock): 1.20 m"));

        h.type("Draught", QStringLiteral("1.8"));
        h.tickAt("10:00:01");
        QCOMPARE(pointAt(trace, 120), QStringLiteral("12:01 (boat's clock): 4.50 m\n"
                                                     "below the keel: 2.70 m\n"
                                                     "Enough water from 10:00 until 16:06"));
        QCOMPARE(h.find("DepthLeft")->toolTip(),
                 QStringLiteral("No depth without an ETA: type it as HHMM by the boat's clock\n"
                                "Enough water from 10:00 until 16:06"));
        QCOMPARE(h.find("DepthLeft")->accessibleDescription(), h.find("DepthLeft")->toolTip());
    }

    void theKeysMoveAReadoutAlongTheCurve() {
        Harness h;
        predict(h);
        auto* trace = h.find<TraceView>("TideTrace");
        QCOMPARE(trace->focusPolicy(), Qt::StrongFocus);
        struct Step {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int minute;
        };
        const Step steps[] = {{Qt::Key_Right, {}, 0},
                              {Qt::Key_Right, {}, 1},
                              {Qt::Key_Right, Qt::ShiftModifier, 11},
                              {Qt::Key_End, {}, 492},
                              {Qt::Key_Right, {}, 492},
                              {Qt::Key_Left, Qt::ShiftModifier, 482},
                              {Qt::Key_Left, {}, 481},
                              {Qt::Key_Home, {}, 0},
                              {Qt::Key_Left, {}, 0}};
        for (const Step& step : steps) {
            QTest::keyClick(trace, step.key, step.modifiers);
            QCOMPARE(trace->cursor(), std::optional<int>(step.minute));
        }
        QTest::keyClick(trace, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(trace, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(trace->accessibleDescription(), QStringLiteral("10:20 (boat's clock): 3.96 m"));
        // The cursor is drawn over the curve, not into it.
        const QImage kept = trace->image();
        const QImage shown = trace->grab().toImage();
        QCOMPARE(shown.pixelColor(qRound(CurveBarX(20) / 15), 2), QColor(0xFF, 0x80, 0x00));
        QCOMPARE(kept.pixelColor(qRound(CurveBarX(20) / 15), 2), QColor(Qt::cyan));

        QTest::keyClick(trace, Qt::Key_Escape);
        QCOMPARE(trace->cursor(), std::nullopt);
        QCOMPARE(trace->accessibleDescription(), QString());
    }

    void theCursorKeepsItsMinuteAsTheCurveMovesOn() {
        Harness h;
        predict(h);
        auto* trace = h.find<TraceView>("TideTrace");
        trace->setFocus();
        QTest::keyClick(trace, Qt::Key_Right);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(trace, Qt::Key_Right, Qt::ShiftModifier);
        }
        QCOMPARE(trace->cursor(), 30); // 10:30
        h.tickAt("10:01:00");
        QCOMPARE(trace->cursor(), 29);
        QVERIFY(trace->accessibleDescription().startsWith(QStringLiteral("10:30 ")));
        h.tickAt("10:01:59");
        QCOMPARE(trace->cursor(), 29);
        h.tickAt("10:45:00"); // 10:30 has passed: the cursor rests at the curve's start
        QCOMPARE(trace->cursor(), 0);
        QVERIFY(trace->accessibleDescription().startsWith(QStringLiteral("10:45 ")));
    }

    void theKeelLineIsOffUntilChosenAndRemembered() {
        auto h = std::make_unique<Harness>();
        predict(*h, "1.8");
        auto* trace = h->find<TraceView>("TideTrace");
        QVERIFY(!trace->keelLineShown());
        const QImage before = trace->grab().toImage();
        QCOMPARE(before, trace->image()); // nothing over the curve by default

        trace->setKeelLineShown(true);
        // Draught 1.8 m and the margin 0.30 m: the line at 2.1 m, over a bar near its foot.
        const QImage shown = trace->grab().toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y) {
            red += shown.pixelColor(shown.width() / 2, y) == QColor(Qt::red);
        }
        QCOMPARE(red, 2); // two pixels wide, to stand apart from the metre lines

        // A window opened later shows it too.
        h->window.reset();
        QuenlowTides again{Platform{std::make_unique<FakeClock>(),
                                    std::make_unique<CountingBeeper>(),
                                    std::make_unique<AnsweringExitQuestion>()}};
        QVERIFY(again.findChild<TraceView*>(QStringLiteral("TideTrace"))->keelLineShown());
    }

    // High and low water five hours apart: the curve, which assumes 6 h 17 min, shows too much
    // water on the ebb. The readouts say so, and the curve by the table's duration can be shown.
    void aShortTideIsCautionedAndItsOwnCurveShownWhenChosen() {
        auto h = std::make_unique<Harness>();
        h->click("SetHWLW");
        h->type("SPortName", QStringLiteral("Dover"));
        h->type("PTimeHW", QStringLiteral("0000"));
        h->type("PHeightHW", QStringLiteral("4.0"));
        h->type("PTimeLW", QStringLiteral("0500"));
        h->type("PHeightLW", QStringLiteral("0.0"));
        QTest::mouseClick(h->find<QAbstractButton>("SecPortNo"), Qt::LeftButton);
        h->click("Predict");
        h->tickAt("00:00:00");
        const QString caution = QStringLiteral(
            "Caution: high and low water are 5 h 00 min apart in the table; the curve assumes "
            "6 h 17 min and may show up to 0.82 m too much water near 03:35.");
        auto* trace = h->find<TraceView>("TideTrace");
        QVERIFY(pointAt(trace, 214).endsWith(QStringLiteral(" m\n") + caution));
        QVERIFY(h->find("DepthLeft")->toolTip().endsWith(caution));
        QCOMPARE(h->find("DepthLeft")->accessibleDescription(), h->find("DepthLeft")->toolTip());

        QVERIFY(!trace->durationLineShown());
        QCOMPARE(trace->grab().toImage(), trace->image());
        trace->setDurationLineShown(true);
        // At 03:35 the table's own curve stands at 0.74 m, well below the top of the bar.
        const QImage shown = trace->grab().toImage();
        const int x = qRound(CurveBarX(215) / 15);
        const int y = qRound((2772 - 2772 / 4.0 * 0.741) / 15);
        bool dark = false;
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor pixel = shown.pixelColor(x, y + dy);
            dark = dark || (pixel.red() < 0x60 && pixel.green() < 0x60 && pixel.blue() < 0x60);
        }
        QVERIFY(dark);

        h->window.reset();
        QuenlowTides again{Platform{std::make_unique<FakeClock>(),
                                    std::make_unique<CountingBeeper>(),
                                    std::make_unique<AnsweringExitQuestion>()}};
        QVERIFY(again.findChild<TraceView*>(QStringLiteral("TideTrace"))->durationLineShown());
    }

    void aTideOfAboutTheCurvesOwnDurationHasNoCaution() {
        Harness h;
        predict(h, "1.8");
        QVERIFY(!h.find("DepthLeft")->toolTip().contains(QStringLiteral("Caution")));
        QVERIFY(!pointAt(h.find<TraceView>("TideTrace"), 100).contains(QStringLiteral("Caution")));
    }

    void aKeelLineAboveHighWaterStaysInSightAtTheTop() {
        Harness h;
        predict(h, "9"); // 9.3 m needed, 4.5 m at most: never enough water
        auto* trace = h.find<TraceView>("TideTrace");
        trace->setKeelLineShown(true);
        const QImage shown = trace->grab().toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y) {
            red += shown.pixelColor(shown.width() / 2, y) == QColor(Qt::red) ? 1 : 0;
        }
        QCOMPARE(red, 2);
        QCOMPARE(shown.pixelColor(shown.width() / 2, 0), QColor(Qt::red));
    }

    void nightColoursAreReadableAndDayComesBackExactly() {
        Harness h;
        predict(h, "1.8");
        h.click("QuenlowInfo");
        const Palettes day = palettesOf(h.window.get());
        QVERIFY(!nightColours());

        QApplication::setActiveWindow(h.window.get());
        QTest::keyClick(h.window.get(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(nightColours());
        QList<QWidget*> windows{h.window.get()};
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window != h.window.get()) {
                windows << window;
            }
        }
        QVERIFY(windows.size() >= 2);
        for (QWidget* window : windows) {
            for (QWidget* text : textsOf(window)) {
                const double ratio = drawnContrast(text);
                QVERIFY2(
                    ratio >= 4.5,
                    qPrintable(QStringLiteral("%1 at %2 : 1").arg(text->objectName()).arg(ratio)));
            }
        }
        const QImage curve = h.find<TraceView>("TideTrace")->image();
        QCOMPARE(curve.pixelColor(2, 2), QColor(Qt::black)); // no bright cyan at night

        QTest::keyClick(h.window.get(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(!nightColours());
        QVERIFY(palettesOf(h.window.get()) == day);
        QCOMPARE(h.find<TraceView>("TideTrace")->image().pixelColor(2, 2), QColor(Qt::cyan));
    }

    void nightColoursAreRememberedAndTheFirstStartIsDay() {
        auto h = std::make_unique<Harness>();
        const QColor day = h->find("TimeNow")->palette().color(QPalette::Window);
        QCOMPARE(day, QColor(Qt::blue));
        QApplication::setActiveWindow(h->window.get());
        QTest::keyClick(h->window.get(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(nightColours());
        h->window.reset();
        setNightColours(false);
        QuenlowTides again{Platform{std::make_unique<FakeClock>(),
                                    std::make_unique<CountingBeeper>(),
                                    std::make_unique<AnsweringExitQuestion>()}};
        QVERIFY(nightColours());
        QCOMPARE(
            again.findChild<QLabel*>(QStringLiteral("TimeNow"))->palette().color(QPalette::Window),
            QColor(Qt::black));
    }

    void aScreenReaderHearsTheAlarmOnceAsItAppears() {
        static int alerts = 0;
        QAccessible::installUpdateHandler(
            [](QAccessibleEvent* event) { alerts += event->type() == QAccessible::Alert; });
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        Harness h;
        h.click("Update");
        h.type("Draught", QStringLiteral("1.5"));
        alerts = 0;
        h.tickAt("10:00:00"); // no curve: the depth is 0, at or below any margin
        h.tickAt("10:00:01");
        h.tickAt("10:00:02");
        QCOMPARE(alerts, 1);
        QAccessible::installUpdateHandler(nullptr);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::ExtrasTest)
#include "extras_test.moc"
