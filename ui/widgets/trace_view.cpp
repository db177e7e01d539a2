#include "ui/widgets/trace_view.h"

#include "core/tide_curve.h"
#include "ui/look/colours.h"
#include "ui/look/twips.h"
#include "ui/widgets/curve_marks.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ebbrane {
namespace {

const QColor kTextColour(0xC0, 0xC0, 0xC0);

// The curve is all upright bars and level lines, six hundred of them a drawing: each is
// written straight into the image's rows, a pixel wide at any pixel ratio, quicker than
// any path through a painter. The bars stand side by side from one foot, two or three to a
// pixel's column: they are gathered, each column's highest kept, and each column written once
// before anything else is drawn over them (flush). On the image as it was filled, the first
// bars are written a row at a time instead: each row the one above with the columns that begin
// there added.
class PixelWide {
  public:
    // `image` as it stands is all of one colour.
    explicit PixelWide(QImage& image)
        : bits_(image.bits()), stride_(image.bytesPerLine() / qsizetype(sizeof(QRgb))),
          ratio_(image.devicePixelRatio()), width_(image.width()), height_(image.height()),
          tops_(static_cast<std::size_t>(std::max(0, width_)), kNoTop) {}

    void fill(const QRectF& line, QRgb colour) {
        if (!std::isfinite(line.left()) || !std::isfinite(line.right()) ||
            !std::isfinite(line.top()) || !std::isfinite(line.bottom())) {
            return;
        }
        const QRectF wide = line.adjusted(-0.5, -0.5, 0.5, 0.5);
        const int left = edge(wide.left(), width_);
        const int right = edge(wide.right(), width_);
        const int top = edge(wide.top(), height_);
        const int bottom = edge(wide.bottom(), height_);
        if (left >= right || top >= bottom) {
            return; // off the image, as most of the last two hours are
        }
        // Columns of one colour down to one foot make one shape whatever order they come in.
        if (gathered_ && (colour != colour_ || bottom != bottom_)) {
            flush();
        }
        gathered_ = true;
        colour_ = colour;
        bottom_ = bottom;
        from_ = std::min(from_, left);
        to_ = std::max(to_, right);
        for (int column = left; column < right; ++column) {
            int& highest = tops_[static_cast<std::size_t>(column)];
            highest = std::min(highest, top);
        }
    }

    // Writes what was gathered: before anything is drawn over it, and at the end. Nothing
    // drawn since is known to stand on the image's one colour.
    void flush() {
        const bool onFill = filled_;
        filled_ = false;
        if (!gathered_) {
            return;
        }
        if (onFill) {
            writeRows();
            return;
        }
        for (int column = from_; column < to_; ++column) {
            int& top = tops_[static_cast<std::size_t>(column)];
            if (top == kNoTop) {
                continue;
            }
            QRgb* row = reinterpret_cast<QRgb*>(bits_) + top * stride_ + column;
            QRgb* const end = reinterpret_cast<QRgb*>(bits_) + bottom_ * stride_ + column;
            for (; row != end; row += stride_) {
                *row = colour_;
            }
            top = kNoTop;
        }
        gathered_ = false;
        from_ = std::numeric_limits<int>::max();
        to_ = 0;
    }

  private:
    static constexpr int kNoTop = std::numeric_limits<int>::max();

    // The gathered columns over the image's one colour, from their highest row down.
    void writeRows() {
        std::vector<int> startingAt; // the gathered columns by the row each begins at
        std::vector<int> firstOfRow(static_cast<std::size_t>(bottom_) + 1, 0);
        int highest = bottom_;
        for (int column = from_; column < to_; ++column) {
            if (const int top = tops_[static_cast<std::size_t>(column)]; top != kNoTop) {
                ++firstOfRow[static_cast<std::size_t>(top) + 1];
                highest = std::min(highest, top);
            }
        }
        for (std::size_t row = 1; row < firstOfRow.size(); ++row) {
            firstOfRow[row] += firstOfRow[row - 1];
        }
        startingAt.resize(static_cast<std::size_t>(firstOfRow.back()));
        std::vector<int> next(firstOfRow.begin(), firstOfRow.end() - 1);
        for (int column = from_; column < to_; ++column) {
            int& top = tops_[static_cast<std::size_t>(column)];
            if (top != kNoTop) {
                startingAt[static_cast<std::size_t>(next[static_cast<std::size_t>(top)]++)] =
                    column;
                top = kNoTop;
            }
        }
        const auto span = static_cast<std::size_t>(to_ - from_) * sizeof(QRgb);
        for (int y = highest; y < bottom_; ++y) {
            QRgb* const row = reinterpret_cast<QRgb*>(bits_) + y * stride_;
            if (y > highest) {
                std::memcpy(row + from_, row - stride_ + from_, span);
            }
            for (int k = firstOfRow[static_cast<std::size_t>(y)];
                 k < firstOfRow[static_cast<std::size_t>(y) + 1]; ++k) {
                row[startingAt[static_cast<std::size_t>(k)]] = colour_;
            }
        }
        gathered_ = false;
        from_ = std::numeric_limits<int>::max();
        to_ = 0;
    }

    // The pixel's edge nearest a logical coordinate, within the image: std::round, half away
    // from nought, without a call to the library for each of the four edges of each bar.
    int edge(double logical, int limit) const {
        const double pixels = logical * ratio_;
        if (!(pixels > 0)) {
            return 0;
        }
        if (pixels >= limit) {
            return limit;
        }
        const int whole = static_cast<int>(pixels);
        return whole + static_cast<int>(pixels - whole >= 0.5);
    }

    uchar* bits_;
    qsizetype stride_;
    qreal ratio_;
    int width_;
    int height_;
    std::vector<int> tops_; // the highest row gathered in each column
    bool filled_ = true;    // nothing written since the image was filled
    bool gathered_ = false;
    QRgb colour_ = 0;
    int bottom_ = 0;
    int from_ = std::numeric_limits<int>::max();
    int to_ = 0;
};

// QRectF(from, to).normalized(), as Qt works it out, without a call into the library for
// each bar.
QRectF normalized(QPointF from, QPointF to) {
    double x = from.x();
    double y = from.y();
    double w = to.x() - x;
    double h = to.y() - y;
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    return {x, y, w, h};
}

} // namespace

// What the calculations draw on: the view's size in twips, and a record of each stroke.
class TraceView::Canvas : public TraceCanvas {
  public:
    explicit Canvas(TraceView* view) : view_(view) {}

    int height() const override { return qRound(view_->height() * kTwipsPerPixel); }
    int width() const override { return qRound(view_->width() * kTwipsPerPixel); }
    int left() const override { return qRound(view_->x() * kTwipsPerPixel); }
    void Clear() override {
        view_->drawing_.clear();
        view_->drawn_ = true;
    }
    void DrawLine(double x1, double y1, double x2, double y2, Rgb colour) override {
        view_->drawing_.push_back({x1, y1, x2, y2, colour, {}});
    }
    void PrintAt(double x, double y, std::string_view text) override {
        view_->drawing_.push_back({x, y, x, y, 0, std::string(text)});
    }

  private:
    TraceView* view_;
};

// The curve's labels, a few hours and metres, laid out and shaped once in the painter's font
// and drawn as drawText draws a line of plain text from its top-left corner: each new picture
// moves them, and at night each is drawn five times.
class TraceView::Labels {
  public:
    // The text with its top-left corner at `at`, in the painter's font and pen.
    void draw(QPainter& painter, const QString& text, QPointF at) {
        if (!plain(text)) {
            painter.drawText(QRectF(at, QSizeF(10000, 10000)), Qt::AlignLeft | Qt::AlignTop, text);
            return;
        }
        line(painter, text).draw(&painter, at);
    }

  private:
    // A word drawText lays out as it stands, on one line: nothing it reads as a break, a tab,
    // a mnemonic's mark or a space.
    static bool plain(const QString& text) {
        return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.isSpace() || c == u'&' || c.category() == QChar::Other_Control ||
                   c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == u'\x9c';
        });
    }

    // The text laid out as drawText lays out one line at a rectangle's top left.
    QTextLine line(const QPainter& painter, const QString& text) {
        const QFont& font = painter.font();
        const int dpi = painter.device()->logicalDpiY();
        if (font != font_ || dpi != dpi_ || painter.layoutDirection() != direction_ ||
            laidOut_.size() >= 256) {
            laidOut_.clear();
            font_ = font;
            dpi_ = dpi;
            direction_ = painter.layoutDirection();
        }
        std::unique_ptr<QTextLayout>& layout = laidOut_[text];
        if (!layout) {
            layout = std::make_unique<QTextLayout>(text, font);
            layout->setCacheEnabled(true);
            QTextOption option;
            option.setTextDirection(direction_);
            option.setAlignment(Qt::AlignLeft);
            layout->setTextOption(option);
            layout->beginLayout();
            QTextLine first = layout->createLine();
            first.setLineWidth(std::numeric_limits<int>::max());
            first.setPosition(QPointF(0, 0));
            layout->endLayout();
        }
        return layout->lineAt(0);
    }

    QFont font_;
    int dpi_ = 0;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    std::unordered_map<QString, std::unique_ptr<QTextLayout>> laidOut_;
};

TraceView::TraceView(QWidget* parent)
    : QWidget(parent), canvas_(std::make_unique<Canvas>(this)), labels_(std::make_unique<Labels>()),
      reader_(this, [this](int minute) {
          return QPoint(qRound(CurveBarX(minute) / kTwipsPerPixel), height() / 2);
      }) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    render();
}

TraceView::~TraceView() = default;

TraceCanvas& TraceView::canvas() {
    return *canvas_;
}

void TraceView::showDrawing() {
    if (!drawn_) {
        return;
    }
    drawn_ = false;
    if (drawing_ != shown_) {
        std::swap(drawing_, shown_);
        render();
    }
}

void TraceView::render() {
    const qreal ratio = devicePixelRatioF();
    const QSize size = this->size() * ratio;
    if (image_.size() != size || image_.devicePixelRatio() != ratio) {
        image_ = QImage(size, QImage::Format_RGB32);
        image_.setDevicePixelRatio(ratio);
    }
    const bool night = isNight(palette());
    image_.fill(shownColour(kCurveSky, ColourRole::Background, night));
    PixelWide pixels(image_);
    QPainter painter(&image_);
    painter.setFont(font());
    // The bars are all of one colour, the scale of another: each is worked out once.
    struct Shown {
        Rgb drawn;
        QColor colour;
        QRgb pixel;
    };
    std::optional<Shown> lastColour;
    for (const Stroke& stroke : shown_) {
        const QPointF from = QPointF(stroke.x1, stroke.y1) / kTwipsPerPixel;
        if (!stroke.text.empty()) {
            pixels.flush();
            const QString text = QString::fromStdString(stroke.text);
            const auto print = [&](QPointF at) { labels_->draw(painter, text, at); };
            if (night) {
                // Red on the dark red bars reads poorly: at night a label stands in black.
                painter.setPen(Qt::black);
                for (const QPointF by :
                     {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
                    print(from + by);
                }
            }
            painter.setPen(shownColour(kTextColour, ColourRole::Text, night));
            print(from);
            continue;
        }
        const QPointF to = QPointF(stroke.x2, stroke.y2) / kTwipsPerPixel;
        // At night the bars stay dark and the scale stands out over them.
        if (!lastColour || lastColour->drawn != stroke.colour) {
            const QColor shown = shownColour(
                QColor::fromRgb(stroke.colour),
                stroke.colour == kBarColour ? ColourRole::Line : ColourRole::Text, night);
            lastColour.emplace(Shown{stroke.colour, shown, shown.rgb()});
        }
        const QColor& colour = lastColour->colour;
        if (from.x() == to.x() || from.y() == to.y()) {
            pixels.fill(normalized(from, to), lastColour->pixel);
        } else {
            pixels.flush();
            painter.setPen(QPen(colour, 1.0));
            painter.drawLine(from, to);
        }
    }
    pixels.flush();
    painter.end();
    update();
    if (reader_.cursor()) {
        reader_.showReadout(false); // the same minute of a new curve reads differently
    }
}

void TraceView::setReadout(std::function<QString(int)> readout) {
    reader_.setReadout(std::move(readout));
}

void TraceView::setKeelLine(std::optional<double> yTwips) {
    if (keelLine_ != yTwips) {
        keelLine_ = yTwips;
        if (keelLineShown_) {
            update();
        }
    }
}

void TraceView::setKeelLineShown(bool shown) {
    if (keelLineShown_ != shown) {
        keelLineShown_ = shown;
        update();
        emit keelLineShownChanged(shown);
    }
}

void TraceView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* keelLine = menu.addAction(QStringLiteral("Show the keel line"));
    keelLine->setCheckable(true);
    keelLine->setChecked(keelLineShown_);
    connect(keelLine, &QAction::toggled, this, &TraceView::setKeelLineShown);
    menu.exec(event->globalPos());
}

void TraceView::keyPressEvent(QKeyEvent* event) {
    // About the first eight of the ten hours fit the drawing: the cursor stays where it is seen.
    const int last = std::clamp(canvas_->width() / kBarStep - 1, 0, kCurveMinutes);
    if (!reader_.readKey(*event, last)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TraceView::moveCursorBy(int minutes) {
    if (const std::optional<int> cursor = reader_.cursor()) {
        reader_.placeCursor(std::max(0, *cursor + minutes));
    }
}

bool TraceView::event(QEvent* event) {
    // On a screen of another pixel ratio the kept image would be blurred or blank; in a
    // palette of another time of day, in the wrong colours; in another font, in the old one.
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::FontChange) {
        render();
    }
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (!reader_.showPointed(*help, CurveMinuteAt((help->pos().x() + 0.5) * kTwipsPerPixel))) {
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void TraceView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const qreal ratio = image_.devicePixelRatio();
    painter.drawImage(
        event->rect(), image_,
        QRectF(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio));
    // Over the kept curve, never in it: the keel line and the readout's cursor.
    const bool night = isNight(palette());
    const QRectF whole(rect());
    if (keelLineShown_ && keelLine_ && std::isfinite(*keelLine_)) {
        drawKeelLine(painter, *keelLine_ / kTwipsPerPixel, whole, night);
    }
    if (const std::optional<int> cursor = reader_.cursor()) {
        drawCurveCursor(painter, CurveBarX(*cursor) / kTwipsPerPixel, whole, night);
    }
}

void TraceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    render();
}

} // namespace ebbrane
