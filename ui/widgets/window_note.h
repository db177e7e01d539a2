#pragma once

#include <QLabel>
#include <QTimer>

namespace ebbrane {

// A line or two laid across the foot of a window for a few seconds: what the program did that
// shows nowhere else, where the sailor is looking, with no box to close. A screen reader speaks
// it as it shows; clicks go through it to what lies beneath, and the sailor's next key or
// click in the window puts it away.
class WindowNote : public QLabel {
    Q_OBJECT

  public:
    // The note of window, laid across its foot: one to a window.
    explicit WindowNote(QWidget* window);

    void tell(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void place();

    QTimer shown_;
};

} // namespace ebbrane
