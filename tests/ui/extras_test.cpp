#include "fake_platform.h"

#include "core/arrival_watch.h"
#include "core/tide_curve.h"
#include "ui/builder/row_colours.h"
#include "ui/info/info_windows.h"
#include "ui/look/colours.h"
#include "ui/look/text_fit.h"
#include "ui/tables/next_tides_window.h"
#include "ui/widgets/entry_marks.h"
#include "ui/widgets/picture_button.h"
#include "ui/widgets/trace_view.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCompleter>
#include <QDir>
#include <QHelpEvent>
#include <QMap>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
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

// Each widget's font, by widget: the focus mark moves from panel to panel with the keyboard,
// and the order of the children with it.
QMap<const QWidget*, QFont> fontsOf(QWidget* window) {
    QMap<const QWidget*, QFont> fonts{{window, window->font()}};
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        fonts.insert(widget, widget->font());
    }
    return fonts;
}

// Everything a sailor sees of a window's widgets, in the order they were built.
using Look = std::tuple<QString, QString, QRect, QFont, QList<QColor>, bool, bool>;
QList<Look> looksOf(QWidget* window) {
    QList<Look> looks;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(widget);
        looks << Look{widget->objectName(),
                      label ? label->text() : QString(),
                      widget->geometry(),
                      widget->font(),
                      palettesOf(widget)[widget],
                      widget->autoFillBackground(),
                      widget->graphicsEffect() != nullptr};
    }
    return looks;
}

// Two windows the same to the eye: they and all they hold.
bool sameLooks(QWidget* a, QWidget* b) {
    return looksOf(a) == looksOf(b) && palettesOf(a)[a] == palettesOf(b)[b];
}

// A widget as it stands on a night window's black.
QImage onBlack(QWidget* widget) {
    QImage shown(widget->size(), QImage::Format_RGB32);
    shown.fill(Qt::black);
    QPainter painter(&shown);
    painter.drawPixmap(0, 0, widget->grab());
    return shown;
}

// The brightest part of a picture that is more than a speck: the lightness reached by a
// twentieth of its pixels.
QColor brightestShape(const QImage& image) {
    QList<QColor> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            pixels << image.pixelColor(x, y);
        }
    }
    std::sort(pixels.begin(), pixels.end(),
              [](QColor a, QColor b) { return luminance(a) > luminance(b); });
    return pixels[pixels.size() / 20];
}

// How far apart two pictures of one size are to the eye at night: the mean difference of
// their reds, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            sum += std::abs(a.pixelColor(x, y).red() - b.pixelColor(x, y).red());
        }
    }
    return sum / (a.width() * a.height());
}

// Red alone, and no brighter than the texts.
bool nightColoured(QColor colour) {
    return colour.green() == 0 && colour.blue() == 0 && colour.red() <= 0xF0;
}

// The date spelt out runs wider than its label: it is set smaller to fit.
struct LongDateClock : FakeClock {
    QString dateText(QDate date) const override {
        return date.toString(QStringLiteral("dddd d MMMM yyyy"));
    }
};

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
        // Dover is a listed port: its own curve runs through the typed tides.
        QCOMPARE(pointAt(trace, 120),
                 QStringLiteral("12:01 (boat's clock): 4.50 m by Dover's own curve"));
        QCOMPARE(pointAt(trace, 495),
                 QStringLiteral("18:16 (boat's clock): 1.20 m by Dover's own curve"));

        h.type("Draught", QStringLiteral("1.8"));
        h.tickAt("10:00:01");
        QCOMPARE(pointAt(trace, 120),
                 QStringLiteral("12:01 (boat's clock): 4.50 m by Dover's own curve\n"
                                "below the keel: 2.699 m\n"
                                "Enough water from 10:00 until 16:00"));
        QCOMPARE(h.find("DepthLeft")->toolTip(),
                 QStringLiteral("No depth without an ETA: type it as HHMM by the boat's clock\n"
                                "Enough water from 10:00 until 16:00"));
        QCOMPARE(h.find("DepthLeft")->accessibleDescription(), h.find("DepthLeft")->toolTip());
    }

    // Dover's table for 14 December 2026, its afternoon high water typed an hour late as a
    // BST time: the name is offered as it is typed, the slip is noted at its box and not
    // refused, and the curve is Dover's own through the tides as typed.
    void aListedPortsTableIsCheckedAndItsOwnCurveDrawn() {
        Harness h;
        h.clock->at.setDate(QDate(2026, 12, 14));
        h.click("SetHWLW");
        auto* name = h.find<QLineEdit>("SPortName");
        QTest::keyClicks(name, QStringLiteral("dov"));
        QCOMPARE(name->completer()->currentCompletion(), QStringLiteral("Dover"));
        h.enterTide("Dover", "1452", "6.0", "2104", "1.8");
        h.click("Update");
        h.click("Predict");
        h.tickAt("12:00:00");

        const QString note = QStringLiteral(
            "Dover's high water today is predicted at 13:52 UT by its harmonic constants; 1452 is "
            "an hour later: a time in BST?");
        auto* highWater = h.find<QLineEdit>("PTimeHW");
        QCOMPARE(entryNote(highWater), note);
        QCOMPARE(highWater->accessibleDescription(), note);
        QCOMPARE(entryMark(highWater), QString());
        for (const char* box : {"PHeightHW", "PTimeLW", "PHeightLW"}) {
            QCOMPARE(entryNote(h.find<QLineEdit>(box)), QString());
        }
        auto* trace = h.find<TraceView>("TideTrace");
        QCOMPARE(pointAt(trace, 172),
                 QStringLiteral("14:52 (boat's clock): 6.00 m by Dover's own curve"));

        // Typed again, the box no longer holds what the note speaks of.
        h.type("PTimeHW", QStringLiteral("1352"));
        h.tickAt("12:00:01");
        QCOMPARE(entryNote(highWater), QString());
    }

    // The name box offers a port by the names sailors type, says which ports' heights go
    // unchecked, and puts the bare name into the box.
    void thePortsAreOfferedByTheNamesSailorsType() {
        Harness h;
        h.click("SetHWLW");
        auto* name = h.find<QLineEdit>("SPortName");
        QCompleter* offered = name->completer();
        QTest::keyClicks(name, QStringLiteral("plymo"));
        QCOMPARE(offered->currentCompletion(), QStringLiteral("Plymouth"));
        QCOMPARE(offered->currentIndex().data().toString(), QStringLiteral("Plymouth"));

        name->clear();
        QTest::keyClicks(name, QStringLiteral("galway"));
        QCOMPARE(offered->currentCompletion(), QStringLiteral("Galway"));
        QCOMPARE(offered->currentIndex().data().toString(),
                 QStringLiteral("Galway  (no height check)"));
        QVERIFY(
            offered->currentIndex().data(Qt::ToolTipRole).toString().contains("not its heights"));
        // The row is read whole, not cut short at the box's width.
        const int shown = offered->popup()->viewport()->width();
        QVERIFY(offered->popup()->isVisible());
        QVERIFY2(offered->popup()->fontMetrics().horizontalAdvance(
                     offered->currentIndex().data().toString()) < shown,
                 qPrintable(QString::number(shown)));
        offered->popup()->setCurrentIndex(offered->completionModel()->index(0, 0));
        QTest::keyClick(offered->popup(), Qt::Key_Return);
        QCOMPARE(name->text(), QStringLiteral("Galway"));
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
        QCOMPARE(trace->accessibleDescription(),
                 QStringLiteral("10:20 (boat's clock): 3.46 m by Dover's own curve"));
        // The cursor is drawn over the curve, not into it.
        const QImage kept = trace->image();
        const QImage shown = trace->grab().toImage();
        QCOMPARE(shown.pixelColor(qRound(CurveBarX(20) / 15), 2), QColor(0xFF, 0x80, 0x00));
        QCOMPARE(kept.pixelColor(qRound(CurveBarX(20) / 15), 2), QColor(Qt::cyan));

        QTest::keyClick(trace, Qt::Key_Escape);
        QCOMPARE(trace->cursor(), std::nullopt);
        QCOMPARE(trace->accessibleDescription(), QString());
    }

    // A new curve each minute keeps its readout to the screen reader while the sailor looks
    // elsewhere: no tooltip pops up by itself.
    void theReadoutPopsUpOnlyWhereTheSailorLooks() {
        Harness h;
        predict(h, "1.8");
        auto* trace = h.find<TraceView>("TideTrace");
        QTest::keyClick(trace, Qt::Key_Right);
        QTRY_VERIFY(QToolTip::isVisible());
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        trace->clearFocus(); // the sailor's eyes and hands elsewhere
        QVERIFY(!trace->hasFocus() && !trace->underMouse());
        h.tickAt("10:01:00");
        QVERIFY(!QToolTip::isVisible());
        QVERIFY(trace->accessibleDescription().startsWith(QStringLiteral("10:01 (boat's clock)")));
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
        const auto again = nextRunsWindow();
        QVERIFY(again->findChild<TraceView*>(QStringLiteral("TideTrace"))->keelLineShown());
    }

    // High and low water 4 h 48 min apart: the curve falls in just that time, and the readouts
    // say quietly that the cosine rule is rough there. Nothing is drawn over the curve for it.
    void aShortFallIsNotedQuietly() {
        Harness h;
        h.enterTide("Dover", "0000", "4.0", "0448", "0.0");
        h.click("Predict");
        h.tickAt("00:00:00");
        const QString note = QStringLiteral(
            "The table's fall lasts 4 h 48 min; outside 5 to 7 hours this curve can be 0.3 m or "
            "more out.");
        auto* trace = h.find<TraceView>("TideTrace");
        // The long note is broken to reading lines on screen.
        QCOMPARE(pointAt(trace, 143),
                 tooltipLines(QStringLiteral("02:24 (boat's clock): 2.00 m\n") + note));
        QCOMPARE(pointAt(trace, 287),
                 tooltipLines(QStringLiteral("04:48 (boat's clock): 0.00 m\n") + note));
        QVERIFY(h.find("DepthLeft")->toolTip().endsWith(note));
        QCOMPARE(h.find("DepthLeft")->accessibleDescription(), h.find("DepthLeft")->toolTip());
        QCOMPARE(trace->grab().toImage(), trace->image());
    }

    // The tides after the pair, typed from the same page: the curve runs on through them until
    // the tide panel works out a new tide, which the window says.
    void theNextTidesCarryTheCurveOnUntilANewTide() {
        Harness h;
        predict(h, "1.8");
        h.activate();
        QTest::keyClick(h.window.get(), Qt::Key_N, Qt::AltModifier);
        auto* next = h.window->findChild<NextTidesWindow*>(QStringLiteral("NextTides"));
        QVERIFY(next != nullptr && next->isVisible());
        // After low water at 1815 the next tide is a high water.
        QCOMPARE(h.find<QLineEdit>("NextTime1")->accessibleName(),
                 QStringLiteral("High water time, UT"));
        QCOMPARE(h.find<QLineEdit>("NextTime2")->accessibleName(),
                 QStringLiteral("Low water time, UT"));
        h.type("NextTime1", QStringLiteral("0040"));
        h.type("NextHeight1", QStringLiteral("4,7"));
        h.type("NextTime2", QStringLiteral("0700"));
        h.type("NextHeight2", QStringLiteral("1.0"));
        QTest::mouseClick(h.find<QPushButton>("NextTidesUse"), Qt::LeftButton);
        QCOMPARE(h.window->state().Tide.following.size(), 2u);
        QVERIFY(h.text("NextTidesReport").contains(QStringLiteral("the 2 tides after it")));

        // From 16:00 the curve reaches the high water at 00:40, 520 minutes on, and stands there
        // at its height; the readout reads the same curve.
        h.tickAt("16:00:00");
        const TideCurve& curve = h.window->state().Curve;
        QCOMPARE(curve.tides.size(), 4u);
        QCOMPARE(CurveHeight(curve, 520), 4.7);
        QVERIFY(pointAt(h.find<TraceView>("TideTrace"), 519)
                    .startsWith(QStringLiteral("00:40 (boat's clock): 4.70 m")));

        // Twenty minutes after the high water is no low water: refused at its box, kept there
        // to be checked, and the curve back on the pair alone.
        h.type("NextTime2", QStringLiteral("0100"));
        QTest::mouseClick(h.find<QPushButton>("NextTidesUse"), Qt::LeftButton);
        QVERIFY(h.window->state().Tide.following.empty());
        QCOMPARE(h.text("NextTime2"), QStringLiteral("0100"));
        QVERIFY(
            entryMark(h.find<QLineEdit>("NextTime2")).contains(QStringLiteral("check the times")));

        h.type("NextTime2", QStringLiteral("0700"));
        QTest::mouseClick(h.find<QPushButton>("NextTidesUse"), Qt::LeftButton);
        QCOMPARE(h.window->state().Tide.following.size(), 2u);
        h.click("SetHWLW");
        h.type("PTimeLW", QStringLiteral("1830"));
        h.click("CalcRange");
        QVERIFY(h.window->state().Tide.given);
        QVERIFY(h.window->state().Tide.following.empty());
        QCOMPARE(h.text("NextTime1"), QString());
        QVERIFY(h.text("NextTidesReport").startsWith(QStringLiteral("A new tide was worked out")));
    }

    // With the Next tides window closed, the pair worked out again keeps the tides after it;
    // a new pair clears them, and the main window says so where the sailor looks.
    void theNextTidesGoOnlyWithTheirPairAndSaySo() {
        Harness h;
        predict(h, "1.8");
        h.activate();
        QTest::keyClick(h.window.get(), Qt::Key_N, Qt::AltModifier);
        auto* next = h.window->findChild<NextTidesWindow*>(QStringLiteral("NextTides"));
        h.type("NextTime1", QStringLiteral("0040"));
        h.type("NextHeight1", QStringLiteral("4.7"));
        QTest::mouseClick(h.find<QPushButton>("NextTidesUse"), Qt::LeftButton);
        next->close();
        const auto note = [&h] {
            const auto* label = h.window->findChild<QLabel*>(QStringLiteral("WindowNote"));
            return label != nullptr && label->isVisible() ? label->text() : QString();
        };

        h.click("SetHWLW");
        h.click("CalcRange");
        QCOMPARE(h.window->state().Tide.following.size(), 1u);
        QCOMPARE(h.text("NextTime1"), QStringLiteral("0040"));
        QCOMPARE(note(), QString());

        h.type("PTimeLW", QStringLiteral("1830"));
        h.click("CalcRange");
        QVERIFY(h.window->state().Tide.given);
        QVERIFY(h.window->state().Tide.following.empty());
        QCOMPARE(h.text("NextTime1"), QString());
        QCOMPARE(note(), QStringLiteral("A new tide: the next tides typed after the last one are "
                                        "cleared (Alt+N to type them again)"));
        QCOMPARE(QAccessible::queryAccessibleInterface(h.find("WindowNote"))->role(),
                 QAccessible::Notification);
        // Lying over the foot of the panel, it goes with the sailor's next key.
        QTest::keyClick(h.window->windowHandle(), Qt::Key_Tab);
        QCOMPARE(note(), QString());
    }

    void aTideOfAboutTheCurvesOwnDurationHasNoNote() {
        Harness h;
        predict(h, "1.8");
        QVERIFY(!h.find("DepthLeft")->toolTip().contains(QStringLiteral("5 to 7 hours")));
        QVERIFY(!pointAt(h.find<TraceView>("TideTrace"), 100).contains(QStringLiteral("hours")));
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
        const QMap<const QWidget*, QFont> dayFonts = fontsOf(h.window.get());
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
        // Letters keep their shapes at night: face, weight, size and smoothing.
        QCOMPARE(fontsOf(h.window.get()), dayFonts);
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
        const auto again = nextRunsWindow();
        QVERIFY(nightColours());
        QCOMPARE(
            again->findChild<QLabel*>(QStringLiteral("TimeNow"))->palette().color(QPalette::Window),
            QColor(Qt::black));
    }

    void aNightStartTurnedToDayIsAFreshDayStart() {
        const auto startThenDay = [](bool atNight, QList<Look>& looks) {
            Harness h;
            h.window.reset();
            QSettings().setValue(QStringLiteral("view/nightColours"), atNight);
            auto* clock = new LongDateClock;
            const auto owned = nextRunsWindow(clock);
            QuenlowTides& window = *owned;
            window.show();
            QCOMPARE(nightColours(), atNight);
            clock->setTime(QStringLiteral("10:00:00"));
            window.tick();
            const auto* date = window.findChild<QLabel*>(QStringLiteral("TodayDate"));
            QVERIFY(date->font().pointSizeF() < date->property("givenPoints").toDouble());
            if (atNight) {
                QApplication::setActiveWindow(&window);
                QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
                QVERIFY(!nightColours());
            }
            looks = looksOf(&window);
        };
        QList<Look> day, nightThenDay;
        startThenDay(false, day);
        startThenDay(true, nightThenDay);
        QCOMPARE(nightThenDay.size(), day.size());
        for (qsizetype i = 0; i < day.size(); ++i) {
            QVERIFY2(nightThenDay[i] == day[i], qPrintable(std::get<0>(day[i])));
        }
    }

    // However often the colours turn, by day the window is as it was built: every fitted size,
    // every colour and fill, no night look left on; its fonts never change at night. A window
    // built at night is, by night and by day, as one built by day.
    void anyNumberOfNightsLeaveTheDayAsBuilt() {
        Harness h;
        h.window.reset();
        auto* clock = new LongDateClock;
        const auto owned = nextRunsWindow(clock);
        QuenlowTides& window = *owned;
        window.show();
        clock->setTime(QStringLiteral("10:00:00"));
        window.tick();
        const auto* date = window.findChild<QLabel*>(QStringLiteral("TodayDate"));
        QVERIFY(date->font().pointSizeF() < date->property("givenPoints").toDouble());
        const QList<Look> built = looksOf(&window);
        const QList<QColor> windowBuilt = palettesOf(&window)[&window];
        const QMap<const QWidget*, QFont> fonts = fontsOf(&window);
        const std::unique_ptr<QWidget> helpByDay(buildInfoWindow(InfoWindow::TideHelp, nullptr));

        std::unique_ptr<QWidget> helpAtNight;
        QApplication::setActiveWindow(&window);
        for (int night = 0; night < 3; ++night) {
            QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
            QVERIFY(nightColours());
            QCOMPARE(fontsOf(&window), fonts);
            if (!helpAtNight) {
                helpAtNight.reset(buildInfoWindow(InfoWindow::TideHelp, nullptr));
            }
            QVERIFY(sameLooks(helpAtNight.get(), helpByDay.get()));
            QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
            QVERIFY(!nightColours());
            QVERIFY(looksOf(&window) == built);
            QVERIFY(palettesOf(&window)[&window] == windowBuilt);
            QVERIFY(sameLooks(helpAtNight.get(), helpByDay.get()));
        }
    }

    void nightPicturesStandOutAndApart() {
        Harness h;
        setNightColours(true);
        QWidget window;
        const QStringList pictures = QDir(QStringLiteral(":/pictures")).entryList();
        QCOMPARE(pictures.size(), 12);
        for (const QString& name : pictures) {
            Picture picture(QStringLiteral(":/pictures/") + name, &window);
            picture.resize(26, 26);
            const QImage shown = onBlack(&picture);
            const QColor brightest = brightestShape(shown);
            const double ratio = contrast(brightest, Qt::black);
            QVERIFY2(ratio >= 3, qPrintable(QStringLiteral("%1 at %2 : 1").arg(name).arg(ratio)));
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    QVERIFY2(nightColoured(shown.pixelColor(x, y)), qPrintable(name));
                }
            }
        }
        setNightColours(false);

        // The pictures of the column, as the window shows them at night, each plainly unlike
        // every other: the tide and the arrival pictures, once impossible to tell apart, differed
        // by 12 in 255 on average; every pair must differ by 40, a sixth of the whole red.
        QApplication::setActiveWindow(h.window.get());
        QTest::keyClick(h.window.get(), Qt::Key_N, Qt::ControlModifier);
        const char* column[] = {"RedEnsign", "SetTimes", "QuenlowInfo", "SetHWLW",
                                "Help",      "Predict",  "Exit",        "Update"};
        std::map<QString, QImage> shown;
        for (const char* name : column) {
            shown[QString::fromUtf8(name)] = onBlack(h.find(name));
        }
        for (auto a = shown.begin(); a != shown.end(); ++a) {
            for (auto b = std::next(a); b != shown.end(); ++b) {
                const double difference = meanDifference(a->second, b->second);
                QVERIFY2(difference >= 40, qPrintable(QStringLiteral("%1 and %2 differ by %3")
                                                          .arg(a->first, b->first)
                                                          .arg(difference)));
            }
        }
    }

    void theAlarmIsTheBrightestThingAtNight() {
        Harness h;
        h.click("Update");
        h.type("Draught", QStringLiteral("1.5"));
        h.tickAt("10:00:00"); // no curve: the depth is 0, at or below any margin
        auto* warning = h.find<QLabel>("Warning");
        QVERIFY(warning->isVisible());
        const QImage day = warning->grab().toImage();
        markAsAlarm(warning);
        QCOMPARE(warning->grab().toImage(), day);

        QApplication::setActiveWindow(h.window.get());
        QTest::keyClick(h.window.get(), Qt::Key_N, Qt::ControlModifier);
        // A box's caret, drawn as the inverse of what is under it, is among what is seen.
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
        const QImage screen = h.window->grab().toImage();
        const QRect alarm(warning->mapTo(h.window.get(), QPoint()), warning->size());
        int alarmRed = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                const QColor pixel = screen.pixelColor(x, y);
                if (alarm.contains(x, y)) {
                    alarmRed += pixel == QColor(Qt::red);
                } else {
                    QVERIFY2(
                        nightColoured(pixel),
                        qPrintable(QStringLiteral("%1 at %2, %3").arg(pixel.name()).arg(x).arg(y)));
                }
            }
        }
        QVERIFY(alarmRed > alarm.width() * alarm.height() / 2);
        QVERIFY(drawnContrast(warning) >= 4.5); // the "!" itself, black on the red

        QTest::keyClick(h.window.get(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(warning->grab().toImage(), day);
    }

    // A refused box's warning sign and a noted box's "i" are pictures in colour by day: at
    // night they are red like the rest.
    void theMarksInTheBoxesAreInNightColours() {
        Harness h;
        h.click("SetHWLW");
        markEntry(h.find<QLineEdit>("PTimeHW"), QStringLiteral("refused"));
        noteEntry(h.find<QLineEdit>("PHeightHW"), QStringLiteral("noted"));
        setNightColours(true);
        for (const char* name : {"PTimeHW", "PHeightHW"}) {
            const QImage shown = h.find(name)->grab().toImage();
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    QVERIFY2(
                        nightColoured(shown.pixelColor(x, y)),
                        qPrintable(QStringLiteral("%1: %2 at %3, %4")
                                       .arg(QString::fromUtf8(name), shown.pixelColor(x, y).name())
                                       .arg(x)
                                       .arg(y)));
                }
            }
        }
        setNightColours(false);
    }

    void theExitQuestionAndButtonIconsAreInNightColours() {
        Harness h;
        QApplication::setActiveWindow(h.window.get());
        QTest::keyClick(h.window.get(), Qt::Key_N, Qt::ControlModifier);

        QImage question;
        QTimer::singleShot(0, [&question] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            question = box->grab().toImage();
            box->reject();
        });
        QVERIFY(!messageBoxExitQuestion()->confirmed(h.window.get()));
        QVERIFY(!question.isNull());
        for (int y = 0; y < question.height(); ++y) {
            for (int x = 0; x < question.width(); ++x) {
                QVERIFY2(nightColoured(question.pixelColor(x, y)),
                         qPrintable(question.pixelColor(x, y).name()));
            }
        }

        // Whatever icon a style gives a button is put aside at night and comes back by day.
        QWidget dialog;
        auto* button = new QPushButton(QStringLiteral("OK"), &dialog);
        QPixmap green(16, 16);
        green.fill(Qt::green);
        button->setIcon(QIcon(green));
        restyle(&dialog);
        QVERIFY(button->icon().isNull());
        setNightColours(false);
        QCOMPARE(button->icon().pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::green));
    }

    void aScreenReaderHearsTheAlarmOnceAsItAppears() {
        // What a screen reader speaks: a notification that starts showing.
        static QStringList heard;
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            QAccessibleInterface* source = event->accessibleInterface();
            if (event->type() == QAccessible::ObjectShow && source != nullptr &&
                source->role() == QAccessible::Notification) {
                heard << source->text(QAccessible::Name);
            }
        });
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        Harness h;
        h.click("Update");
        h.type("Draught", QStringLiteral("4.3"));
        heard.clear();
        h.tickAt("10:00:00"); // no tide: the "!" stands and beeps, and is heard for why
        h.tickAt("10:00:01");
        QVERIFY(h.find("Warning")->isVisible());
        const QString noTide =
            QStringLiteral("No tide has been calculated, so the water at the "
                           "ETA is unknown: work out the tide on the tide panel");
        QCOMPARE(heard, QStringList{noTide});

        h.enterDoverTide();
        h.type("ETA", QStringLiteral("1200"));
        h.click("Update");
        h.tickAt("10:00:02"); // 0.2 m under the keel at high water
        h.tickAt("10:00:03");
        h.tickAt("10:00:04");
        const QString alarm = QStringLiteral("At 12:00 (boat's clock): .2 m below the keel, "
                                             "margin 0.30 m");
        QCOMPARE(heard, QStringList({noTide, alarm}));

        h.type("Draught", QStringLiteral("1.5"));
        h.tickAt("10:00:05");
        QVERIFY(!h.find("Warning")->isVisible());
        h.type("Draught", QStringLiteral("4.3"));
        h.tickAt("10:00:06");
        QCOMPARE(heard, QStringList({noTide, alarm, alarm}));
        QAccessible::installUpdateHandler(nullptr);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::ExtrasTest)
#include "extras_test.moc"
