#pragma once
// The engine objects behind CreateInstance: CTonewellX and CTonewellXSample over a SoundDevice.
// The output the device pulls through is chosen by a factory, so tests run the whole engine on
// an output that keeps exact time and renders when told.

#include "libs/tonewell/sound_device.h"
#include "libs/tonewell/tonewell.h"

namespace lumetra::tonewell {

// The periodic timer of StartTimer, made by the platform edge.
class PeriodicTimer;
using TimerFactory = std::function<std::unique_ptr<PeriodicTimer>(
    uint32_t periodMs, uintptr_t userValue, TimerCallback callback)>;

// A new engine with one reference. Initialize opens its device through outputs; StartTimer
// starts timers through timers (null: StartTimer gives -5). Null when memory runs out.
ITonewellX* NewEngine(OutputFactory outputs, TimerFactory timers);

}  // namespace lumetra::tonewell
