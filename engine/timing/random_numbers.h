#pragma once
// The exercises' pseudo-random numbers: one program-wide generator, seeded from the host's
// calendar clock, so a run on the simulated host repeats exactly.

#include <cstdint>

namespace lumetra {

// Seeds the generator with the host's current time in seconds. UI thread.
void SeedRandom();
// The next pseudo-random number (0..32767) modulo n; 0 for n = 0 (the generator does not
// advance then). A negative n gives a value in 0..|n|-1. UI thread.
int32_t RandomBelow(int32_t n);

}  // namespace lumetra
