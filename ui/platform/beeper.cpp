#include "ui/platform/platform.h"

#include <QApplication>

#include <canberra.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace ebbrane {
namespace {

using SteadyClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A beep asked for longer ago than this is not played: the alarm rings once a second, and a
// late bell would only come in a burst with the next.
constexpr auto kStaleBeep = 1s;
// The sound server is asked again at most this often while it is missing or lost, so that a
// server started or restarted mid-alarm is heard within a few seconds.
constexpr auto kReconnectEvery = 2s;
// Inside libcanberra for longer than this, the sound server is taken to be hung.
constexpr auto kHung = 1s;
// How long closing the program waits for the sound thread to finish.
constexpr auto kJoinWithin = 2s;

// What the window's thread and the sound thread share. The mutex is only ever held for a
// few instructions, never while libcanberra runs, so a beep never waits on the sound.
struct BellRope {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<SteadyClock::time_point> asked; // the one beep waiting to be played
    bool stopping = false;
    bool finished = false;

    // Whether the last reach for the sound server found it answering.
    std::atomic<bool> soundUp{false};
    // When the sound thread went into libcanberra; zero while it is out.
    std::atomic<SteadyClock::rep> inSoundSince{0};

    bool heard(SteadyClock::time_point now) const {
        const SteadyClock::rep since = inSoundSince.load(std::memory_order_relaxed);
        const bool hung =
            since != 0 && now - SteadyClock::time_point(SteadyClock::duration(since)) > kHung;
        return soundUp.load(std::memory_order_relaxed) && !hung;
    }
};

// The sound thread's own libcanberra context: created, used and destroyed on that thread
// alone, and made anew whenever the sound server is missing or lost.
class Bell {
  public:
    explicit Bell(BellRope& rope) : rope_(rope) {}
    ~Bell() { close(); }
    Bell(const Bell&) = delete;
    Bell& operator=(const Bell&) = delete;

    // Reaches for the sound server now, so that the first alarm knows whether it is there.
    void open() {
        InSound in(rope_);
        rope_.soundUp.store(tryOpen());
    }

    void ring() {
        InSound in(rope_);
        // A second try with a fresh connection when the server went away since the last.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (context_ == nullptr && !tryOpen()) {
                break;
            }
            if (ca_context_play(context_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
                                "Low water alarm", nullptr) == CA_SUCCESS) {
                rope_.soundUp.store(true);
                return;
            }
            close();
        }
        rope_.soundUp.store(false);
    }

  private:
    class InSound {
      public:
        explicit InSound(BellRope& rope) : rope_(rope) {
            rope_.inSoundSince.store(SteadyClock::now().time_since_epoch().count());
        }
        ~InSound() { rope_.inSoundSince.store(0); }
        InSound(const InSound&) = delete;
        InSound& operator=(const InSound&) = delete;

      private:
        BellRope& rope_;
    };

    bool tryOpen() {
        const auto now = SteadyClock::now();
        if (lastTry_ && now - *lastTry_ < kReconnectEvery) {
            return false;
        }
        lastTry_ = now;
        if (ca_context_create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return false;
        }
        ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Ebbrane",
                                CA_PROP_APPLICATION_ID, "org.example.Ebbrane", nullptr);
        // The desktop's sound server (PulseAudio, or PipeWire speaking its protocol); going
        // straight to the sound card would complain on the terminal where there is none.
        if (ca_context_set_driver(context_, "pulse") != CA_SUCCESS ||
            ca_context_open(context_) != CA_SUCCESS) {
            close();
            return false;
        }
        return true;
    }

    void close() {
        if (context_ != nullptr) {
            ca_context_destroy(context_);
            context_ = nullptr;
        }
    }

    BellRope& rope_;
    ca_context* context_ = nullptr;
    std::optional<SteadyClock::time_point> lastTry_;
};

void soundThread(const std::shared_ptr<BellRope>& rope) {
    // Woken by a beep, the sound thread waits its turn rather than taking the processor
    // from the window's thread that woke it.
    const sched_param batch{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
    {
        Bell bell(*rope);
        bell.open();
        std::unique_lock lock(rope->mutex);
        for (;;) {
            rope->wake.wait(lock, [&] { return rope->stopping || rope->asked.has_value(); });
            if (rope->stopping) {
                break;
            }
            const auto asked = *rope->asked;
            rope->asked.reset();
            lock.unlock();
            if (SteadyClock::now() - asked < kStaleBeep) {
                bell.ring();
            }
            lock.lock();
        }
    }
    std::lock_guard lock(rope->mutex);
    rope->finished = true;
    rope->wake.notify_all();
}

// The freedesktop sound theme's bell through libcanberra, which a current Linux desktop
// plays through its sound server. libcanberra runs on a thread of its own: a sound server
// that hangs must never stop the window's clock. Where no sound server answers, the
// display's bell stands in, without a complaint every second.
class CanberraBeeper : public Beeper {
  public:
    CanberraBeeper() : rope_(std::make_shared<BellRope>()), thread_(soundThread, rope_) {}
    ~CanberraBeeper() override {
        bool finished = false;
        {
            std::unique_lock lock(rope_->mutex);
            rope_->stopping = true;
            rope_->wake.notify_all();
            finished = rope_->wake.wait_for(lock, kJoinWithin, [&] { return rope_->finished; });
        }
        // A thread stuck in a hung sound server is left to the end of the process; it
        // shares the rope, so nothing it touches goes away under it.
        if (finished) {
            thread_.join();
        } else {
            thread_.detach();
        }
    }
    CanberraBeeper(const CanberraBeeper&) = delete;
    CanberraBeeper& operator=(const CanberraBeeper&) = delete;

    void beep() override {
        const auto now = SteadyClock::now();
        {
            std::lock_guard lock(rope_->mutex);
            rope_->asked = now; // an older beep not yet played gives way to this one
        }
        rope_->wake.notify_all();
        if (!rope_->heard(now)) {
            QApplication::beep();
        }
    }

  private:
    std::shared_ptr<BellRope> rope_;
    std::thread thread_;
};

} // namespace

std::unique_ptr<Beeper> systemBeeper() {
    return std::make_unique<CanberraBeeper>();
}

} // namespace ebbrane
