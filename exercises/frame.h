#pragma once
// Kind 3, the widening frame: a full-width character in the centre of the training screen, with
// square rings of characters drawn around it one per step (a star in each corner, the others the
// centre character or its neighbours in the character table), then erased again from the outside
// in. Pattern 0 grows to 3, 5, 7 and 9 rings in turn; any other pattern sweeps out to 15 and back.
// Each step sounds effect 2 ("Pi"); the controller paces the steps with wait-table row 2.
//
// Runs in horizontal writing (the direction is restored at the finish). UI thread only.

#include <array>
#include <cstdint>

namespace lumetra {

void RegisterFrame();

// The characters the rings are made of (Shift-JIS), and the corner star.
extern const std::array<const char*, 20> FrameChars;
extern const char* const kFrameStar;

// Cell size and characters per line for a screen panel of pw x ph and a pattern.
struct FrameLayout {
    int32_t cell = 0;
    int32_t perLine = 0;
};
FrameLayout FrameLayoutFor(int32_t panelWidth, int32_t panelHeight, int32_t pattern);

struct FrameState {
    int32_t charSize = 0;
    int32_t x = 0;  // top-left corner of the next cell
    int32_t y = 0;
    int32_t dx = 1;
    int32_t dy = 0;
    int32_t ringSize = 3;  // a ring of size n is a square of n + 1 cells a side
    int32_t growing = 1;   // +1 adding rings, -1 erasing them
    int32_t turnAt = 3;    // size at which the stepwise pattern turns back next; 0 sweeping
    int32_t maxRing = 9;
    int32_t centre = 1;  // index of the centre character, 1..18
    int32_t colourStep = 0;
};
extern FrameState FrameStateNow;

// One step of the current entry's pattern (param1); first starts the run afresh.
void FrameStep(bool first);

}  // namespace lumetra
