#include "ui/card/passage_card.h"

#include "core/alarm.h"
#include "core/arrival_watch.h"
#include "core/clock_texts.h"
#include "core/standard_ports.h"
#include "core/tide_curve.h"
#include "core/tide_entry.h"
#include "core/trace_canvas.h"
#include "ui/card/card_page.h"
#include "ui/card/plan_page.h"
#include "ui/look/fonts.h"
#include "ui/look/qt_text.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ebbrane {
namespace {

// Half-hourly heights in three columns of rows.
constexpr int kTableColumns = 3;

// In black and white the curve's two kinds of line stay apart by shade and pattern: the
// estimate a grey area, the keel line dashed.
constexpr double kKeelWidth = 1.6;

// The curve's minutes that fall on the boat's clock's hours and half hours.
std::vector<int> halfHourMinutes(const TideCurve& curve) {
    std::vector<int> minutes;
    for (int minute = 0; minute <= kCurveMinutes; ++minute) {
        if (CurveBoatMins(curve, minute) % 30 == 0) {
            minutes.push_back(minute);
        }
    }
    return minutes;
}

void drawHeading(Writer& writer, const TideState& state, const CardFacts& facts) {
    writer.line(QStringLiteral("Passage card: ") + portHeading(state), cardFont(16, true));
    writer.skip(2);
    writer.line(QStringLiteral("%1 · times by the boat's clock, %2 · card made at %3 (%2)")
                    .arg(facts.dateText, qt(state.ShowTimeAs),
                         facts.madeAt.time().toString(QStringLiteral("HH:mm"))),
                cardFont(10));
    writer.skip(4);
    writer.rule();
}

// The tide as the tide panel shows it, the secondary port's worked out from its differences.
void drawEntries(Writer& writer, const TideState& entries) {
    const QFont font = cardFont(9);
    const QFont bold = cardFont(9, true);
    // Label, then high water's time and height, then low water's; the figures right-aligned.
    const auto row = [&](const QString& label, const std::string& hwTime,
                         const std::string& hwHeight, const std::string& lwTime,
                         const std::string& lwHeight, const QFont& rowFont) {
        writer.cells({{0, QFontMetricsF(rowFont).elidedText(label, Qt::ElideRight, 170)},
                      {-230, qt(hwTime)},
                      {-290, qt(hwHeight)},
                      {-370, qt(lwTime)},
                      {-430, qt(lwHeight)}},
                     rowFont);
    };
    writer.cells({{0, QStringLiteral("From the tide table")},
                  {190, QStringLiteral("High water")},
                  {330, QStringLiteral("Low water")}},
                 bold);
    row(QStringLiteral("(times UT, heights in metres)"), "Time", "Height", "Time", "Height", font);
    row(qt(entries.SPortName), entries.PTimeHW, entries.PHeightHW, entries.PTimeLW,
        entries.PHeightLW, font);
    if (entries.SecPort == SecPortChoice::Yes) {
        row(QStringLiteral("Differences"), entries.DiffTimeHW, entries.DiffHeightHW,
            entries.DiffTimeLW, entries.DiffHeightLW, font);
        row(qt(entries.SecPortName), entries.SecPortTimeHW, entries.SecPortHeightHW,
            entries.SecPortTimeLW, entries.SecPortHeightLW, bold);
    }
    writer.skip(3);
    writer.line(
        QStringLiteral("Tidal range: %1 m (%2)").arg(qt(entries.WorkRange), qt(entries.RangeType)),
        bold);
}

// The tides typed after the pair, as typed: the standard port's, from the same table.
void drawFollowingTides(Writer& writer, const TideState& state) {
    const std::vector<FollowingTide>& following = state.Tide.following;
    if (following.empty()) {
        return;
    }
    QStringList tides;
    for (const FollowingTide& tide : following) {
        tides << QStringLiteral("%1 %2 %3 m")
                     .arg(tide.high ? QStringLiteral("HW") : QStringLiteral("LW"),
                          qt(tide.typed.time), qt(tide.typed.height));
    }
    const QString port =
        state.SecPort == SecPortChoice::Yes
            ? QStringLiteral(" (%1, the differences applied)").arg(qt(state.SPortName))
            : QString();
    writer.line(QStringLiteral("Then, UT%1: ").arg(port) + tides.join(QStringLiteral(", ")),
                cardFont(8));
}

void drawKeelLine(QPainter& painter, const CurveFrame& frame, double keelHeight,
                  const TideCurve& curve) {
    // Above high water there is never enough: the line stays in sight along the top edge, as
    // it does at the foot below the lowest water, as on screen.
    const double edge = kKeelWidth / 2 / frame.pointsPerTwip();
    const double y =
        std::clamp(CurveY(curve, keelHeight, frame.heightTwips), edge, frame.heightTwips - edge);
    painter.setPen(QPen(kInk, kKeelWidth, Qt::DashLine, Qt::FlatCap));
    painter.drawLine(frame.at(0, y), frame.at(kCardCurveTwips, y));
}

// A sample of each kind of line beside what it stands for, so that the card reads on its own.
void drawLegend(QPainter& painter, const QPointF& at, const TideState& state,
                const CardFacts& facts) {
    const QFont font = cardFont(8);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double middle = at.y() + metrics.height() / 2;
    double x = at.x();
    const auto label = [&](const QString& text) {
        painter.setPen(kInk);
        painter.drawText(QPointF(x + 22, at.y() + metrics.ascent()), text);
        x += 22 + metrics.horizontalAdvance(text) + 16;
    };
    painter.fillRect(QRectF(x, at.y() + 1, 16, metrics.height() - 2), kFill);
    label(QStringLiteral("estimated height, metres above chart datum"));
    if (facts.keelLineShown && KeelLineHeight(state)) {
        painter.setPen(QPen(kInk, kKeelWidth, Qt::DashLine, Qt::FlatCap));
        painter.drawLine(QPointF(x, middle), QPointF(x + 16, middle));
        // With a charted depth counted the keel line stands that much lower, on a drying height
        // higher.
        label((state.ChartedDepth == 0 ? QStringLiteral("keel line: draught + margin, %1 m")
                                       : QStringLiteral("keel line: draught + margin - charted "
                                                        "depth, %1 m"))
                  .arg(metres(*KeelLineHeight(state))));
    }
}

// The curve as the window draws it, by the core's own drawing, with its overlays and frame.
void drawCurve(QPainter& painter, const CurveFrame& frame, const TideState& state,
               const CardFacts& facts) {
    painter.save();
    painter.setClipRect(frame.area);
    {
        PageCanvas canvas(painter, frame);
        DrawCurve(state, canvas);
    }
    if (const std::optional<double> keel = KeelLineHeight(state); keel && facts.keelLineShown) {
        drawKeelLine(painter, frame, *keel, state.Curve);
    }
    painter.restore();
    painter.setPen(QPen(kInk, kScaleWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.area);
}

// The heights on the boat's clock's hours and half hours, and the depth below the keel beside
// each once a draught is given: each the very number the curve's readout gives at its minute,
// the depth written as the depth box writes it.
void drawHalfHours(Writer& writer, const QRectF& content, const TideState& state) {
    const TideCurve& curve = state.Curve;
    const std::optional<double> draught = GivenDraught(state);
    const std::vector<int> minutes = halfHourMinutes(curve);
    const auto rows = static_cast<int>((minutes.size() + kTableColumns - 1) / kTableColumns);
    const double columnWidth = content.width() / kTableColumns;

    writer.line(
        QStringLiteral("Every half hour by the boat's clock (%1)").arg(qt(state.ShowTimeAs)),
        cardFont(9, true));
    writer.skip(2);
    std::vector<std::pair<double, QString>> heading;
    for (int column = 0; column < kTableColumns; ++column) {
        const double left = column * columnWidth;
        heading.emplace_back(left, QStringLiteral("Time"));
        heading.emplace_back(-(left + 85), QStringLiteral("Height m"));
        if (draught) {
            heading.emplace_back(-(left + 160), QStringLiteral("Below keel m"));
        }
    }
    writer.cells(heading, cardFont(8, true));
    for (int row = 0; row < rows; ++row) {
        std::vector<std::pair<double, QString>> cells;
        for (int column = 0; column < kTableColumns; ++column) {
            const auto index = static_cast<std::size_t>(column * rows + row);
            if (index >= minutes.size()) {
                break;
            }
            const int minute = minutes[index];
            const double left = column * columnWidth;
            const double height = CurveHeight(curve, minute);
            cells.emplace_back(left, qt(HoursMinutesText(CurveBoatMins(curve, minute))));
            cells.emplace_back(-(left + 85), metres(height));
            if (draught) {
                cells.emplace_back(-(left + 160),
                                   qt(FormatDepth(DepthBelowKeel(static_cast<float>(height),
                                                                 *draught, state.ChartedDepth))));
            }
        }
        writer.cells(cells, cardFont(9));
    }
}

QString draughtText(const TideState& state) {
    if (GivenDraught(state)) {
        return qt(state.Draught) + QStringLiteral(" m");
    }
    return state.Depth == DepthStatus::DraughtUnreadable ? QStringLiteral("cannot be read")
                                                         : QStringLiteral("none given");
}

// The arrival as the arrival panel shows it when the card is made.
void drawArrival(Writer& writer, const TideState& state) {
    const QFont font = cardFont(9);
    const QFont bold = cardFont(9, true);
    writer.line(QStringLiteral("Arrival"), bold);
    writer.skip(1);
    if (state.EtaGiven) {
        writer.line(
            QStringLiteral("ETA %1 by the boat's clock; time to run at %2: %3")
                .arg(qt(HoursMinutesText(state.EtaSecs / 60)), qt(state.TimeNow), qt(state.Run)),
            font);
    } else {
        writer.line(QStringLiteral("No ETA given"), font);
    }
    writer.line(QStringLiteral("Draught %1; margin (yachtsman's foot) %2 m")
                    .arg(draughtText(state), metres(state.FootMargin)),
                font);
    if (const std::string charted = ChartedDepthText(state); !charted.empty()) {
        writer.line(qt(charted), font);
    }
    if (state.Depth == DepthStatus::Estimated) {
        writer.line(QStringLiteral("Estimated depth below the keel at the ETA: %1 m")
                        .arg(qt(state.DepthLeft)),
                    bold);
        if (state.Warning) {
            writer.line(QStringLiteral("! At or below the margin at the ETA"), bold);
        }
    } else {
        writer.line(qt(DepthStatusText(state.Depth)), font);
    }
    // The window of water and the curve's note as the last tick worked them out: a card is
    // only made while its figures are those of the entries on show.
    if (const std::string& enough = state.Report.enoughWater; !enough.empty()) {
        writer.line(qt(enough), font);
    }
    if (const std::string& note = state.Report.curveNote; !note.empty()) {
        writer.line(qt(note), font);
    }
    if (const std::string rule = CurveRule(state.Curve); !rule.empty()) {
        writer.line(QStringLiteral("The heights are reckoned %1 through the typed tides (its "
                                   "constants: %2).")
                        .arg(qt(rule), qt(kStandardPortsShortCredit)),
                    font);
    }
}

void drawCard(QPainter& painter, const QPageLayout& layout, const TideState& state,
              const CardFacts& facts) {
    const QRectF content = contentRect(layout);
    const CurveFrame frame = curveFrame(layout);
    Writer writer(painter, content);
    drawHeading(writer, state, facts);
    writer.skip(6);
    drawEntries(writer, state);
    drawFollowingTides(writer, state);

    writer.moveTo(frame.area.top() - kLine - 4);
    writer.line(qt(state.GraphTitle), cardFont(9, true));
    drawCurve(painter, frame, state, facts);
    drawLegend(painter, QPointF(content.left(), frame.area.bottom() + 4), state, facts);

    writer.moveTo(frame.area.bottom() + 4 + 2 * kLine);
    drawHalfHours(writer, content, state);
    writer.skip(kLine);
    drawArrival(writer, state);

    writer.moveTo(content.bottom() - 2 * kLine);
    writer.rule();
    writer.line(method(state.Curve), cardFont(8));
}

// Letters, figures and a few marks; anything else, a folder's separator first of all, is
// a blank.
bool plainInFileName(QChar c) {
    return c.isLetterOrNumber() || QStringLiteral(" .-_,()'&+").contains(c);
}

} // namespace

QString passageCardRefusal(const TideState& state) {
    if (!state.Tide.given) {
        return QStringLiteral("Calculate the tide first: there is no tide to put on the card");
    }
    if (!EntriesUnchanged(state)) {
        return QStringLiteral(
            "The tide's entries have changed since it was calculated: calculate it again");
    }
    if (state.ChartedDepthUnreadable) {
        return QStringLiteral("The charted depth set for the arrival in the passage plan cannot "
                              "be read: mend it there");
    }
    if (!ReadoutsCurrent(state)) {
        return QStringLiteral("The curve is catching up with the entries: try again in a moment");
    }
    return {};
}

bool canMakePassageCard(const TideState& state) {
    return passageCardRefusal(state).isEmpty();
}

bool drawPassageCard(const TideState& state, const CardFacts& facts, QPagedPaintDevice& device) {
    if (!canMakePassageCard(state)) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // Points from the whole page's corner, whatever the device's resolution and margins.
    const QPageLayout layout = device.pageLayout();
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    painter.translate(-layout.paintRect(QPageLayout::Point).topLeft());
    drawCard(painter, layout, state, facts);
    if (facts.plan) {
        if (!device.newPage()) {
            painter.end();
            return false;
        }
        drawPlan(painter, layout, state, *facts.plan);
    }
    return painter.end();
}

QRectF passageCardCurveRect(const QPageLayout& layout) {
    return curveFrame(layout).area;
}

QString passageCardFileName(const TideState& state, const CardFacts& facts) {
    QString port = QString::fromStdString(state.PortName);
    for (QChar& c : port) {
        if (!plainInFileName(c)) {
            c = QLatin1Char(' ');
        }
    }
    // A name led by a dot would be a hidden file, or the folder above.
    while (port.startsWith(QLatin1Char('.')) || port.startsWith(QLatin1Char(' '))) {
        port.remove(0, 1);
    }
    port = port.simplified().left(80);
    if (port.isEmpty()) {
        port = QStringLiteral("Tide");
    }
    return port + QLatin1Char(' ') + facts.madeAt.date().toString(Qt::ISODate) +
           QStringLiteral(".pdf");
}

} // namespace ebbrane
