#include "fake_platform.h"

#include "core/tide_curve.h"
#include "ui/builder/control_rows.h"
#include "ui/builder/row_colours.h"
#include "ui/info/info_windows.h"
#include "ui/look/colours.h"
#include "ui/look/text_fit.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/tables/secondary_port_window.h"
#include "ui/widgets/trace_view.h"

#include <QPainter>
#include <QToolTip>
#include <QtTest>

#include <cmath>
#include <memory>

namespace ebbrane {
namespace {

QColor pixel(QWidget* widget, int x, int y) {
    return widget->grab().toImage().pixelColor(x, y);
}

// A one-line label's text must stand inside its border, and in a size that can be read.
// The columns a text's ink covers, drawn alone in a font: what the eye sees of its width.
int inkWidth(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) * 2 + 40, metrics.height() * 2,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(20, metrics.ascent() + 4), text);
    }
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(row[x]) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right < left ? 0 : right - left + 1;
}

void checkFits(QLabel* label) {
    const QString where = label->window()->objectName() + "." + label->objectName();
    const double given = label->property("givenPoints").toDouble();
    QVERIFY2(label->font().pointSizeF() >= std::min(given, 8.0) - 1e-6, qPrintable(where));
    if (label->wordWrap()) {
        return;
    }
    // The part of the label its window shows, inside its border.
    const QMargins margins = label->contentsMargins();
    const int shown = std::min(label->width(), label->parentWidget()->width() - label->x()) -
                      margins.left() - margins.right();
    const int ink = inkWidth(label->text(), label->font());
    QVERIFY2(ink <= shown, qPrintable(QStringLiteral("%1 \"%2\" shows %3 px of ink in %4")
                                          .arg(where, label->text())
                                          .arg(ink)
                                          .arg(shown)));
}

// The box the ink of an image covers: every pixel not of the background.
QRect inked(const QImage& image, const QColor& background) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// How wide a tooltip's longest line runs in the tooltips' face.
int longestTooltipLine(const QString& tip) {
    const QFontMetrics metrics(QToolTip::font());
    int longest = 0;
    for (const QString& line : tip.split(QLatin1Char('\n'))) {
        longest = std::max(longest, metrics.horizontalAdvance(line));
    }
    return longest;
}

} // namespace

// What the eye sees: colours as the rows give them, borders that show, texts that fit.
class LooksTest : public QObject {
    Q_OBJECT

  private slots:
    void optionsShowTheBackgroundTheirRowsGive() {
        Harness h;
        int options = 0;
        for (const ControlRow& row : mainWindowRows()) {
            if (row.kind != ControlKind::Option) {
                continue;
            }
            ++options;
            QWidget* option = h.find(row.name);
            QCOMPARE(pixel(option, option->width() - 1, option->height() - 1), rgb(row.bg));
        }
        QCOMPARE(options, 9);
        QCOMPARE(rgb(0x0000FF), pixel(h.find("Foot0"), 0, 0));
    }

    // A frame's background reaches its frame: the style's own shade of a group's inside never
    // shows through, by day or at night.
    void framesShowTheBackgroundTheirRowsGive() {
        Harness h;
        for (const bool night : {false, true}) {
            setNightColours(night);
            int frames = 0;
            for (const ControlRow& row : mainWindowRows()) {
                if (row.kind != ControlKind::Frame) {
                    continue;
                }
                ++frames;
                QWidget* frame = h.find(row.name);
                frame->show();
                const QColor background =
                    shownColour(rgb(row.bg), ColourRole::Background, isNight(frame->palette()));
                const QImage shown = frame->grab().toImage();
                QRegion bare(frame->contentsRect());
                for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (child->isVisibleTo(frame)) {
                        bare -= child->geometry();
                    }
                }
                int seen = 0;
                for (const QRect& part : bare) {
                    for (int y = part.top(); y <= part.bottom(); ++y) {
                        for (int x = part.left(); x <= part.right(); ++x, ++seen) {
                            QVERIFY2(shown.pixelColor(x, y) == background,
                                     qPrintable(QStringLiteral("%1 at %2, %3 by %4: %5")
                                                    .arg(row.name)
                                                    .arg(x)
                                                    .arg(y)
                                                    .arg(night ? "night" : "day",
                                                         shown.pixelColor(x, y).name())));
                        }
                    }
                }
                QVERIFY2(seen > 100, row.name);
            }
            QCOMPARE(frames, 8);
        }
        setNightColours(false);
    }

    // The curve's scale is labelled in its row's font, Arial 7.8 pt bold (Liberation Sans, its
    // twin in width), by day and at night.
    void theCurveIsLabelledInItsRowsFont() {
        Harness h;
        auto* trace = h.find<TraceView>("TideTrace");
        for (const bool night : {false, true}) {
            setNightColours(night);
            const QFont font = trace->font();
            QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
            QCOMPARE(font.pointSizeF(), 7.8);
            QVERIFY(font.bold());

            trace->canvas().Clear();
            trace->canvas().PrintAt(300, 300, "12h");
            trace->showDrawing();
            const QImage& drawn = trace->image();
            const QColor background = drawn.pixelColor(0, 0);
            // The same label alone, in the view's font and the colour it is drawn in.
            QImage alone(drawn.size(), QImage::Format_RGB32);
            alone.fill(background);
            {
                QPainter painter(&alone);
                painter.setFont(font);
                painter.setPen(night ? QColor(0xF0, 0x00, 0x00) : QColor(0xC0, 0xC0, 0xC0));
                painter.drawText(QRectF(20, 20, 200, 100), Qt::AlignLeft | Qt::AlignTop,
                                 QStringLiteral("12h"));
            }
            QCOMPARE(inked(drawn, background).size(), inked(alone, background).size());
        }
        setNightColours(false);
    }

    // A long tooltip is broken between words into lines that read at a glance, where Qt
    // would show one line as wide as the screen allows: the acknowledged alarm's, and the
    // curve's readout with its note, pointed at or picked with the keys.
    void longTooltipsReadInLinesOfSensibleWidth() {
        Harness h;
        h.enterTide("Dover", "0000", "4.0", "0448", "0.0"); // a short fall: the readout's note
        h.type("ETA", QStringLiteral("0200"));
        h.type("Draught", QStringLiteral("4.3"));
        h.click("Update");
        h.click("Predict");
        h.tickAt("00:00:00");
        h.activate();
        QTest::keyClick(h.window.get(), Qt::Key_K, Qt::AltModifier);
        h.tickAt("00:00:01");
        QWidget* warning = h.find("Warning");
        QVERIFY(warning->accessibleDescription().startsWith(QStringLiteral("Acknowledged")));

        auto* trace = h.find<TraceView>("TideTrace");
        const QPoint at(qRound(CurveBarX(143) / 15), trace->height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, trace->mapToGlobal(at));
        QCoreApplication::sendEvent(trace, &help);
        const QString pointed = QToolTip::text();
        QTest::keyClick(trace, Qt::Key_Right);
        const QString picked = QToolTip::text();

        const QString note = QStringLiteral("this curve can be 0.3 m or more out.");
        const struct {
            const char* what;
            QString shown;
            QString ends;
        } tips[] = {{"the acknowledged alarm", warning->toolTip(), QStringLiteral("or margin.")},
                    {"the readout pointed at", pointed, note},
                    {"the readout picked", picked, note}};
        const int measure = QFontMetrics(QToolTip::font()).averageCharWidth() * 75;
        for (const auto& tip : tips) {
            QVERIFY2(tip.shown.simplified().endsWith(tip.ends), qPrintable(tip.shown));
            QVERIFY2(longestTooltipLine(tip.shown) <= measure,
                     qPrintable(QStringLiteral("%1: %2").arg(tip.what, tip.shown)));
        }
        // Broken for the eye alone: a screen reader reads the words as they are.
        QCOMPARE(warning->toolTip().simplified(), warning->accessibleDescription());
        QCOMPARE(picked.simplified(), trace->accessibleDescription().simplified());
    }

    void singleLineBordersShowInTheFrameColour() {
        Harness h;
        int bordered = 0;
        for (const ControlRow& row : mainWindowRows()) {
            if (!row.border) {
                continue;
            }
            ++bordered;
            QWidget* label = h.find(row.name);
            const int middle = label->height() / 2;
            QCOMPARE(pixel(label, 0, middle), QColor(Qt::black));
            QCOMPARE(pixel(label, label->width() - 1, middle), QColor(Qt::black));
        }
        QCOMPARE(bordered, 11);
    }

    void everyDateOfTheYearFitsInsideItsBorder() {
        Harness h;
        for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1)) {
            h.clock->at = QDateTime(day, QTime(10, 0));
            h.window->tick();
            QCOMPARE(h.text("TodayDate"), day.toString(QStringLiteral("dd/MM/yyyy")));
            checkFits(h.find<QLabel>("TodayDate"));
        }
    }

    // The fit of a clock's text is kept for texts whose figures keep one width; "1" is narrower
    // beside another "1" in the program's face, so a fit found for "00:00:00" is never taken
    // for "11:11:11". Each kept fit equals the one a label of its own finds afresh, in rooms
    // narrow enough that the text must shrink.
    void aKeptFitIsTheFitFoundAfresh() {
        QWidget panel;
        panel.resize(400, 100);
        const auto fitted = [&panel](QLabel& label, int width, const char* text) {
            label.setParent(&panel);
            label.setGeometry(0, 0, width, 30);
            label.setText(QString::fromUtf8(text));
            fitText(&label);
            return label.font().pointSizeF();
        };
        int shrunk = 0;
        for (int width = 30; width <= 70; width += 2) {
            QLabel kept;
            kept.setFont(makeFont(arial(10.8)));
            for (const char* text : {"00:00:00", "11:11:11", "10:01:11", "00:00:00"}) {
                QLabel fresh;
                fresh.setFont(makeFont(arial(10.8)));
                const double afresh = fitted(fresh, width, text);
                QCOMPARE(fitted(kept, width, text), afresh);
                shrunk += afresh < 10.8 ? 1 : 0;
            }
        }
        QVERIFY(shrunk > 0);
    }

    void everyLabelFitsReadably() {
        Harness h;
        h.click("Update");
        h.tickAt("23:59:59");
        for (QLabel* label : h.window->findChildren<QLabel*>()) {
            if (label->window() == h.window.get()) {
                checkFits(label);
            }
        }
        // The secondary ports' window is laid out as it is shown.
        h.window->findChild<QAction*>(QStringLiteral("SecondaryPortDifferences"))->trigger();
        auto* table = h.window->findChild<SecondaryPortWindow*>();
        QVERIFY(QTest::qWaitForWindowExposed(table));
        for (QLabel* label : table->findChildren<QLabel*>()) {
            checkFits(label);
        }
        for (InfoWindow which : {InfoWindow::Warn, InfoWindow::TideHelp, InfoWindow::QuenlowSoft,
                                 InfoWindow::QuenlowLegals}) {
            std::unique_ptr<QWidget> window(buildInfoWindow(which, nullptr));
            for (QLabel* label : window->findChildren<QLabel*>()) {
                checkFits(label);
            }
        }
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::LooksTest)
#include "looks_test.moc"
