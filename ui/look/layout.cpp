#include "ui/look/layout.h"

#include "ui/look/colours.h"
#include "ui/widgets/picture_button.h"
#include "ui/widgets/trace_view.h"
#include "ui/look/twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QVariant>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace ebbrane {
namespace {

// A text runs a little wider in the stand-in faces than in the faces the windows were drawn
// for; it is set a little smaller rather than cut, but never much smaller, and never below
// what can be read at a glance.
constexpr double kSmallestFit = 0.6;
constexpr double kSmallestReadable = 8.0;

// A single-line border in the window-frame colour, whatever the colour of the text.
class BorderedLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        // Four strips a pixel wide: filled, not stroked, as the clock's border is painted
        // again each second.
        QPainter painter(this);
        const QColor edge = shownColour(Qt::black, ColourRole::Line, isNight(palette()));
        const int w = width();
        const int h = height();
        painter.fillRect(0, 0, w, 1, edge);
        painter.fillRect(0, h - 1, w, 1, edge);
        painter.fillRect(0, 1, 1, h - 2, edge);
        painter.fillRect(w - 1, 1, 1, h - 2, edge);
    }
};

// A drawn line, as the windows' separators are.
class LineWidget : public QWidget {
  public:
    LineWidget(QColor colour, int width, Qt::PenStyle style, QWidget* parent)
        : QWidget(parent), pen_(colour, width, style, Qt::FlatCap) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QPen pen = pen_;
        pen.setColor(shownColour(pen.color(), ColourRole::Line, isNight(palette())));
        painter.setPen(pen);
        const QRectF area = rect();
        if (area.width() >= area.height()) {
            painter.drawLine(QPointF(0, area.center().y()),
                             QPointF(area.right() + 1, area.center().y()));
        } else {
            painter.drawLine(QPointF(area.center().x(), 0),
                             QPointF(area.center().x(), area.bottom() + 1));
        }
    }

  private:
    QPen pen_;
};

QWidget* makeWidget(const ControlRow& row, QWidget* parent) {
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case Kind::Label: {
        auto* label = row.border ? new BorderedLabel(text, parent) : new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setIndent(0); // a bordered label would otherwise push its text in from the frame
        label->setAlignment(row.align);
        if (row.border) {
            label->setContentsMargins(1, 1, 1, 1);
        }
        return label;
    }
    case Kind::TextBox: {
        auto* box = new QLineEdit(text, parent);
        // Any text of any length: a box that cut what was typed would change its meaning.
        box->setMaxLength(std::numeric_limits<int>::max());
        box->setAlignment((row.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        return box;
    }
    case Kind::Option:
        return new QRadioButton(text, parent);
    case Kind::Picture: {
        auto* button = new PictureButton(QString::fromUtf8(row.picture), parent);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    }
    case Kind::Image:
        return new Picture(QString::fromUtf8(row.picture), parent);
    case Kind::Frame:
        return new QGroupBox(text, parent);
    case Kind::Line:
        return new LineWidget(row.fg == kNoColour ? QColor(Qt::black) : rgb(row.fg), row.lineWidth,
                              row.lineStyle, parent);
    case Kind::Canvas:
        return new TraceView(parent);
    }
    return nullptr;
}

// The colours a row gives its control, and nothing else of its own: every role the row leaves
// is its surroundings'. Asked for by day alone, when the system's window colour is the day's.
QPalette rowPalette(const QWidget* widget, Kind kind, Rgb fg, Rgb bg) {
    QPalette palette;
    const bool textBox = kind == Kind::TextBox;
    if (fg != kNoColour && kind != Kind::Line) {
        palette.setColor(textBox ? QPalette::Text : QPalette::WindowText, rgb(fg));
        palette.setColor(QPalette::ButtonText, rgb(fg));
    }
    if (bg != kNoColour) {
        const QColor colour = bg == kWindowColour ? QPalette().color(QPalette::Window) : rgb(bg);
        // Each kind fills with its own role: a box its base, a button its button colour.
        palette.setColor(widget->backgroundRole(), colour);
        palette.setColor(QPalette::Window, colour);
    }
    return palette;
}

// A box fills itself; anything else a row gives a background fills with it.
bool filledByRow(Kind kind, Rgb bg) {
    return bg != kNoColour && kind != Kind::TextBox;
}

// The colours of a window built from a table, by day and at night. By day each control stands
// in its row's colours and the window in those it was given before its table was built; at
// night they all give way to the application's night palette, which every widget without
// colours of its own has taken already. No control's palette is kept for the morning: the
// rows are the day's colours. The window turns as the application's palette turns, and its
// controls are built in the colours of the time.
class TableColours : public QObject {
  public:
    explicit TableColours(QWidget* owner)
        : QObject(owner), owner_(owner), ownerColours_(owner->palette()),
          night_(isNight(QApplication::palette(owner))) {
        owner->installEventFilter(this);
        showOwner();
    }

    void add(QWidget* widget, const ControlRow& row) {
        if (row.kind != Kind::Label && row.kind != Kind::TextBox && row.kind != Kind::Option &&
            row.kind != Kind::Frame) {
            return; // a picture, a line or the curve: drawn from the palette it takes
        }
        widget->setAutoFillBackground(filledByRow(row.kind, row.bg));
        controls_.push_back({widget, row.kind, row.fg, row.bg});
        show(controls_.back());
    }

    void markAsAlarm(QWidget* widget) {
        for (const Control& control : controls_) {
            if (control.widget == widget) {
                alarm_ = widget;
                show(control);
            }
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange ||
            event->type() == QEvent::PaletteChange) {
            const bool night = isNight(QApplication::palette(owner_));
            if (night != night_) {
                night_ = night;
                showOwner();
                for (const Control& control : controls_) {
                    show(control);
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    struct Control {
        QWidget* widget; // the table's controls live as long as its window
        Kind kind;
        Rgb fg;
        Rgb bg;
    };

    void showOwner() const { owner_->setPalette(night_ ? QPalette() : ownerColours_); }

    void show(const Control& control) const {
        QWidget* widget = control.widget;
        if (widget == alarm_) {
            widget->setPalette(night_ ? nightAlarmPalette()
                                      : rowPalette(widget, control.kind, control.fg, control.bg));
            widget->setAutoFillBackground(night_ || filledByRow(control.kind, control.bg));
            // The one thing brighter than the text red.
            showNightLook(widget, false);
            return;
        }
        widget->setPalette(night_ ? QPalette()
                                  : rowPalette(widget, control.kind, control.fg, control.bg));
        showNightLook(widget, night_);
    }

    QWidget* owner_;
    QPalette ownerColours_; // as the window was given them before its table was built
    bool night_;
    std::vector<Control> controls_;
    QWidget* alarm_ = nullptr;
};

QRect placeOf(const ControlRow& row) {
    if (row.kind != Kind::Line) {
        return twipsRect(row.left, row.top, row.width, row.height);
    }
    // A line gets a strip as wide as its pen, centred on it.
    const int pen = std::max(row.lineWidth, 1);
    const QPoint from(twipsToPixels(row.left), twipsToPixels(row.top));
    const QPoint to(twipsToPixels(row.left + row.width), twipsToPixels(row.top + row.height));
    if (row.height == 0) {
        return {from.x(), from.y() - pen / 2, to.x() - from.x(), pen};
    }
    return {from.x() - pen / 2, from.y(), pen, to.y() - from.y()};
}

} // namespace

namespace {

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
    label->setProperty("givenPoints", points);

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

QColor rgb(Rgb colour) {
    return QColor::fromRgb(static_cast<QRgb>(colour));
}

namespace detail {
void wrongKind(const QWidget* widget, const char* kind) {
    qFatal("The window's %s is not a %s", qPrintable(widget->objectName()), kind);
}
} // namespace detail

void buildRows(QWidget* owner, std::span<const ControlRow> rows, void* controls,
               const std::type_info& kind) {
    auto* colours = new TableColours(owner);
    std::vector<std::pair<std::string_view, QWidget*>> frames;
    const auto frameNamed = [&frames](std::string_view name) {
        for (const auto& [built, widget] : frames) {
            if (built == name) {
                return widget;
            }
        }
        qFatal("The window has no frame named %.*s before it is used", int(name.size()),
               name.data());
    };
    for (const ControlRow& row : rows) {
        QWidget* parent = row.parent != nullptr ? frameNamed(row.parent) : owner;
        QWidget* widget = makeWidget(row, parent);
        widget->setObjectName(QString::fromUtf8(row.name));
        widget->setGeometry(placeOf(row));
        widget->setFont(makeFont(row.font));
        colours->add(widget, row);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // Text breaks into lines only where the row left room for more than one; a
            // one-line label keeps its words together even where the face runs wide.
            label->setWordWrap(label->height() >= 2 * label->fontMetrics().lineSpacing());
            fitText(label);
        }
        if (row.kind == Kind::Frame) {
            frames.emplace_back(row.name, widget);
        }
        if (row.binding.fill != nullptr) {
            if (*row.binding.controls != kind) {
                qFatal("The control %s belongs to another window", row.name);
            }
            row.binding.fill(controls, widget);
        }
    }
}

void markAsAlarm(QWidget* control) {
    for (QObject* child : control->window()->children()) {
        if (auto* colours = dynamic_cast<TableColours*>(child)) {
            colours->markAsAlarm(control);
        }
    }
}

} // namespace ebbrane
