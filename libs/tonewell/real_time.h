#pragma once
// The engine's one contact with real time: the monotonic clock Plays are stamped with, the short
// waits of a synchronous Play, and the periodic timer thread of StartTimer. The engine is a
// program part of its own and keeps real time here, behind the Output it hands to the mixer.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "libs/tonewell/tonewell.h"

namespace lumetra::tonewell {

// Nanoseconds on the system's monotonic clock.
int64_t MonotonicNowNs();
// Blocks the calling thread for ms milliseconds.
void SleepMs(uint32_t ms);

// Calls a callback every period milliseconds on its own thread until the callback returns 1 or
// the timer is destroyed (which waits for a running callback to return). Periods are kept on
// the monotonic clock, so a slow callback does not make the timer drift.
class PeriodicTimer {
  public:
    // Null when the thread can't be started.
    static std::unique_ptr<PeriodicTimer> Start(uint32_t periodMs, uintptr_t userValue,
                                                TimerCallback callback);
    ~PeriodicTimer();
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

  private:
    PeriodicTimer() = default;
    void Run(uint32_t periodMs, uintptr_t userValue, TimerCallback callback);

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace lumetra::tonewell
