#pragma once
// The platform edge of the engine: the SDL2 playback device that pulls from the mixer, the clock
// Plays are stamped with, the short waits of a synchronous Play, and the periodic timer thread.
// Nothing else in the engine reads a clock or sleeps.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "libs/tonewell/sound_device.h"
#include "libs/tonewell/tonewell.h"

namespace lumetra::tonewell {

// Opens the default SDL playback device as stereo float at 48 kHz (or the device's own rate);
// null when SDL's audio can't be started or no device opens. The driver is SDL's choice
// (SDL_AUDIODRIVER selects one, e.g. "disk" to capture into a file).
std::unique_ptr<Output> OpenSdlOutput();

// Calls a callback every period milliseconds on its own thread until the callback returns 1 or
// the timer is destroyed (which waits for a running callback to return).
class PeriodicTimer {
public:
    // Null when the thread can't be started.
    static std::unique_ptr<PeriodicTimer> Start(uint32_t periodMs, uintptr_t userValue,
                                                TimerCallback callback);
    ~PeriodicTimer();

private:
    PeriodicTimer() = default;
    void Run(uint32_t periodMs, uintptr_t userValue, TimerCallback callback);

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace lumetra::tonewell
