#include "passage_card_harness.h"

#include "core/arrival_watch.h"
#include "core/tide_curve.h"
#include "ui/card/passage_card.h"
#include "ui/card/passage_card_actions.h"
#include "ui/plan/passage_plan_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

#include <cmath>
#include <optional>

namespace ebbrane {
namespace {

// The half-hourly rows as the card must print them, each from the curve's own height, the
// depth as the depth box writes it.
QStringList halfHourRows(const TideCurve& curve) {
    QStringList rows;
    for (int minute = 0; minute <= kCurveMinutes; minute += 30) {
        const double height = CurveHeight(curve, minute);
        rows << QStringLiteral("%1 %2 %3")
                    .arg(kMadeAt.time().addSecs(minute * 60).toString(QStringLiteral("HH:mm")))
                    .arg(height, 0, 'f', 2)
                    .arg(QString::fromStdString(
                        FormatDepth(DepthBelowKeel(static_cast<float>(height), kDraught))));
    }
    return rows;
}

} // namespace

// The passage card as it is printed: the tide, the curve, the half-hourly heights and the
// arrival, on the device's paper.
class PassageCardTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;

  private slots:
    void initTestCase() { useHome(home_); }

    // With the passage plan open the card prints it too, on a second page: its date, the
    // charted depth, the windows and departures, and Dover's days ahead, marked as predicted.
    void cardPrintsThePlanOnAPageOfItsOwn() {
        Harness h;
        prepare(h, false);
        h.find<QAction>("PassagePlanOpen")->trigger();
        auto* plan = h.window->findChild<PassagePlanWindow*>();
        QVERIFY(plan != nullptr);
        plan->findChild<QLineEdit*>(QStringLiteral("PlanChartedDepth"))
            ->setText(QStringLiteral("-0.5"));
        plan->findChild<QLineEdit*>(QStringLiteral("PlanPassageTime"))
            ->setText(QStringLiteral("0100"));
        // Counted at the arrival too: the first page's arrival says so.
        plan->findChild<QCheckBox*>(QStringLiteral("PlanChartedAtArrival"))->setChecked(true);
        h.tickAt("10:00:01");
        const std::shared_ptr<const PlanOnCard> onCard = plan->onCard();
        QVERIFY(onCard);
        QCOMPARE(onCard->days.size(), 7u);
        QTemporaryDir folder;
        Answers answers;
        answers.file = folder.filePath(QStringLiteral("plan.pdf"));
        QWidget host;
        PassageCardActions actions(
            &host, [&h]() -> const TideState& { return h.window->state(); },
            [onCard] {
                CardFacts withPlan = facts();
                withPlan.plan = onCard;
                return withPlan;
            },
            answers.dialogs());
        actions.savePdfAction()->trigger();
        QCOMPARE(answers.told, QStringList());
        const std::optional<QString> info = run(QStringLiteral("pdfinfo"), {answers.file});
        QVERIFY(info);
        QVERIFY2(readsLine(*info, QStringLiteral("Pages: 2")), qPrintable(*info));
        const std::optional<QString> first =
            run(QStringLiteral("pdftotext"),
                {QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-layout"), answers.file,
                 QStringLiteral("-")});
        QVERIFY(first);
        const QString counted =
            QStringLiteral("At the spot a drying height of 0.50 m is counted: depth below the keel "
                           "= charted depth + height of tide - draught");
        QVERIFY2(readsLine(*first, counted), qPrintable(*first));
        const std::optional<QString> text =
            run(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-layout"), answers.file,
                 QStringLiteral("-")});
        QVERIFY(text);
        const PassagePlan& figures = onCard->plan;
        QVERIFY(!figures.windows.empty());
        QStringList lines{
            QStringLiteral("Passage plan: Dover, standard port"),
            QStringLiteral("From 10:00 on Sun 13/12/2026 for 24 h 00 min"),
            QStringLiteral("Charted depth at the spot: a drying height of 0.50 m; draught 1.80 m; "
                           "margin 0.30 m"),
            QStringLiteral("Departures for a passage of 1 h 00 min"),
            QStringLiteral("The next 7 days at Dover, %1").arg(QString::fromLatin1(kPredictedMark)),
        };
        for (const PlanSpan& window : figures.windows) {
            lines << QString::fromStdString(WindowText(figures, window));
        }
        for (const PlanSpan& departure : Departures(figures, 60)) {
            lines << QString::fromStdString(DepartureText(figures, departure));
        }
        // The first day ahead's departures, from the prediction.
        QVERIFY(!onCard->days.front().departures.empty());
        lines << QString::fromStdString(DayDepartureText(onCard->days.front().departures.front()));
        for (const QString& line : lines) {
            QVERIFY2(readsLine(*text, line), qPrintable(line + QStringLiteral("\n") + *text));
        }
    }

    void cardTellsTheTideAndTheArrival_data() {
        QTest::addColumn<bool>("secondary");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("standard port")
            << false
            << QStringList{"Passage card: Dover, standard port", "Dover 1200 4.5 1815 1.2",
                           "Tidal range: 3.3 m (Standard)"};
        QTest::newRow("secondary port")
            << true
            << QStringList{"Passage card: Ramsgate, secondary port of Dover",
                           "Dover 1200 4.5 1815 1.2", "Differences 0020 -1.6 0010 -0.6",
                           "Ramsgate 1220 2.9 1825 0.6", "Tidal range: 2.3 m (Secondary)"};
    }
    void cardTellsTheTideAndTheArrival() {
        QFETCH(bool, secondary);
        QFETCH(QStringList, lines);
        Harness h;
        prepare(h, secondary);
        const TideState& state = h.window->state();
        QCOMPARE(state.Depth, DepthStatus::Estimated);
        QTemporaryDir folder;
        Answers answers;
        answers.file = folder.filePath(QStringLiteral("card.pdf"));
        QWidget host;
        actionsFor(&host, h, answers)->savePdfAction()->trigger();
        QCOMPARE(answers.told, QStringList());
        const QString port = secondary ? QStringLiteral("Ramsgate") : QStringLiteral("Dover");
        const QString rule = secondary ? QStringLiteral("by Dover's curve at Ramsgate's tides")
                                       : QStringLiteral("by Dover's own curve");
        QCOMPARE(answers.suggested,
                 QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                     .filePath(port + QStringLiteral(" 2026-12-13.pdf")));

        const std::optional<QString> info = run(QStringLiteral("pdfinfo"), {answers.file});
        QVERIFY(info);
        QVERIFY2(readsLine(*info, QStringLiteral("Pages: 1")), qPrintable(*info));
        QVERIFY2(readsLine(*info, QStringLiteral("Page size: 595 x 842 pts (A4)")),
                 qPrintable(*info));
        const std::optional<QString> text =
            run(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), answers.file, QStringLiteral("-")});
        QVERIFY(text);

        // The depth at the ETA, high water at 12:00, is the curve's height there less the
        // draught, as the window shows it.
        const float etaHeight = static_cast<float>(CurveHeight(state.Curve, 120));
        QCOMPARE(state.DepthLeft, FormatDepth(DepthBelowKeel(etaHeight, kDraught)));
        lines << QStringLiteral("13/12/2026 · times by the boat's clock, UT · card made at "
                                "10:00 (UT)")
              << QStringLiteral("ETA 12:00 by the boat's clock; time to run at 10:00:00: "
                                "02:00:00")
              << QStringLiteral("Draught 1.8 m; margin (yachtsman's foot) 0.30 m")
              << QStringLiteral("Estimated depth below the keel at the ETA: %1 m")
                     .arg(QString::fromStdString(state.DepthLeft))
              << QString::fromStdString(EnoughWaterText(state))
              // Dover is a listed port: the card says whose curve it is, and whose constants.
              << QStringLiteral("Estimated %1").arg(rule)
              << QStringLiteral("The heights are reckoned %1").arg(rule);
        for (const QString& row : halfHourRows(state.Curve)) {
            lines << row;
        }
        for (const QString& line : lines) {
            QVERIFY2(readsLine(*text, line), qPrintable(line + QStringLiteral("\n") + *text));
        }
        // Those rows and no others.
        const QRegularExpression row(
            QStringLiteral("\\d\\d:\\d\\d +-?\\d+\\.\\d\\d +-?\\d*\\.?\\d+(?!\\S)"));
        QCOMPARE(text->count(row), 21);
    }

    // Drawn at 50 dpi in shades of grey, with no smoothing, the curve's grey area reaches the
    // estimated height at each column, and the keel line stands, dashed, at draught + margin.
    void curveStandsWhereTheHeightsSay() {
        Harness h;
        prepare(h, false);
        const TideState& state = h.window->state();
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("card.pdf"));
        QRectF frame;
        {
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QVERIFY(drawPassageCard(state, facts(), writer));
            frame = passageCardCurveRect(writer.pageLayout());
        }
        const QString stem = folder.filePath(QStringLiteral("page"));
        QVERIFY(run(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-gray"),
                     QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                     QStringLiteral("no"), QStringLiteral("-singlefile"), pdf, stem}));
        const QImage page(stem + QStringLiteral(".pgm"));
        QCOMPARE(page.height(), 585); // A4's 842 points at 50 dpi

        const auto pixels = [](double points) { return points * 50 / 72; };
        const auto rowAt = [&](double metres) {
            return pixels(frame.top() + frame.height() * (1 - metres / state.Curve.highHeight));
        };
        const auto grey = [&](int x, int y) { return qGray(page.pixel(x, y)); };
        // Half an hour clear of the hour lines and their labels; up from the foot, through the
        // grey and the metre lines over it, to the white above.
        for (int minute : {30, 150, 270, 390, 510}) {
            const int x =
                qRound(pixels(frame.left() + frame.width() * CurveBarX(minute) / kCardCurveTwips));
            int top = qFloor(pixels(frame.bottom())) - 1;
            while (top > pixels(frame.top()) && grey(x, top - 1) != 255) {
                --top;
            }
            const double expected = rowAt(CurveHeight(state.Curve, minute));
            QVERIFY2(std::abs(top - expected) <= 2,
                     qPrintable(QStringLiteral("minute %1: fill from row %2, height at row %3")
                                    .arg(minute)
                                    .arg(top)
                                    .arg(expected)));
        }

        const int keelRow = qRound(rowAt(*KeelLineHeight(state)));
        const int left = qCeil(pixels(frame.left())) + 1;
        const int right = qFloor(pixels(frame.right())) - 1;
        int dark = 0;
        for (int x = left; x <= right; ++x) {
            dark += std::min({grey(x, keelRow - 1), grey(x, keelRow), grey(x, keelRow + 1)}) < 100;
        }
        const double inked = double(dark) / (right - left + 1);
        QVERIFY2(inked > 0.4 && inked < 0.9, qPrintable(QString::number(inked)));
    }

    // The tides typed after the pair are the card's too, as typed.
    void listsTheNextTidesTyped() {
        Harness h;
        prepare(h, false);
        h.window->findChild<QAction*>(QStringLiteral("NextTidesOpen"))->trigger();
        h.type("NextTime1", QStringLiteral("0040"));
        h.type("NextHeight1", QStringLiteral("4.7"));
        h.type("NextTime2", QStringLiteral("0700"));
        h.type("NextHeight2", QStringLiteral("1,0"));
        QTest::mouseClick(h.find<QPushButton>("NextTidesUse"), Qt::LeftButton);
        h.tickAt("10:00:01");
        QTemporaryDir folder;
        Answers answers;
        answers.file = folder.filePath(QStringLiteral("card.pdf"));
        QWidget host;
        actionsFor(&host, h, answers)->savePdfAction()->trigger();
        QCOMPARE(answers.told, QStringList());
        const std::optional<QString> text =
            run(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), answers.file, QStringLiteral("-")});
        QVERIFY(text);
        const QString line = QStringLiteral("Then, UT: HW 0040 4.7 m, LW 0700 1,0 m");
        QVERIFY2(readsLine(*text, line), qPrintable(*text));
    }

    void pageIsTheDevicesPaper_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<QString>("size");
        QTest::newRow("A4") << int(QPageSize::A4)
                            << QStringLiteral("Page size: 595 x 842 pts (A4)");
        QTest::newRow("Letter") << int(QPageSize::Letter)
                                << QStringLiteral("Page size: 612 x 792 pts (letter)");
    }
    void pageIsTheDevicesPaper() {
        QFETCH(int, paper);
        QFETCH(QString, size);
        Harness h;
        prepare(h, true);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("card.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
            QVERIFY(drawPassageCard(h.window->state(), facts(), writer));
        }
        const std::optional<QString> info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info);
        QVERIFY2(readsLine(*info, QStringLiteral("Pages: 1")), qPrintable(*info));
        QVERIFY2(readsLine(*info, size), qPrintable(*info));
        // Everything on the page: the last line is the method's.
        const std::optional<QString> text =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text);
        QVERIFY(text->trimmed().endsWith(QStringLiteral("a margin.")));
    }
};

} // namespace ebbrane

QTEST_MAIN(ebbrane::PassageCardTest)
#include "passage_card_test.moc"
