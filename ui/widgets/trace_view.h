#pragma once

#include "core/trace_canvas.h"
#include "ui/widgets/curve_reader.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ebbrane {

// The tide curve on screen. The curve is drawn on its canvas(), in twips; showDrawing()
// then puts it on screen. The view keeps the drawing both as it was drawn and as an image
// at the screen's pixel ratio: covering the window loses nothing, a move to a screen of
// another ratio draws it again at once, and a drawing the same as the one shown costs no
// painting at all. Its labels are written in the view's own font.
class TraceView : public QWidget {
    Q_OBJECT

  public:
    explicit TraceView(QWidget* parent = nullptr);
    ~TraceView() override;

    TraceCanvas& canvas();
    // Shows what has been drawn on the canvas since its last Clear.
    void showDrawing();

    // The drawing as it is shown.
    const QImage& image() const { return image_; }

    // What the sailor reads at a minute of the curve: pointed at, or picked with the arrow
    // keys. Empty where there is nothing to read.
    void setReadout(std::function<QString(int minute)> readout);
    // The minute picked with the keys, if any.
    std::optional<int> cursor() const { return reader_.cursor(); }
    // Moves the cursor, if any, by so many minutes, and no further back than the start.
    void moveCursorBy(int minutes);

    // The keel line: twips from the top where the water gives just the margin under the
    // keel; none without a draught or a curve. Drawn over the curve while it is shown.
    void setKeelLine(std::optional<double> yTwips);
    bool keelLineShown() const { return keelLineShown_; }
    void setKeelLineShown(bool shown);

    // One line or text of a drawing, in twips.
    struct Stroke {
        double x1, y1, x2, y2;
        Rgb colour;
        std::string text; // empty for a line
        bool operator==(const Stroke&) const = default;
    };

  signals:
    void keelLineShownChanged(bool shown);

  protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Canvas;
    class Labels;
    void render();

    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<Labels> labels_;
    std::vector<Stroke> drawing_;
    std::vector<Stroke> shown_;
    bool drawn_ = false; // a drawing was begun since the last one was shown
    QImage image_;
    CurveReader reader_;
    std::optional<double> keelLine_;
    bool keelLineShown_ = false;
};

} // namespace ebbrane
