#include "fake_platform.h"

#include "dover_curve.h"
#include "drawn_colours.h"
#include "ui/builder/row_colours.h"
#include "ui/info/info_windows.h"
#include "ui/look/colours.h"

#include <QMap>
#include <QRadioButton>
#include <QtTest>

#include <map>
#include <memory>
#include <tuple>

namespace ebbrane {
namespace {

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

// The date spelt out runs wider than its label: it is set smaller to fit.
struct LongDateClock : FakeClock {
    QString dateText(QDate date) const override {
        return date.toString(QStringLiteral("dddd d MMMM yyyy"));
    }
};

} // namespace

// Night colours: every window readable in dim red on black, the alarm the brightest thing on
// the screen, the choice remembered, and the day back exactly as it was built, however often
// the colours turn.
class NightColoursTest : public QObject {
    Q_OBJECT

  private slots:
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
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::NightColoursTest)
#include "night_colours_test.moc"
