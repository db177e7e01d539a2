#include "plan_curve_shown.h"
#include "two_screens.h"
#include "ui/look/colours.h"
#include "ui/widgets/plan_curve_view.h"

#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <cmath>
#include <map>

namespace ebbrane {
namespace {

// The colour most of a few pixels around a point are: a line a pixel wide through it, or the
// curve's edge beside it, does not decide it.
QColor around(const QImage& image, QPointF at) {
    std::map<QRgb, int> counts;
    const QPoint centre = (at * image.devicePixelRatio()).toPoint();
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            ++counts[image.pixel(centre + QPoint(dx, dy))];
        }
    }
    return QColor(std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                      return a.second < b.second;
                  })->first);
}

// How many pixels of a colour, or of any other, stand in a strip of the image.
int countIn(const QImage& image, const QRect& strip, const QColor& colour, bool like = true) {
    int count = 0;
    for (int y = strip.top(); y <= strip.bottom(); ++y) {
        for (int x = strip.left(); x <= strip.right(); ++x) {
            count += (image.pixelColor(x, y) == colour) == like;
        }
    }
    return count;
}
int countUnlike(const QImage& image, const QRect& strip, const QColor& colour) {
    return countIn(image, strip, colour, false);
}

} // namespace

// The passage plan's large curve: what it draws where, by day and at night, at any size.
class PlanCurveViewTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { setNightColours(false); }

    void itFillsTheSizeItIsGiven_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(480, 300);
        QTest::newRow("maximised") << QSize(1920, 1080);
    }
    void itFillsTheSizeItIsGiven() {
        QFETCH(QSize, size);
        Shown shown(acrossMidnight(), size);
        const QRectF frame = shown.view.frame();
        QVERIFY(frame.left() < 0.12 * size.width() && frame.right() > 0.97 * size.width());
        QVERIFY(frame.top() < 0.1 * size.height() && frame.bottom() > 0.85 * size.height());
        // The whole span, from edge to edge of the frame.
        QCOMPARE(shown.view.placeOf(0, 0).x(), frame.left());
        QCOMPARE(shown.view.placeOf(kMinutes, 0).x(), frame.right());
        // High water near the top, with room for its label; chart datum near the foot.
        QVERIFY(shown.view.placeOf(120, 6.0).y() < frame.top() + 0.15 * frame.height());
        QVERIFY(shown.view.placeOf(0, 0).y() > frame.bottom() - 0.15 * frame.height());
        // The water stands as high as the picture says at each minute: its surface is found
        // going down the column from the frame's top.
        const QImage image = shown.drawn();
        for (const int minute : {50, 200, 330, 430, 610}) { // clear of the hour lines and the ETA
            const QPointF surface = shown.view.placeOf(minute, shown.view.picture().metres[minute]);
            const int x = static_cast<int>(surface.x());
            int y = qRound(frame.top()) + 1;
            while (y < frame.bottom() && image.pixelColor(x, y) != QColor(Qt::blue)) {
                ++y;
            }
            QVERIFY2(std::abs(y - surface.y()) <= 2, qPrintable(QString::number(minute)));
        }
    }

    void whatIsDrawnWhere_data() {
        QTest::addColumn<bool>("night");
        QTest::newRow("day") << false;
        QTest::newRow("night") << true;
    }
    void whatIsDrawnWhere() {
        QFETCH(bool, night);
        setNightColours(night);
        Shown shown;
        const PlanCurveView& view = shown.view;
        const QImage image = shown.drawn();
        const auto colour = [&](QColor day, ColourRole role) {
            return shownColour(day, role, night);
        };
        const QColor water = colour(Qt::blue, ColourRole::Line);
        // The water under the curve, the sky over it, shaded green where there is enough.
        QCOMPARE(around(image, view.placeOf(200, 3.0)), water);
        QCOMPARE(around(image, view.placeOf(492, 0.5)), water);
        QCOMPARE(around(image, view.placeOf(250, 5.6)),
                 colour(QColor(0xA8, 0xFF, 0xA8), ColourRole::Shade));
        QCOMPARE(around(image, view.placeOf(492, 2.4)), colour(Qt::cyan, ColourRole::Background));
        // The margins are the window's.
        QCOMPARE(image.pixelColor(1, 1), view.palette().color(QPalette::Window));

        // The keel line dashed across the frame at its height.
        const QColor red = colour(Qt::red, ColourRole::Text);
        const QRectF frame = view.frame();
        const int keelY = qRound(view.placeOf(0, kKeel).y());
        const QRect keelRow(qRound(frame.left()), keelY - 1, qRound(frame.width()), 3);
        QVERIFY(countIn(image, keelRow, red) > frame.width() / 2);
        QVERIFY(countIn(image, keelRow.translated(0, 8), red) < frame.width() / 20);
        // The ETA upright and whole, now dotted.
        const auto upright = [&](int minute) {
            return QRect(qRound(view.placeOf(minute, 0).x()) - 1, qRound(frame.top()) + 1, 3,
                         qRound(frame.height()) - 2);
        };
        QVERIFY(countIn(image, upright(300), colour(Qt::magenta, ColourRole::Text)) >
                frame.height());
        QVERIFY(countIn(image, upright(30), colour(Qt::black, ColourRole::Text)) >
                frame.height() / 3);
        // High water's mark, and its label over it on a ground of its own.
        const QPointF high = view.placeOf(120, 6.0);
        QCOMPARE(image.pixelColor(high.toPoint()), colour(Qt::black, ColourRole::Text));
        const QRect label(qRound(high.x()) - 20, qRound(high.y()) - 22, 40, 12);
        const QColor ground = colour(Qt::white, ColourRole::Background);
        QVERIFY(countIn(image, label, ground) > 100);
        QVERIFY(countUnlike(image, label, ground) > 20); // its letters

        if (night) {
            // Dim red on black, nothing brighter than the texts.
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor seen = image.pixelColor(x, y);
                    QVERIFY2(seen.green() == 0 && seen.blue() == 0 && seen.red() <= 0xF0,
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
            }
        }
    }

    // A keel line far above high water, a drying height at the spot: the tide keeps the
    // frame, and the line stays in sight along its top, named with its height.
    void aKeelLineBeyondTheScaleStaysInSight() {
        PlanCurvePicture picture = acrossMidnight();
        picture.keelLineMetres = 30.0;
        Shown shown(picture);
        const QRectF frame = shown.view.frame();
        QVERIFY(shown.view.placeOf(120, 6.0).y() < frame.top() + 0.15 * frame.height());
        const QRect topRow(qRound(frame.left()), qRound(frame.top()), qRound(frame.width()), 2);
        const QImage image = shown.drawn();
        QVERIFY(countIn(image, topRow, Qt::red) > frame.width() / 2);
        // Its label's ground under it at the right-hand end, where the sky would be.
        const QRect label(qRound(frame.right()) - 80, qRound(frame.top()) + 6, 70, 8);
        QVERIFY(countIn(image, label, Qt::white) > 200);
    }

    // The hours by the boat's clock, and under them the day named where the curve passes
    // midnight and only there.
    void theDayIsNamedWhereTheCurvePassesMidnight() {
        const auto dayRowAtMidnight = [](int startBoatMins) {
            PlanCurvePicture picture = acrossMidnight();
            picture.startBoatMins = startBoatMins;
            Shown shown(picture);
            const QPointF midnight = shown.view.placeOf(120, 0);
            const QFontMetrics metrics(shown.view.font());
            const QRect dayRow(qRound(midnight.x()) - 20,
                               qRound(shown.view.frame().bottom()) + metrics.height() + 2, 40,
                               metrics.height() - 2);
            return countUnlike(shown.drawn(), dayRow, shown.view.palette().color(QPalette::Window));
        };
        QVERIFY(dayRowAtMidnight(22 * 60) > 10); // "Tue 5 Jan"
        QCOMPARE(dayRowAtMidnight(8 * 60), 0);   // 10:00 there, the same day
    }

    // The drawing is kept: painting again, as a cursor moves or a window is uncovered, draws
    // nothing anew; a new picture, size or time of day does.
    void aRepaintDrawsNothingAnew() {
        Shown shown;
        PlanCurveView& view = shown.view;
        const qint64 kept = view.image().cacheKey();
        view.repaint();
        view.setPicture(acrossMidnight());
        QTest::keyClick(&view, Qt::Key_Right);
        view.repaint();
        QCOMPARE(view.image().cacheKey(), kept);

        PlanCurvePicture later = acrossMidnight();
        later.eta = 310;
        view.setPicture(later);
        view.repaint();
        QVERIFY(view.image().cacheKey() != kept);
        const qint64 newPicture = view.image().cacheKey();
        view.resize(1200, 700);
        view.repaint();
        QCOMPARE(view.image().size(), QSize(1200, 700));
        setNightColours(true);
        view.repaint();
        QVERIFY(view.image().cacheKey() != newPicture);
        QCOMPARE(around(view.image(), view.placeOf(200, 3.0)),
                 shownColour(Qt::blue, ColourRole::Line, true));
    }

    void aScreenOfAnotherRatioGetsTheCurveSharp() {
        Shown shown;
        PlanCurveView& view = shown.view;
        QCOMPARE(view.image().devicePixelRatio(), 1.0);
        const QScreen* second = QGuiApplication::screens().at(1);
        view.windowHandle()->setScreen(const_cast<QScreen*>(second));
        view.move(second->geometry().topLeft() + QPoint(20, 20));
        QTRY_COMPARE(view.image().devicePixelRatio(), 2.0);
        QCOMPARE(view.image().size(), view.size() * 2);
        QCOMPARE(around(view.image(), view.placeOf(200, 3.0)), QColor(Qt::blue));
    }
};

} // namespace ebbrane

int main(int argc, char* argv[]) {
    return ebbrane::runOnTwoScreens<ebbrane::PlanCurveViewTest>(argc, argv);
}

#include "plan_curve_view_test.moc"
