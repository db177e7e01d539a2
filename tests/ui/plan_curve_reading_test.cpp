#include "plan_curve_shown.h"
#include "two_screens.h"
#include "ui/widgets/plan_curve_view.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QShortcut>
#include <QToolTip>
#include <QtGui/private/qguiapplication_p.h>
#include <QtTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace ebbrane {

// The plan's large curve read by the pointer, the keys and a screen reader, as the main
// window's curve is.
class PlanCurveReadingTest : public QObject {
    Q_OBJECT

  private slots:
    void theKeysMoveAReadoutAlongTheWholeCurve() {
        Shown shown;
        PlanCurveView& view = shown.view;
        QCOMPARE(view.focusPolicy(), Qt::StrongFocus);
        struct Step {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int minute;
        };
        const Step steps[] = {{Qt::Key_Right, {}, 0},
                              {Qt::Key_Right, {}, 1},
                              {Qt::Key_Right, Qt::ShiftModifier, 11},
                              {Qt::Key_End, {}, kMinutes},
                              {Qt::Key_Right, {}, kMinutes},
                              {Qt::Key_Left, Qt::ShiftModifier, kMinutes - 10},
                              {Qt::Key_Left, {}, kMinutes - 11},
                              {Qt::Key_Home, {}, 0},
                              {Qt::Key_Left, {}, 0},
                              {Qt::Key_Right, Qt::ShiftModifier, 10}};
        for (const Step& step : steps) {
            QTest::keyClick(&view, step.key, step.modifiers);
            QCOMPARE(view.cursor(), std::optional<int>(step.minute));
        }
        QCOMPARE(view.accessibleDescription(), QStringLiteral("minute 10: 5.00 m"));
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("minute 10: 5.00 m"));
        // The cursor is drawn over the kept curve, not into it.
        const QPoint cursor(qRound(view.placeOf(10, 0).x()), qRound(view.frame().top()) + 3);
        QCOMPARE(shown.drawn().pixelColor(cursor), QColor(0xFF, 0x80, 0x00));
        QCOMPARE(view.image().pixelColor(cursor), QColor(0xA8, 0xFF, 0xA8));

        // A new picture keeps the cursor's minute while it reaches it, and reads it anew.
        PlanCurvePicture shorter = acrossMidnight();
        shorter.metres.resize(601);
        for (double& metres : shorter.metres) {
            metres += 1;
        }
        view.setPicture(shorter);
        QCOMPARE(view.cursor(), 10);
        QCOMPARE(view.accessibleDescription(), QStringLiteral("minute 10: 6.00 m"));
        QTest::keyClick(&view, Qt::Key_End);
        QCOMPARE(view.cursor(), 600);
        view.setPicture(acrossMidnight());
        QTest::keyClick(&view, Qt::Key_End);
        view.setPicture(shorter);
        QCOMPARE(view.cursor(), 600);

        QTest::keyClick(&view, Qt::Key_Escape);
        QCOMPARE(view.cursor(), std::nullopt);
        QCOMPARE(view.accessibleDescription(), QString());
        // Escape again, with no cursor to put away, is left to the window.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &escape);
        QVERIFY(!escape.isAccepted());
        // Nothing to read without a curve.
        view.setPicture({});
        QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(view.cursor(), std::nullopt);
    }

    // In a window that closes on Escape, the first Escape puts the cursor away and the next
    // is the window's.
    void escapePutsTheCursorAwayBeforeTheWindowHearsIt() {
        QWidget window;
        auto* view = new PlanCurveView(&window);
        view->resize(640, 400);
        view->setPicture(acrossMidnight());
        int closes = 0;
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
        connect(close, &QShortcut::activated, [&closes] { ++closes; });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(view->cursor(), 0);
        QTest::keyClick(view, Qt::Key_Escape);
        QCOMPARE(view->cursor(), std::nullopt);
        QCOMPARE(closes, 0);
        QTest::keyClick(view, Qt::Key_Escape);
        QCOMPARE(closes, 1);
    }

    void thePointerReadsTheMinuteUnderIt() {
        Shown shown;
        PlanCurveView& view = shown.view;
        // What the tooltip says, or nothing where the view has none to give.
        const auto pointAt = [&](double x) {
            const QPoint at(static_cast<int>(x), view.height() / 2); // the pixel x falls in
            QHelpEvent help(QEvent::ToolTip, at, view.mapToGlobal(at));
            QCoreApplication::sendEvent(&view, &help);
            return help.isAccepted() ? QToolTip::text() : QString();
        };
        QCOMPARE(pointAt(view.placeOf(120, 0).x()), QStringLiteral("minute 120: 6.00 m"));
        QCOMPARE(pointAt(view.placeOf(492, 0).x()), QStringLiteral("minute 492: 1.00 m"));
        QCOMPARE(pointAt(view.frame().right()), QStringLiteral("minute 720: 4.37 m"));
        QCOMPARE(pointAt(2), QString()); // over the metre scale
    }

    // A screen reader hears the readout at the cursor as the curve's description, as each
    // move and each new picture change it.
    void aScreenReaderHearsTheReadout() {
        Shown shown;
        PlanCurveView& view = shown.view;
        static QStringList heard;
        heard.clear();
        const QAccessible::UpdateHandler before =
            QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
                if (event->type() == QAccessible::DescriptionChanged &&
                    event->object() != nullptr &&
                    event->object()->objectName() == QLatin1String("PlanCurve")) {
                    heard << event->accessibleInterface()->text(QAccessible::Description);
                }
            });
        QPlatformAccessibility* accessibility =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        accessibility->setActive(true);

        QTest::keyClick(&view, Qt::Key_End);
        QTest::keyClick(&view, Qt::Key_Left);
        PlanCurvePicture deeper = acrossMidnight();
        deeper.metres[719] = 5.0;
        view.setPicture(deeper);
        QTest::keyClick(&view, Qt::Key_Escape);

        accessibility->setActive(false);
        QAccessible::installUpdateHandler(before);
        QCOMPARE(heard, QStringList({QStringLiteral("minute 720: 4.37 m"),
                                     QStringLiteral("minute 719: 4.35 m"),
                                     QStringLiteral("minute 719: 5.00 m"), QString()}));
    }
};

} // namespace ebbrane

int main(int argc, char* argv[]) {
    return ebbrane::runOnTwoScreens<ebbrane::PlanCurveReadingTest>(argc, argv);
}

#include "plan_curve_reading_test.moc"
