// The plan's curve laid out at the view's size and drawn: the water and the sky, the scales,
// and the marks over them.
#include "ui/widgets/plan_curve_view.h"

#include "core/clock_texts.h"
#include "core/day_length.h"
#include "core/numbers.h"
#include "ui/look/colours.h"
#include "ui/look/qt_text.h"
#include "ui/widgets/curve_marks.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace ebbrane {
namespace {

// The stretches with enough water: the sky over them turns from cyan to a pale green.
const QColor kEnoughSky(0xA8, 0xFF, 0xA8);
// A grey scale by day: on a curve this large black lines would be read before the tide. At
// night it is shaded, no brighter than the water it crosses: a window of bright lines would
// be a lamp in the cockpit.
const QColor kScale(0x80, 0x80, 0x80);
const QColor kFrame(Qt::black);
// Each stands out over the water and the sky both.
const QColor kEta(0xFF, 0x00, 0xFF);
const QColor kNow(Qt::black);
const QColor kLabelGround(Qt::white);
const QColor kLabelText(Qt::black);

constexpr double kGap = 4;
constexpr double kMarkRadius = 4;
// The ETA and now stand out from the hour lines as the keel line and cursor do.
constexpr double kUprightWidth = 2;

// Steps for the metre scale and the labelled hours, the finest that leaves room to read.
constexpr std::array kMetreSteps{0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0};
constexpr std::array kHourSteps{1, 2, 3, 4, 6, 12, 24};

QString metreText(double metres, double step) {
    // No "-0 m" for a line at datum.
    const double shown = std::abs(metres) < step / 2 ? 0.0 : metres;
    return QStringLiteral("%1 m").arg(shown, 0, 'f', step < 1 ? 1 : 0);
}

QString boatTime(int boatMins) {
    return QString::fromStdString(HoursMinutesText(FloorMod(boatMins, kMinsPerDay)));
}

// A label on a ground of its own, to be read over water, sky or scale alike.
void drawLabel(QPainter& painter, const QRectF& box, const QString& text, bool night) {
    painter.setPen(QPen(shownColour(kFrame, ColourRole::Line, night), 1));
    painter.setBrush(shownColour(kLabelGround, ColourRole::Background, night));
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(shownColour(kLabelText, ColourRole::Text, night));
    painter.drawText(box, Qt::AlignCenter, text);
}

// A label's box of text, kept inside bounds.
QRectF labelBox(const QFontMetricsF& metrics, const QString& text, QPointF at, Qt::Alignment align,
                const QRectF& bounds) {
    const QSizeF size(metrics.horizontalAdvance(text) + 2 * kGap, metrics.height() + kGap);
    QRectF box(QPointF(), size);
    if (align & Qt::AlignLeft) {
        box.moveLeft(at.x());
    } else if (align & Qt::AlignRight) {
        box.moveRight(at.x());
    } else {
        box.moveLeft(at.x() - size.width() / 2);
    }
    if (align & Qt::AlignTop) {
        box.moveTop(at.y());
    } else {
        box.moveBottom(at.y());
    }
    box.moveLeft(std::clamp(box.left(), bounds.left(),
                            std::max(bounds.left(), bounds.right() - size.width())));
    box.moveTop(std::clamp(box.top(), bounds.top(),
                           std::max(bounds.top(), bounds.bottom() - size.height())));
    return box;
}

} // namespace

void PlanCurveView::arrange() {
    const QFontMetricsF metrics(font());
    const double line = metrics.height();
    const double label = line + kGap; // a label's box
    // The tides' heights, and chart datum, and the keel line where it stays near them: one
    // far out would squeeze the tide into a strip, and it is kept at the frame's edge instead.
    double low = 0;
    double high = 0;
    for (const double metres : picture_.metres) {
        if (std::isfinite(metres)) {
            low = std::min(low, metres);
            high = std::max(high, metres);
        }
    }
    const double tideSpan = std::max(high - low, 0.5);
    if (const std::optional<double> keel = picture_.keelLineMetres;
        keel && *keel >= low - tideSpan && *keel <= high + tideSpan) {
        low = std::min(low, *keel);
        high = std::max(high, *keel);
    }
    high = std::max(high, low + 0.5);

    Layout l;
    // Above the frame the ETA's and now's labels, below it the hours and the days; inside it,
    // room over high water and under low water for the tides' labels.
    const double top = label + kGap;
    const double bottom = height() - 2 * line - 2 * kGap;
    const double room = label + kMarkRadius + 2 * kGap;
    const double tall = std::max(bottom - top - 2 * room, 1.0);
    l.metreHeight = tall / (high - low);
    l.datumY = bottom - room + low * l.metreHeight;
    l.metreStep = kMetreSteps.back();
    for (const double step : kMetreSteps) {
        if (step * l.metreHeight >= 2.5 * line) {
            l.metreStep = step;
            break;
        }
    }
    // The metre scale's labels at the left, as wide as the widest of them.
    const double lowest = (l.datumY - bottom) / l.metreHeight;
    const double highest = (l.datumY - top) / l.metreHeight;
    const double scaleWidth =
        std::max(metrics.horizontalAdvance(
                     metreText(std::ceil(lowest / l.metreStep) * l.metreStep, l.metreStep)),
                 metrics.horizontalAdvance(
                     metreText(std::floor(highest / l.metreStep) * l.metreStep, l.metreStep)));
    const double left = std::ceil(scaleWidth + 2 * kGap);
    const double right = width() - 3 * kGap;
    l.frame = QRectF(QPointF(left, top), QPointF(std::max(right, left + 1), bottom));
    l.minuteWidth = lastMinute() > 0 ? l.frame.width() / lastMinute() : 0;
    const double hourLabel = metrics.horizontalAdvance(QStringLiteral("00:00")) + 2 * kGap;
    l.hourStep = kHourSteps.back();
    for (const int step : kHourSteps) {
        if (step * 60 * l.minuteWidth >= hourLabel) {
            l.hourStep = step;
            break;
        }
    }
    layout_ = l;
}

void PlanCurveView::render() {
    const qreal ratio = devicePixelRatioF();
    if (image_.size() != size() * ratio || image_.devicePixelRatio() != ratio) {
        image_ = QImage(size() * ratio, QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio);
    }
    drawn_ = true;
    const bool night = isNight(palette());
    image_.fill(palette().color(QPalette::Window));
    QPainter painter(&image_);
    painter.setFont(font());
    drawWater(painter, night);
    drawScales(painter, night);
    drawMarks(painter, night);
}

void PlanCurveView::drawWater(QPainter& painter, bool night) const {
    const QRectF& frame = layout_.frame;
    painter.fillRect(frame, shownColour(kCurveSky, ColourRole::Background, night));
    for (const PlanCurveSpan& span : picture_.enoughWater) {
        const QRectF shaded(QPointF(xOf(span.first - 0.5), frame.top()),
                            QPointF(xOf(span.last + 0.5), frame.bottom()));
        painter.fillRect(shaded & frame, shownColour(kEnoughSky, ColourRole::Shade, night));
    }
    const int last = lastMinute();
    if (last < 0) {
        return;
    }
    // The water from the frame's foot up to the height at each minute.
    QPolygonF water;
    water.reserve(last + 3);
    water << QPointF(xOf(0), frame.bottom());
    for (int minute = 0; minute <= last; ++minute) {
        water << QPointF(xOf(minute), yOf(picture_.metres[minute]));
    }
    water << QPointF(xOf(last), frame.bottom());
    painter.save();
    painter.setClipRect(frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shownColour(kCurveWater, ColourRole::Line, night));
    painter.drawPolygon(water);
    painter.restore();
}

void PlanCurveView::drawScales(QPainter& painter, bool night) const {
    const Layout& l = layout_;
    const QRectF& frame = l.frame;
    const QFontMetricsF metrics(font());
    const QColor scale = shownColour(kScale, ColourRole::Shade, night);
    const QColor text = palette().color(QPalette::WindowText);

    // A line at each step of the metre scale across the frame, labelled to its left.
    const double first = std::ceil((l.datumY - frame.bottom()) / l.metreHeight / l.metreStep);
    const double topmost = std::floor((l.datumY - frame.top()) / l.metreHeight / l.metreStep);
    for (double k = first; k <= topmost; ++k) {
        const double metres = k * l.metreStep;
        const double at = std::round(yOf(metres)) + 0.5;
        painter.setPen(QPen(scale, 1));
        painter.drawLine(QPointF(frame.left(), at), QPointF(frame.right(), at));
        painter.setPen(text);
        painter.drawText(
            QRectF(0, at - metrics.height() / 2, frame.left() - kGap, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, metreText(metres, l.metreStep));
    }

    // A line at each hour of the boat's clock, the labelled ones named below the frame; under
    // them the day, at the start and where the curve passes midnight.
    const PlanCurvePicture& p = picture_;
    const double hourRow = frame.bottom() + kGap / 2;
    const double dayRow = hourRow + metrics.height();
    const QRectF underFrame(0, hourRow, width(), 2 * metrics.height());
    const auto dayText = [&](int day) {
        if (p.date.isValid()) {
            return p.date.addDays(day).toString(QStringLiteral("ddd d MMM"));
        }
        return day == 1 ? QStringLiteral("next day") : QStringLiteral("day %1").arg(day + 1);
    };
    const bool everyHour = 60 * l.minuteWidth >= 2 * kGap;
    std::vector<QRectF> days;
    for (int minute = FloorMod(-p.startBoatMins, 60); minute <= lastMinute(); minute += 60) {
        const int boatMins = p.startBoatMins + minute;
        const int hour = FloorMod(FloorDiv(boatMins, 60), 24);
        const bool labelled = hour % l.hourStep == 0;
        if (!labelled && !everyHour) {
            continue;
        }
        const double at = std::round(xOf(minute)) + 0.5;
        painter.setPen(QPen(scale, hour == 0 ? 2 : 1));
        painter.drawLine(QPointF(at, frame.top()), QPointF(at, frame.bottom()));
        painter.setPen(text);
        if (labelled) {
            const QString time = boatTime(boatMins);
            painter.drawText(labelBox(metrics, time, QPointF(at, hourRow),
                                      Qt::AlignHCenter | Qt::AlignTop, underFrame),
                             Qt::AlignCenter, time);
        }
        if (hour == 0 && minute > 0) {
            const QString day = dayText(FloorDiv(boatMins, kMinsPerDay));
            days.push_back(labelBox(metrics, day, QPointF(at, dayRow),
                                    Qt::AlignHCenter | Qt::AlignTop, underFrame));
            painter.drawText(days.back(), Qt::AlignCenter, day);
        }
    }
    if (lastMinute() >= 0 && p.date.isValid()) {
        // The day the curve begins, unless the next day's name stands where it would.
        const QString day = dayText(FloorDiv(p.startBoatMins, kMinsPerDay));
        const QRectF box = labelBox(metrics, day, QPointF(frame.left(), dayRow),
                                    Qt::AlignLeft | Qt::AlignTop, underFrame);
        if (std::none_of(days.begin(), days.end(),
                         [&](const QRectF& next) { return next.intersects(box); })) {
            painter.drawText(box, Qt::AlignCenter, day);
        }
    }
    painter.setPen(QPen(shownColour(kFrame, ColourRole::Line, night), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(-0.5, -0.5, 0.5, 0.5));
}

void PlanCurveView::drawMarks(QPainter& painter, bool night) const {
    const QRectF& frame = layout_.frame;
    const QFontMetricsF metrics(font());
    const PlanCurvePicture& p = picture_;
    const int last = lastMinute();

    if (p.keelLineMetres && std::isfinite(*p.keelLineMetres)) {
        // Named at its right-hand end with its height: where it lies beyond the scale and is
        // kept at the frame's edge, the scale cannot say it.
        const double y = yOf(*p.keelLineMetres);
        drawKeelLine(painter, y, frame, night);
        const QString text =
            QStringLiteral("keel line %1 m").arg(qt(MetresText(*p.keelLineMetres)));
        const bool below = y - frame.top() < 2 * metrics.height();
        drawLabel(painter,
                  labelBox(metrics, text,
                           QPointF(frame.right() - kGap, below ? y + kGap : y - kGap),
                           Qt::AlignRight | (below ? Qt::AlignTop : Qt::AlignBottom), frame),
                  text, night);
    }

    // The ETA and now, upright across the frame, named above it: now to the left of its line
    // and the ETA to the right, so that the two seldom meet.
    const QRectF overFrame(0, 0, width(), frame.top() - kGap / 2);
    const auto upright = [&](std::optional<int> minute, const QColor& colour, Qt::PenStyle style,
                             const QString& name, Qt::Alignment side) {
        if (!minute || *minute < 0 || *minute > last) {
            return;
        }
        const double at = xOf(*minute);
        painter.setPen(QPen(shownColour(colour, ColourRole::Text, night), kUprightWidth, style));
        painter.drawLine(QPointF(at, frame.top()), QPointF(at, frame.bottom()));
        const QString text = name + QLatin1Char(' ') + boatTime(p.startBoatMins + *minute);
        drawLabel(painter,
                  labelBox(metrics, text, QPointF(at, overFrame.bottom()), side | Qt::AlignBottom,
                           overFrame),
                  text, night);
    };
    upright(p.now, kNow, Qt::DotLine, QStringLiteral("now"), Qt::AlignRight);
    upright(p.eta, kEta, Qt::SolidLine, QStringLiteral("ETA"), Qt::AlignLeft);

    // Each typed tide: a mark on the curve, its label above a high water and below a low.
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PlanCurveTide& tide : p.tides) {
        if (tide.minute < 0 || tide.minute > last) {
            continue;
        }
        const QPointF mark(xOf(tide.minute), yOf(tide.metres));
        painter.setPen(QPen(shownColour(kLabelGround, ColourRole::Background, night), 1.5));
        painter.setBrush(shownColour(kLabelText, ColourRole::Text, night));
        painter.drawEllipse(mark, kMarkRadius, kMarkRadius);
        const double off = kMarkRadius + kGap;
        const QRectF box = tide.high ? labelBox(metrics, tide.label, mark - QPointF(0, off),
                                                Qt::AlignHCenter | Qt::AlignBottom, frame)
                                     : labelBox(metrics, tide.label, mark + QPointF(0, off),
                                                Qt::AlignHCenter | Qt::AlignTop, frame);
        drawLabel(painter, box, tide.label, night);
    }
}
} // namespace ebbrane
