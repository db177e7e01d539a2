#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QSvgRenderer>
#include <QWidget>

class QPainter;

namespace ebbrane {

// A picture drawn from its vector to fill a widget, in night colours in a night palette.
class PictureDrawing {
  public:
    explicit PictureDrawing(const QString& picture) : renderer_(picture) {}

    void paint(QPainter& painter, const QWidget& widget);

  private:
    QImage draw(QSize size, qreal ratio, bool night);

    QSvgRenderer renderer_;
    QImage drawn_;
    bool drawnAtNight_ = false;
};

// A picture drawn from its vector, only to be looked at.
class Picture : public QWidget {
    Q_OBJECT

  public:
    explicit Picture(const QString& picture, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PictureDrawing picture_;
};

// A picture that reacts to a click and can show a single-line border round it while its
// click is being handled. It takes no input focus: its shortcut and a screen reader's press
// do what a click does, and only what a click could do. Its keys, as any button's, reach it
// only while its window is the active one and it is in sight.
class PictureButton : public QAbstractButton {
    Q_OBJECT

  public:
    explicit PictureButton(const QString& picture, QWidget* parent = nullptr);

    bool hasBorder() const { return border_; }
    void setBorder(bool border);

  public slots:
    // Press the picture as a click would: nothing while it is out of sight or a question
    // in another window waits for an answer.
    void press();

  protected:
    bool event(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool reachable() const;

    PictureDrawing picture_;
    bool border_ = false;
    bool paintedBorder_ = false;
    bool borderCheckDue_ = false;
};

// Holds the border on a picture button for as long as it lives, or the button does.
class BorderWhile {
  public:
    explicit BorderWhile(PictureButton* button) : button_(button) { button_->setBorder(true); }
    ~BorderWhile() {
        if (button_ != nullptr) {
            button_->setBorder(false);
        }
    }
    BorderWhile(const BorderWhile&) = delete;
    BorderWhile& operator=(const BorderWhile&) = delete;

  private:
    QPointer<PictureButton> button_;
};

} // namespace ebbrane
