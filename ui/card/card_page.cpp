#include "ui/card/card_page.h"

#include "core/numbers.h"
#include "core/tide_curve.h"
#include "ui/look/fonts.h"
#include "ui/look/qt_text.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ebbrane {

QFont cardFont(int points, bool bold) {
    QFont font = makeFont({Face::Arial, double(points), bold});
    font.setPixelSize(points);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString method(const TideCurve& curve) {
    const std::string rule = CurveRule(curve);
    return QStringLiteral("Estimated %1 from the tide table's high and low water: an aid, not a "
                          "substitute for the tables and a margin.")
        .arg(rule.empty() ? QStringLiteral("by a cosine rule") : qt(rule));
}

QString metres(double value) {
    return qt(MetresText(value));
}

QString portHeading(const TideState& entries) {
    if (entries.SecPort == SecPortChoice::Yes) {
        return qt(entries.SecPortName) + QStringLiteral(", secondary port of ") +
               qt(entries.SPortName);
    }
    return qt(entries.SPortName) + QStringLiteral(", standard port");
}

QRectF contentRect(const QPageLayout& layout) {
    const QRectF page = layout.fullRectPoints();
    return page.adjusted(kMargin, kMargin, -kMargin, -kMargin)
        .intersected(layout.paintRect(QPageLayout::Point));
}

CurveFrame curveFrame(const QPageLayout& layout) {
    const QRectF content = contentRect(layout);
    const double perTwip = content.width() / kCardCurveTwips;
    const double height =
        std::clamp(content.height() - kAboveCurve - kBelowCurve, kShortestCurve, kTallestCurve);
    const int heightTwips = static_cast<int>(std::lround(height / perTwip));
    return {
        QRectF(content.left(), content.top() + kAboveCurve, content.width(), heightTwips * perTwip),
        heightTwips};
}

PageCanvas::PageCanvas(QPainter& painter, const CurveFrame& frame)
    : painter_(painter), frame_(frame) {
    painter_.setFont(cardFont(7));
}

PageCanvas::~PageCanvas() {
    fillBars();
}

void PageCanvas::DrawLine(double x1, double y1, double x2, double y2, Rgb colour) {
    if (colour == kBarColour && x1 == x2) {
        addBar(x1, std::min(y1, y2));
        return;
    }
    fillBars();
    painter_.setPen(QPen(kInk, kScaleWidth));
    painter_.drawLine(frame_.at(x1, y1), frame_.at(x2, y2));
}

void PageCanvas::PrintAt(double x, double y, std::string_view text) {
    fillBars();
    painter_.setPen(kInk);
    painter_.drawText(QRectF(frame_.at(x, y), QSizeF(100, 20)), Qt::AlignLeft | Qt::AlignTop,
                      QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void PageCanvas::addBar(double x, double top) {
    constexpr double half = kBarStep / 2.0;
    if (!bars_.isEmpty() && bars_.back().x() != x - half) {
        fillBars(); // a bar missing: the area does not bridge it
    }
    if (bars_.isEmpty()) {
        bars_ << QPointF(x - half, frame_.heightTwips);
    } else {
        bars_.pop_back();
    }
    bars_ << QPointF(x - half, top) << QPointF(x + half, top)
          << QPointF(x + half, frame_.heightTwips);
}

void PageCanvas::fillBars() {
    if (bars_.isEmpty()) {
        return;
    }
    QPolygonF area;
    area.reserve(bars_.size());
    for (const QPointF& point : bars_) {
        area << frame_.at(point.x(), point.y());
    }
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(kFill);
    painter_.drawPolygon(area);
    painter_.setBrush(Qt::NoBrush);
    bars_.clear();
}

void Writer::line(const QString& text, const QFont& font, double indent) {
    painter_.setFont(font);
    painter_.setPen(kInk);
    const QRectF room(content_.left() + indent, y_, content_.width() - indent, 1000);
    QRectF used;
    painter_.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, &used);
    y_ += std::max({used.height(), QFontMetricsF(font).height(), kLine});
}

void Writer::cells(const std::vector<std::pair<double, QString>>& texts, const QFont& font) {
    painter_.setFont(font);
    painter_.setPen(kInk);
    for (const auto& [edge, text] : texts) {
        const bool right = edge < 0;
        const double x = content_.left() + std::fabs(edge);
        const QRectF room = right ? QRectF(x - 200, y_, 200, 50) : QRectF(x, y_, 200, 50);
        painter_.drawText(room, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, text);
    }
    y_ += std::max(QFontMetricsF(font).height(), kLine);
}

void Writer::rule() {
    painter_.setPen(QPen(kInk, kScaleWidth));
    painter_.drawLine(QPointF(content_.left(), y_), QPointF(content_.right(), y_));
    y_ += 4;
}

} // namespace ebbrane
