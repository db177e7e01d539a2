#include "ui/widgets/trace_view.h"

#include "core/tide_curve.h"
#include "ui/look/colours.h"
#include "ui/look/twips.h"
#include "ui/widgets/curve_marks.h"
#include "ui/widgets/pixel_wide.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ebbrane {
namespace {

const QColor kTextColour(0xC0, 0xC0, 0xC0);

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
