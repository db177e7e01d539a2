#pragma once

#include <QImage>
#include <QKeySequence>
#include <QSvgRenderer>
#include <QWidget>

class QShortcut;

namespace ebbrane {

// A picture drawn from its vector, only to be looked at.
class Picture : public QWidget {
    Q_OBJECT

  public:
    explicit Picture(const QString& picture, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void paintPicture(QPainter& painter);

  private:
    QImage draw(qreal ratio);

    QSvgRenderer renderer_;
    QImage drawn_;
    bool drawnAtNight_ = false;
};

// A picture that reacts to a click and can show a single-line border round it while its
// click is being handled. It takes no input focus: its shortcut and a screen reader's press
// do what a click does, and only what a click could do.
class PictureButton : public Picture {
    Q_OBJECT

  public:
    explicit PictureButton(const QString& picture, QWidget* parent = nullptr);

    bool hasBorder() const { return border_; }
    void setBorder(bool border);

    // Keys that press the picture while its window is the active one and the picture is in
    // sight.
    void setShortcut(const QKeySequence& keys);
    QKeySequence shortcut() const;

  public slots:
    // Press the picture as a click would: nothing while it is out of sight or a question
    // in another window waits for an answer.
    void click();

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool border_ = false;
    QShortcut* shortcut_ = nullptr;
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
