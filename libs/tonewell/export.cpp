// The library's one export.

#include "libs/tonewell/engine.h"
#include "libs/tonewell/real_time.h"
#include "libs/tonewell/sdl_output.h"

// Success gives 1, and the caller then owns the new engine's single reference; no device is opened
// until Initialize.
extern "C" __attribute__((visibility("default"))) int32_t CreateInstance(
    lumetra::tonewell::ITonewellX** engine) {
    using namespace lumetra::tonewell;
    if (!engine) return kErrArgument;
    *engine = NewEngine(&OpenSdlOutput, &PeriodicTimer::Start);
    return *engine ? 1 : kErrMemory;
}
