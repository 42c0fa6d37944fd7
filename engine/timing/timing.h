#pragma once
// The waits and clocks that pace every exercise. All of them run on the user-interface thread
// and wait by dispatching events through the host, so key presses, clicks and the one-second
// training tick are handled while an exercise waits. Any of those handlers may finish the
// training (clearing TrainingRunning); every wait re-reads the flag after each dispatch and
// returns promptly, and code after a wait re-checks it before doing anything visible.
//
// This library reads the wait table of the settings and the host; it knows nothing of the
// curriculum or the toolkit, so the sound service can link it too.

#include <cstdint>

namespace lumetra {

// Training state, owned by the training controller. Kept here so that every wait can read it.
// TrainingRunning: a training is running (from its start until it is finished or aborted).
extern int32_t TrainingRunning;
// AdvanceRequested: the learner asked to go on (Enter during a training, or a screen click in
// some exercises); cleared at every key press; read by exercises that wait for the learner.
extern int32_t AdvanceRequested;

// Waits ms milliseconds on the millisecond clock, dispatching events at least once (even for
// 0 ms). A wait begun while a training runs ends right after the dispatch in which that
// training stopped; a wait begun while none runs always lasts its full length. Between
// dispatches it blocks in the host until an event or the deadline, so no core spins.
void PumpWait(uint32_t ms);

// A millisecond stopwatch on the host's high-resolution counter (the millisecond clock when the
// counter does not answer, chosen again at each Start), and the paced wait of the speed-levelled
// exercises. Fields are in the order the training state keeps them.
struct IntervalClock {
    int32_t row = 0;              // wait-table row: 0 eye movement, 1 chase, 2 block
    uint32_t startMs = 0;         // millisecond clock at Start (or the counter in ms)
    int64_t frequency = 0;        // counts per second of the counter
    int64_t startCount = 0;       // counter at Start
    int64_t nowCount = 0;         // counter at the last ElapsedMs
    bool highResolution = false;  // the counter answered at the last Start

    // (Re)starts the stopwatch.
    void Start();
    // Milliseconds since the last Start, truncated, as an unsigned 32-bit value.
    uint32_t ElapsedMs();
    // Chooses the wait-table row for a training kind: 2 gives row 0, 5 row 1, any other row 2.
    void SelectRow(int32_t kind);
    // Waits until more than the table value of the row and level (1..10: level n reads column
    // n - 1) has passed since the last Start, dispatching events, then restarts the stopwatch.
    // Time the step itself spent since Start counts toward the interval, and an interval that has
    // already passed costs no dispatch. The wait ends early when, after a dispatch, no training
    // runs. The table value is read as unsigned, so a negative one lasts until the training
    // stops. A level outside 1..10 (a kind without speed, a bad stored level) never reads the
    // table: the wait is skipped and only the stopwatch restarts.
    void PacedWait(int32_t level);

  private:
    // The counter value at which more than limitMs will have passed since Start.
    int64_t DeadlineAfter(uint32_t limitMs);
};

// The one stopwatch shared by the training loop and the exercises: an exercise that restarts it
// also moves the origin of the loop's next paced wait.
extern IntervalClock TrainingClock;

// The training time of a timed training, counted in one-second ticks.
struct TrainingProgress {
    int32_t ticks = 0;       // ticks since the training timer started
    int32_t totalTicks = 0;  // training time in seconds; 0 or less: no time limit
    int32_t percent = 0;     // ticks * 100 / totalTicks, truncated
    int32_t checkpoint = 4;  // last checkpoint passed: 4 before the first tick and after 80 %

    // Event codes of Tick.
    static constexpr int32_t kNoEvent = -1;
    static constexpr int32_t kTimeUp = 999;

    void Reset(int32_t total);
    // Counts one second and returns: kNoEvent (also, forever, when totalTicks is below 1);
    // 0 on the first tick; 1, 2, 3, 4 when 20, 40, 60, 80 % are passed (at most one per tick, in
    // order); kTimeUp when the percentage is exactly 100.
    int32_t Tick();
    int32_t Percent() const { return percent; }
};

}  // namespace lumetra
