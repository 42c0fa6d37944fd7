/*
 * Supplies the monotonic clock and sleep, and runs a periodic callback on its own thread. Run
 * waits on a condition variable until the next due time or until the destructor sets stop_, wakes
 * it and joins. The mutex guards stop_ and is released during the callback, so a stop can be
 * requested while one runs.
 */
#include "libs/tonewell/real_time.h"

#include <chrono>
#include <system_error>

namespace lumetra::tonewell {

int64_t MonotonicNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SleepMs(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::unique_ptr<PeriodicTimer> PeriodicTimer::Start(uint32_t periodMs, uintptr_t userValue,
                                                    TimerCallback callback) {
    std::unique_ptr<PeriodicTimer> t(new PeriodicTimer());
    try {
        PeriodicTimer* self = t.get();
        t->thread_ = std::thread(
            [self, periodMs, userValue, callback] { self->Run(periodMs, userValue, callback); });
    } catch (const std::system_error&) {
        return nullptr;
    }
    return t;
}

PeriodicTimer::~PeriodicTimer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PeriodicTimer::Run(uint32_t periodMs, uintptr_t userValue, TimerCallback callback) {
    const auto period = std::chrono::milliseconds(periodMs);
    auto due = std::chrono::steady_clock::now() + period;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (wake_.wait_until(lock, due, [this] { return stop_; })) return;
        lock.unlock();
        const int32_t r = callback(userValue);
        lock.lock();
        if (r == 1 || stop_) return;
        // Counting from the due time avoids drift. With period 10 and due 100, a callback ending
        // at 104 leaves 110 as the next time; one ending at 135 moves it to 145.
        due += period;
        // After a long stall the timer picks up from now instead of firing a burst.
        const auto now = std::chrono::steady_clock::now();
        if (due < now) due = now + period;
    }
}

}  // namespace lumetra::tonewell
