#include "ui/builder/control_rows.h"

#include "ui/builder/row_colours.h"
#include "ui/look/colours.h"
#include "ui/look/text_fit.h"
#include "ui/look/twips.h"
#include "ui/widgets/picture_button.h"
#include "ui/widgets/trace_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <string_view>
#include <utility>
#include <vector>

namespace ebbrane {
namespace {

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

// A framed group stands in its background right up to its frame. A style may shade the
// inside of the frame it draws (Fusion lays a tinted picture over it, and white comes out
// #FCFCFC): a group that fills its background has it filled again inside the frame.
class FramedGroup : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QGroupBox::paintEvent(event);
        if (!autoFillBackground()) {
            return;
        }
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        QPainter(this).fillRect(style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                        QStyle::SC_GroupBoxContents, this),
                                palette().color(backgroundRole()));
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
    case ControlKind::Label: {
        auto* label = row.border ? new BorderedLabel(text, parent) : new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setIndent(0); // a bordered label would otherwise push its text in from the frame
        label->setAlignment(row.align);
        if (row.border) {
            label->setContentsMargins(1, 1, 1, 1);
        }
        return label;
    }
    case ControlKind::TextBox: {
        auto* box = new QLineEdit(text, parent);
        // Any text of any length: a box that cut what was typed would change its meaning.
        box->setMaxLength(std::numeric_limits<int>::max());
        box->setAlignment((row.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        return box;
    }
    case ControlKind::Option:
        return new QRadioButton(text, parent);
    case ControlKind::Picture: {
        auto* button = new PictureButton(QString::fromUtf8(row.picture), parent);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    }
    case ControlKind::Image:
        return new Picture(QString::fromUtf8(row.picture), parent);
    case ControlKind::Frame:
        return new FramedGroup(text, parent);
    case ControlKind::Line:
        return new LineWidget(row.fg == kNoColour ? QColor(Qt::black) : rgb(row.fg), row.lineWidth,
                              row.lineStyle, parent);
    case ControlKind::Canvas:
        return new TraceView(parent);
    }
    return nullptr;
}

QRect placeOf(const ControlRow& row) {
    if (row.kind != ControlKind::Line) {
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

namespace detail {
void wrongKind(const QWidget* widget, const char* kind) {
    qFatal("The window's %s is not a %s", qPrintable(widget->objectName()), kind);
}
} // namespace detail

void buildRows(QWidget* owner, std::span<const ControlRow> rows, void* controls,
               const std::type_info& kind) {
    TableColours* colours = tableColours(owner);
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
        addRowColours(colours, widget, row);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // Text breaks into lines only where the row left room for more than one; a
            // one-line label keeps its words together even where the face runs wide.
            label->setWordWrap(label->height() >= 2 * label->fontMetrics().lineSpacing());
            fitText(label);
        }
        if (row.kind == ControlKind::Frame) {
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

} // namespace ebbrane
