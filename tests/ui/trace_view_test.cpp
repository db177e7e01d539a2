#include "fake_platform.h"

#include "two_screens.h"
#include "ui/widgets/trace_view.h"

#include <QScreen>
#include <QWindow>
#include <QtTest>

namespace ebbrane {

// The curve on screen: painted once per new picture, and drawn again at once on a screen of
// another pixel ratio.
class TraceViewTest : public QObject {
    Q_OBJECT

  private:
    static void predictDover(const Harness& h) {
        h.enterDoverTide();
        h.click("Predict");
        h.tickAt("10:00:00");
    }
    static QColor at(const QImage& image, double xTwips, double yTwips) {
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(QPointF(xTwips / 15 * ratio, yTwips / 15 * ratio).toPoint());
    }

  private slots:
    void aTickWithinTheMinutePaintsNothing() {
        Harness h;
        predictDover(h);
        auto* trace = h.find<TraceView>("TideTrace");
        const qint64 drawn = trace->image().cacheKey();
        h.tickAt("10:00:01");
        h.tickAt("10:00:59");
        QCOMPARE(trace->image().cacheKey(), drawn);
        h.tickAt("10:01:00");
        QVERIFY(trace->image().cacheKey() != drawn);
    }

    void aScreenOfAnotherRatioGetsTheCurveAtOnce() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        Harness h;
        predictDover(h);
        auto* trace = h.find<TraceView>("TideTrace");
        QCOMPARE(trace->image().devicePixelRatio(), 1.0);
        QCOMPARE(at(trace->image(), 1210, 30), QColor(Qt::blue));

        h.window->windowHandle()->setScreen(screens.at(1));
        h.window->move(screens.at(1)->geometry().topLeft() + QPoint(40, 40));
        QCoreApplication::processEvents();
        QCOMPARE(trace->devicePixelRatioF(), 2.0);
        const QImage image = trace->image();
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QCOMPARE(image.size(), trace->size() * 2);
        QCOMPARE(at(image, 1210, 30), QColor(Qt::blue)); // high water reaches the top
        QCOMPARE(at(image, 150, 30), QColor(Qt::cyan));  // two hours before, lower
    }
};

} // namespace ebbrane

int main(int argc, char* argv[]) {
    return ebbrane::runOnTwoScreens<ebbrane::TraceViewTest>(argc, argv);
}

#include "trace_view_test.moc"
