#pragma once

#include <QPointer>
#include <QWidget>

namespace ebbrane {

// A frame drawn round whatever has the keyboard in its window: the style's own mark is
// faint by day and gone at night, and a sailor working by keys must see where they are.
// Thick and dark orange by day, the text's red at night; it never takes a click.
class FocusMark : public QWidget {
    Q_OBJECT

  public:
    explicit FocusMark(QWidget* window);

    // The widget it stands round, if any.
    QWidget* marked() const { return marked_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void follow(QWidget* focused);
    void place();

    QWidget* window_;
    QPointer<QWidget> marked_;
};

} // namespace ebbrane
