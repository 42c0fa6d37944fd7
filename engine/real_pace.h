#pragma once
// The real pace of the text exercises: the characters per minute that a speed level delivers,
// worked out from the wait table and the page layout as the training loop runs them. No toolkit.
//
// A paced step lasts one millisecond longer than its table value: the paced wait ends only once
// more than the interval has passed on a millisecond clock (engine/timing). Pauses inside a step
// (the chase's 200 ms at a line end, its page pause) count toward that step's interval, so such a
// step lasts the longer of the two.
//
// The control panel shows the pace while a chase, line catch or block runs; the training history
// records it. RealPaceQuery answers for the running training (filled by the progress module,
// which knows the text layout); empty, or without an answer, no pace is shown.

#include <cstdint>
#include <functional>
#include <optional>

namespace lumetra {

// Milliseconds a paced step of a table interval really takes.
double PacedStepMs(int32_t intervalMs);

struct ChaseLayout {
    int32_t intervalMs = 0;      // the chase row of the wait table at the level
    int32_t pagePauseMs = 0;     // the page pause of the level
    int32_t lineEndPauseMs = 0;  // 200 for variants 1 and 2, 0 for variant 0
    int32_t perLine = 0;         // characters per line
    int32_t lines = 0;           // lines per page
};

// Characters per minute of a chase over full lines: one character a step, the line-end pause in
// the step that ends a line, the page pause in the first step of the next page. 0 for an empty
// layout.
double ChasePaceCpm(const ChaseLayout& layout);

// Characters per minute of an exercise that shows charsPerStep characters each paced step (the
// block's block lines); steps that are not shown are not paced and take no time.
double ShownStepPaceCpm(double charsPerStep, int32_t intervalMs);

// Characters per minute of an exercise whose steps carry what the text gives (line catch,
// running text), from what it drew: characters over paced steps, the mean of every step counted
// so far. The mean moves less with each step, so the figure settles after the first few lines;
// it follows a level change at once (the characters of a step do not depend on the level). 0
// before the first paced step.
double MeasuredPaceCpm(int64_t characters, int64_t steps, int32_t intervalMs);

// The pace of the running training in characters per minute, rounded; nothing when the kind has
// none or its layout is not known.
extern std::function<std::optional<int32_t>()> RealPaceQuery;
std::optional<int32_t> CurrentRealPace();

}  // namespace lumetra
