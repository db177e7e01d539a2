#pragma once

#include <QString>

class QWidget;

#include <functional>
#include <memory>
#include <optional>

namespace ebbrane {

// The alarm as the desktop tells it: why, in a title and a line, and whether the crew has
// acknowledged it (then it stays, silent, with nothing more to acknowledge).
struct DesktopAlarm {
    QString title;
    QString body;
    bool acknowledged = false;

    friend bool operator==(const DesktopAlarm&, const DesktopAlarm&) = default;
};

// What the desktop hears of Ebbrane beyond its window: the alarm as a notification, for a
// sailor who is not looking at the window, and a hold on sleep while an ETA is watched, for a
// laptop that would otherwise sleep through the alarm. Every call returns at once.
class Desktop {
  public:
    virtual ~Desktop() = default;
    // The alarm while it stands, nothing once it clears: shown as it starts, replaced (never
    // stacked) as it changes, withdrawn as it clears.
    virtual void showAlarm(const std::optional<DesktopAlarm>& alarm) = 0;
    // Whether the machine must stay awake: from a curve with an ETA and a draught until the
    // ETA has passed.
    virtual void keepAwake(bool watching) = 0;
    // The window system's urgency for a window the sailor is not looking at.
    virtual void askAttention(QWidget* window);
    // What to do when the crew acknowledges the alarm on the desktop's notification.
    void onAcknowledge(std::function<void()> acknowledge) { acknowledge_ = std::move(acknowledge); }

  protected:
    void acknowledge() const {
        if (acknowledge_) {
            acknowledge_();
        }
    }

  private:
    std::function<void()> acknowledge_;
};

// The desktop over the session bus: the freedesktop notification service, and the desktop
// portal's Inhibit (the screen saver's where no portal answers). The bus is reached on a
// thread of its own and every call is asynchronous, so a bus that is missing, slow or frozen
// never holds the window; without one nothing is told.
std::unique_ptr<Desktop> sessionBusDesktop();

} // namespace ebbrane
