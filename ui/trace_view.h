#pragma once

#include "core/trace_canvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace ebbrane {

// The tide curve's drawing surface. It keeps what is drawn in an image at the screen's
// device pixel ratio, so that covering and uncovering the window loses nothing.
class TraceView : public QWidget, public TraceCanvas {
    Q_OBJECT

  public:
    explicit TraceView(QWidget* parent = nullptr);

    int height() const override;
    int width() const override;
    int left() const override;
    void Clear() override;
    void DrawLine(double x1, double y1, double x2, double y2, Rgb colour) override;
    void PrintAt(double x, double y, std::string_view text) override;

    // The drawing as it stands.
    const QImage& image();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ensureImage();
    // One painter serves a whole curve of lines; it is put down before the image is shown.
    QPainter& painter();
    void finishPainting();

    QImage image_;
    QPainter painter_;
    QFont font_;
};

} // namespace ebbrane
