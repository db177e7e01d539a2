#pragma once

#include <QImage>
#include <QSvgRenderer>
#include <QWidget>

namespace ebbrane {

// A picture that reacts to a click and can show a single-line border round it while
// its click is being handled. It takes no input focus.
class PictureButton : public QWidget {
    Q_OBJECT

  public:
    PictureButton(const QString& picture, QWidget* parent = nullptr);

    bool hasBorder() const { return border_; }
    void setBorder(bool border);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QImage draw(qreal ratio);

    QSvgRenderer renderer_;
    QImage drawn_;
    bool drawnAtNight_ = false;
    bool border_ = false;
};

// Holds the border on a picture button for as long as it lives.
class BorderWhile {
  public:
    explicit BorderWhile(PictureButton* button) : button_(button) { button_->setBorder(true); }
    ~BorderWhile() { button_->setBorder(false); }
    BorderWhile(const BorderWhile&) = delete;
    BorderWhile& operator=(const BorderWhile&) = delete;

  private:
    PictureButton* button_;
};

} // namespace ebbrane
