#include "ui/platform.h"

#include <QApplication>

#include <canberra.h>

namespace ebbrane {
namespace {

// The freedesktop sound theme's bell through libcanberra, which a current Linux desktop
// plays through its sound server. The context is opened once; where no sound server
// answers, the display's bell stands in, without a complaint every second.
class CanberraBeeper : public Beeper {
  public:
    CanberraBeeper() {
        if (ca_context_create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return;
        }
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Ebbrane",
                                CA_PROP_APPLICATION_ID, "org.example.Ebbrane", nullptr);
        // The desktop's sound server (PulseAudio, or PipeWire speaking its protocol); going
        // straight to the sound card would complain on the terminal where there is none.
        if (ca_context_set_driver(context_, "pulse") != CA_SUCCESS ||
            ca_context_open(context_) != CA_SUCCESS) {
            ca_context_destroy(context_);
            context_ = nullptr;
        }
    }
    ~CanberraBeeper() override {
        if (context_ != nullptr) {
            ca_context_destroy(context_);
        }
    }
    CanberraBeeper(const CanberraBeeper&) = delete;
    CanberraBeeper& operator=(const CanberraBeeper&) = delete;

    void beep() override {
        if (context_ == nullptr ||
            ca_context_play(context_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
                            "Low water alarm", nullptr) != CA_SUCCESS) {
            QApplication::beep();
        }
    }

  private:
    ca_context* context_ = nullptr;
};

} // namespace

std::unique_ptr<Beeper> systemBeeper() {
    return std::make_unique<CanberraBeeper>();
}

} // namespace ebbrane
