#include "fake_platform.h"

#include "two_screens.h"
#include "ui/look/colours.h"
#include "ui/widgets/trace_view.h"

#include <QPainter>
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

    // The curve's labels stand as the painter's drawText sets them, at any fraction of a pixel,
    // by day and at night, on either screen, and in a font given to the view since.
    void theLabelsAreDrawnAsDrawTextDrawsThem() {
        Harness h;
        auto* trace = h.find<TraceView>("TideTrace");
        const QFont given = trace->font();
        const std::pair<QPointF, const char*> labels[] = {{{300, 300}, "12h"},
                                                          {{1003.7, 1507.2}, "7m"},
                                                          {{2201.1, 95.5}, "0h"},
                                                          {{4011, 2300.4}, "12h"}};
        const auto drawnAsDrawText = [&](const QString& when) {
            trace->canvas().Clear();
            for (const auto& [at, text] : labels) {
                trace->canvas().PrintAt(at.x(), at.y(), text);
            }
            trace->showDrawing();
            const QImage& drawn = trace->image();
            const bool night = nightColours();
            QImage expected(drawn.size(), drawn.format());
            expected.setDevicePixelRatio(drawn.devicePixelRatio());
            expected.fill(drawn.pixelColor(0, 0));
            {
                QPainter painter(&expected);
                painter.setFont(trace->font());
                for (const auto& label : labels) {
                    const auto print = [&](QPointF by) {
                        painter.drawText(QRectF(label.first / 15 + by, QSizeF(10000, 10000)),
                                         Qt::AlignLeft | Qt::AlignTop,
                                         QString::fromUtf8(label.second));
                    };
                    if (night) {
                        painter.setPen(Qt::black);
                        for (const QPointF by :
                             {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
                            print(by);
                        }
                    }
                    painter.setPen(shownColour(QColor(0xC0, 0xC0, 0xC0), ColourRole::Text, night));
                    print({});
                }
            }
            QVERIFY2(drawn == expected, qPrintable(when));
        };
        const QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        for (QScreen* screen : screens) {
            h.window->windowHandle()->setScreen(screen);
            h.window->move(screen->geometry().topLeft() + QPoint(40, 40));
            QCoreApplication::processEvents();
            for (const bool night : {false, true}) {
                setNightColours(night);
                const QString where =
                    QStringLiteral("%1 at %2").arg(night ? "night" : "day").arg(screen->name());
                trace->setFont(given);
                drawnAsDrawText(where);
                trace->setFont(QFont(QStringLiteral("Liberation Serif"), 11));
                drawnAsDrawText(where + QStringLiteral(" in another font"));
            }
        }
        trace->setFont(given);
        setNightColours(false);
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
