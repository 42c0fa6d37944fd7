#pragma once
// The SDL2 playback device that pulls from the mixer on SDL's audio thread.

#include <memory>

#include "libs/tonewell/sound_device.h"

namespace lumetra::tonewell {

// Opens the default SDL playback device as stereo float at 48 kHz (or the device's own rate and
// period); null when SDL's audio can't be started or no device opens. The driver is SDL's
// choice (SDL_AUDIODRIVER selects one, e.g. "disk" to capture into a file).
std::unique_ptr<Output> OpenSdlOutput();

// Measurement hook: when set, called on SDL's audio thread after every pull with the clock
// time the pull was stamped with, its first frame and its length. It must not block.
using PullObserver = void (*)(int64_t ns, uint64_t firstFrame, uint32_t frames);
void SetPullObserver(PullObserver observer);

}  // namespace lumetra::tonewell
