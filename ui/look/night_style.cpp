// The application's style as it is drawn at night: what the night palette alone does not turn
// to red.
#include "ui/look/night_style.h"

#include "ui/look/colours.h"
#include "ui/look/night_colours.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>

namespace ebbrane {
namespace {

// The letters of a face this few pixels high never cover a whole pixel: smoothed, even their
// cores fall short of the text red, and the text of its 4.5 : 1.
constexpr int kFullCoveragePixels = 10;

// Letters too small to reach their red, brightened until the brightest of their pixels is the
// text red, each softened edge in proportion: they keep their shapes, weight and places.
QPixmap brightenedLetters(const QPainter& painter, QSize size, int flags, QColor colour,
                          const QString& text) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QFont font = painter.font();
    const QString key = QStringLiteral("night letters %1 %2 %3 %4 %5 %6")
                            .arg(font.key(), QString::number(flags), QString::number(size.width()),
                                 QString::number(size.height()), QString::number(colour.rgba()),
                                 QString::number(ratio)) +
                        text;
    QPixmap kept;
    if (QPixmapCache::find(key, &kept)) {
        return kept;
    }
    QImage letters(size * ratio, QImage::Format_ARGB32_Premultiplied);
    letters.setDevicePixelRatio(ratio);
    letters.fill(Qt::transparent);
    QPainter drawing(&letters);
    drawing.setFont(QFont(font, painter.device()));
    drawing.setPen(colour);
    drawing.drawText(QRect(QPoint(), size), flags, text);
    drawing.end();
    int brightest = 0;
    for (int y = 0; y < letters.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(letters.constScanLine(y));
        for (int x = 0; x < letters.width(); ++x) {
            brightest = std::max(brightest, qRed(line[x]));
        }
    }
    const int more = kNightText.red();
    for (int y = 0; brightest > 0 && y < letters.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(letters.scanLine(y));
        for (int x = 0; x < letters.width(); ++x) {
            const int alpha = std::min(255, qAlpha(line[x]) * more / brightest);
            const int red = std::min({more, alpha, qRed(line[x]) * more / brightest});
            line[x] = qRgba(red, 0, 0, alpha);
        }
    }
    kept = QPixmap::fromImage(letters);
    QPixmapCache::insert(key, kept);
    return kept;
}

// The application's style, whichever the desktop gives, as it is drawn at night. The night
// palette turns nearly all it draws to red, and this takes care of the rest: the frames,
// panels and indicators a style draws in greys of its own (a group's frame is a grey picture,
// a button's edge has a white line inside it) keep only their red; a box's caret, the inverse
// of what lies under it and so white on black, is drawn in the text red; and letters too
// small to reach the text red are brightened. By day it draws exactly as the style it holds.
class NightStyle : public QProxyStyle {
  public:
    explicit NightStyle(QStyle* style) : QProxyStyle(style) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // Red and the alpha are kept bit for bit, and green and blue are cleared: a grey
        // becomes the red of its lightness, and what is red already stays as it is. Where
        // the painter has no such mode, a printer's, the style's own drawing stands.
        if (isNight(option->palette) &&
            painter->paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
            painter->save();
            painter->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            painter->fillRect(option->rect, QColor(0xFF, 0x00, 0x00));
            painter->restore();
        }
    }

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text, QPalette::ColorRole role) const override {
        if (!enabled || text.isEmpty() || rect.isEmpty() || !isNight(palette) ||
            QFontInfo(painter->font()).pixelSize() >= kFullCoveragePixels) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
            return;
        }
        const QColor colour =
            role == QPalette::NoRole ? painter->pen().color() : palette.color(role);
        painter->drawPixmap(rect.topLeft(),
                            brightenedLetters(*painter, rect.size(), flags, colour, text));
    }

    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        if (qobject_cast<QLineEdit*>(widget) != nullptr) {
            widget->installEventFilter(this);
        }
    }
    using QProxyStyle::polish;

    void unpolish(QWidget* widget) override {
        widget->removeEventFilter(this);
        QProxyStyle::unpolish(widget);
    }
    using QProxyStyle::unpolish;

  protected:
    // A box with the keyboard paints itself, caret and all, and then the room of its caret is
    // darkened to the text red: the caret, when it shows, comes out in it, and the letters
    // beside it are no brighter than that already.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (event->type() != QEvent::Paint || box == nullptr || !box->hasFocus() ||
            !isNight(box->palette())) {
            return QProxyStyle::eventFilter(watched, event);
        }
        static_cast<QObject*>(box)->event(event); // its own paintEvent, as if unfiltered
        QPainter painter(box);
        painter.setCompositionMode(QPainter::CompositionMode_Darken);
        painter.fillRect(box->inputMethodQuery(Qt::ImCursorRectangle).toRect(), kNightText);
        return true;
    }
};

} // namespace

void useNightStyle() {
    // Once the first night comes the style stays: by day it draws as the one it holds.
    if (dynamic_cast<NightStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new NightStyle(QApplication::style()));
    }
}

} // namespace ebbrane
