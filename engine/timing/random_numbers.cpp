#include "engine/timing/random_numbers.h"

#include "platform/host.h"

namespace lumetra {

namespace {

// The linear congruential generator of the Windows toolchain's C library rand():
// state = state * 214013 + 2531011, result (state >> 16) & 0x7FFF. Kept as our own code rather
// than calling rand(), whose sequence differs between C libraries, so the numbers an exercise
// draws for a seed are the same on every machine and in every test run.
uint32_t g_state = 1;

int32_t NextRand() {
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int32_t>((g_state >> 16) & 0x7FFF);
}

}  // namespace

void SeedRandom() {
    g_state = static_cast<uint32_t>(host().NowSeconds());
}

int32_t RandomBelow(int32_t n) {
    if (n == 0) return 0;
    return NextRand() % n;
}

}  // namespace lumetra
