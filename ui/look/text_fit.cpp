#include "ui/look/text_fit.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QStringList>
#include <QTextLayout>
#include <QToolTip>
#include <QVariant>

#include <cmath>
#include <limits>
#include <optional>

namespace ebbrane {
namespace {

// A text runs a little wider in the stand-in faces than in the faces the windows were drawn
// for; it is set a little smaller rather than cut, but never much smaller, and never below
// what can be read at a glance.
constexpr double kSmallestFit = 0.6;
constexpr double kSmallestReadable = 8.0;

// Some seventy characters a line read comfortably at a glance; a tooltip much wider has the eye
// hunt for the start of its next line.
constexpr int kTooltipMeasure = 70;

// What a fit depends on, and what it came to: the size chosen, and the pixels the label had to
// grow by when even the smallest readable size would not fit.
struct FitKey {
    QString pattern;
    QFont font; // as the label had it, for the search starts from there
    double points;
    QSizeF room;
    bool wrap;
    int alignment;
    bool operator==(const FitKey&) const = default;
};

size_t qHash(const FitKey& key, size_t seed = 0) noexcept {
    return qHashMulti(seed, key.pattern, key.font, key.points, key.room.width(), key.room.height(),
                      key.wrap, key.alignment);
}

struct Fit {
    double points;
    std::optional<int> more;
};

struct FitCache {
    QHash<FitKey, Fit> fitted;
    QHash<QFont, bool> tabularDigits;
};

// Kept no longer than the application: a font outlives its engines badly.
std::unique_ptr<FitCache> theFitCache;

FitCache& fitCache() {
    if (!theFitCache) {
        theFitCache = std::make_unique<FitCache>();
        qAddPostRoutine([] { theFitCache.reset(); });
    }
    return *theFitCache;
}

// Whether every digit of the face has one width, and none kerns with a digit or the marks that
// stand between numbers, but for "11": then a text measures as it does with its other digits
// read as '0'. Liberation Sans and Arial are such faces.
bool tabularDigits(const QFont& font) {
    QHash<QFont, bool>& known = fitCache().tabularDigits;
    if (const auto found = known.constFind(font); found != known.cend()) {
        return *found;
    }
    const QFontMetricsF metrics(font);
    const auto width = [&](QChar a, QChar b) {
        const QChar pair[] = {a, b};
        return metrics.horizontalAdvance(QString(pair, 2));
    };
    const QString marks = QStringLiteral(" :./-,+%") + QChar(0x2212);
    bool alike = true;
    for (char16_t digit = u'0'; digit <= u'9' && alike; ++digit) {
        const QChar d(digit);
        alike =
            metrics.horizontalAdvance(QString(d)) == metrics.horizontalAdvance(QStringLiteral("0"));
        for (char16_t other = u'0'; other <= u'9' && alike; ++other) {
            alike = (digit == u'1' && other == u'1') || width(d, QChar(other)) == width(u'0', u'0');
        }
        for (const QChar mark : marks) {
            alike =
                alike && width(d, mark) == width(u'0', mark) && width(mark, d) == width(mark, u'0');
        }
    }
    return known[font] = alike;
}

// The clock and the countdown are fitted again every second, with texts that differ only in
// their digits: with tabular digits one measuring serves them all. A '1' stays itself, as
// "11" kerns.
QString fitPattern(const QString& text, const QFont& font) {
    QString pattern = text;
    bool digits = false;
    for (QChar& c : pattern) {
        if (c >= u'0' && c <= u'9' && c != u'1') {
            c = u'0';
            digits = true;
        }
    }
    return digits && !tabularDigits(font) ? text : pattern;
}

Fit fitFor(const QLabel* label, QFont font, double points, const QRectF& room) {
    const auto fits = [&] {
        const QFontMetricsF metrics(font);
        if (!label->wordWrap()) {
            return std::ceil(metrics.horizontalAdvance(label->text())) <= room.width();
        }
        const QRectF needed = metrics.boundingRect(
            QRectF(0, 0, room.width(), 1e6), Qt::TextWordWrap | label->alignment(), label->text());
        return needed.height() <= room.height();
    };
    // Hinted faces do not grow in step with their size, and lines break differently at each
    // size: step a twentieth at a time until the text fits. A text changes little from one
    // tick to the next, so the search starts from the size it has.
    const double smallest = std::min(points, std::max(kSmallestReadable, points * kSmallestFit));
    double scale = std::clamp(std::round(font.pointSizeF() / points * 20) / 20, 0.0, 1.0);
    const auto sizeTo = [&](double to) {
        scale = to;
        font.setPointSizeF(points * scale);
    };
    sizeTo(scale);
    if (fits()) {
        while (scale < 1 - 1e-9) {
            const double smaller = scale;
            sizeTo(std::min(1.0, scale + 0.05));
            if (!fits()) {
                sizeTo(smaller);
                break;
            }
        }
    }
    while (!fits() && points * (scale - 0.05) >= smallest - 1e-9) {
        sizeTo(scale - 0.05);
    }
    if (!fits() && points > smallest) {
        font.setPointSizeF(smallest);
    }
    if (label->wordWrap() || fits()) {
        return {font.pointSizeF(), std::nullopt};
    }
    // Smaller would be unreadable: the label takes the few pixels more it needs.
    return {font.pointSizeF(),
            static_cast<int>(
                std::ceil(QFontMetricsF(font).horizontalAdvance(label->text()) - room.width()))};
}

} // namespace

void fitText(QLabel* label) {
    const QVariant given = label->property("givenPoints");
    const QFont font = label->font();
    const double points = given.isValid() ? given.toDouble() : font.pointSizeF();
    if (!given.isValid()) {
        label->setProperty("givenPoints", points);
    }

    // Only the part of the label inside its window can show anything.
    QRectF room = label->contentsRect();
    if (const QWidget* parent = label->parentWidget()) {
        room.setWidth(std::min(room.width(), parent->width() - label->x() - room.x()));
    }
    QHash<FitKey, Fit>& fitted = fitCache().fitted;
    FitKey key{fitPattern(label->text(), font), font, points, room.size(), label->wordWrap(),
               int(label->alignment())};
    auto found = fitted.constFind(key);
    if (found == fitted.cend()) {
        if (fitted.size() >= 4096) {
            fitted.clear(); // a long watch meets only so many patterns; anything else is rare
        }
        found = fitted.insert(std::move(key), fitFor(label, font, points, room));
    }
    QFont sized = font;
    sized.setPointSizeF(found->points);
    if (sized != font) {
        label->setFont(sized);
    }
    if (const std::optional<int> more = found->more) {
        QRect place = label->geometry();
        if (label->alignment() & Qt::AlignRight) {
            place.setLeft(place.left() - *more);
        } else if (label->alignment() & Qt::AlignHCenter) {
            place.adjust(-*more / 2, 0, *more - *more / 2, 0);
        } else {
            place.setRight(place.right() + *more);
        }
        label->setGeometry(place);
    }
}

QString tooltipLines(const QString& text) {
    const QFont font = QToolTip::font();
    const qreal measure = QFontMetricsF(font).averageCharWidth() * kTooltipMeasure;
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        const qsizetype before = lines.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(measure);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (lines.size() == before) {
            lines << QString(); // an empty line stays one
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace ebbrane
