/*
 * Checks the one-second timer that drives a running training. StartTrainingTimer works out the
 * total from the current entry, resets the counters and starts the timer on the simulated host, so
 * the entry and TrainingRunning are set before it. As time runs, a tick advances TrainingTime,
 * updates the shown percentage and, for kinds with automatic speed, feeds TrainingSpeed. The fake
 * window records the times of its calls, which lets the tests check when a training ended and that
 * it ended once.
 */
#include "engine/training_timer.h"

#include <string>

#include "app/settings/settings.h"
#include "engine_fixture.h"

namespace lumetra {
namespace {

// Where the length of a training comes from. Param 8 holds minutes, with 0 for thirty seconds.
// Kind 20 with param 1 set to 1 takes its seconds straight from param 4, so 180 wins over five
// minutes; with param 1 set to 3 the one minute in param 8 counts again and gives 60.
struct TimeCase {
    std::string name;
    int32_t kind;
    int32_t param1;
    int32_t param4;
    int32_t param8;
    int32_t expectedTicks;
};

class TrainingTimeTest : public EngineTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TrainingTimeTest, EndsTheTrainingAtItsTime) {
    const TimeCase& c = GetParam();
    TrainingEntry& e = UseEntry(c.kind, c.param8, CatalogueRow(c.kind).param(9), 2);
    e.param(1) = c.param1;
    e.param(4) = c.param4;
    TrainingRunning = 1;
    StartTrainingTimer();
    EXPECT_EQ(TrainingTime.totalTicks, c.expectedTicks);
    EXPECT_EQ(TrainingTimerInterval(), 1000u);
    // Runs five seconds past the end, so a second finish or a timer left running would show up
    // below.
    sim.RunFor(static_cast<uint64_t>(c.expectedTicks) * 1000 + 5000);
    EXPECT_EQ(window.finishedAtMs, std::vector<uint64_t>{c.expectedTicks * 1000ull});
    EXPECT_EQ(TrainingTime.ticks, c.expectedTicks);
    EXPECT_EQ(sim.RunningTimers(), 0u);
    EXPECT_EQ(window.times.back(), 100);
}

INSTANTIATE_TEST_SUITE_P(Times, TrainingTimeTest,
                         ::testing::Values(TimeCase{"ZeroMeansThirtySeconds", 7, 0, 1, 0, 30},
                                           TimeCase{"TwoMinutes", 5, 0, 1, 2, 120},
                                           TimeCase{"TestsTakeTheChosenPair", 20, 1, 180, 5, 180},
                                           TimeCase{"TestsWithAnOtherChoiceKeepMinutes", 20, 3, 180,
                                                    1, 60}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EngineTest, ThirtySecondTrainingShowsProgressAndSwitchesUnreadableOff) {
    UseEntry(kKindLineCatch, 0, 2, 2);
    TrainingRunning = 1;
    StartTrainingTimer();
    sim.RunFor(1000);
    // The start itself shows 0, and the first tick shows 1 of 30 seconds as 3 percent.
    EXPECT_EQ(window.times, (std::vector<int32_t>{0, 3}));
    sim.RunFor(40000);
    // These are checkpoints 1 to 4, at 20, 40, 60 and 80 percent of thirty seconds. Checkpoint 0,
    // at second 1, switches nothing off.
    EXPECT_EQ(window.unreadableOffAtMs, (std::vector<uint64_t>{6000, 12000, 18000, 24000}));
    EXPECT_EQ(window.finishedAtMs, std::vector<uint64_t>{30000});
}

TEST_F(EngineTest, KindsOtherThanSixAndSevenKeepTheUnreadableMode) {
    UseEntry(kKindChase, 0, 2, 2);
    TrainingRunning = 1;
    StartTrainingTimer();
    sim.RunFor(31000);
    EXPECT_TRUE(window.unreadableOffAtMs.empty());
    EXPECT_EQ(window.finishedAtMs.size(), 1u);
}

TEST_F(EngineTest, TimerStopsItselfOnceNoTrainingRuns) {
    UseEntry(kKindBlock, 0, 3, 0);
    TrainingRunning = 1;
    StartTrainingTimer();
    sim.RunFor(2000);
    TrainingRunning = 0;  // stopped without the finish steps
    // The tick at 3000 finds no training and removes the timer. It is not counted, so ticks stays
    // 2, and it does not call the finish steps.
    sim.RunFor(1000);
    EXPECT_EQ(sim.RunningTimers(), 0u);
    EXPECT_EQ(TrainingTimerInterval(), 0u);
    EXPECT_EQ(TrainingTime.ticks, 2);
    EXPECT_TRUE(window.finishedAtMs.empty());
}

TEST_F(EngineTest, StartingTwiceKeepsOneTimer) {
    UseEntry(kKindBlock, 0, 3, 2);
    TrainingRunning = 1;
    StartTrainingTimer();
    sim.RunFor(500);
    // The second start replaces the first timer and begins a new second at 500. By 1500 that makes
    // one tick; an old timer still alive would have added another at 1000.
    StartTrainingTimer();
    EXPECT_EQ(sim.RunningTimers(), 1u);
    sim.RunFor(1000);
    EXPECT_EQ(TrainingTime.ticks, 1);
}

struct SpeedTickCase {
    std::string name;
    int32_t kind;
    int32_t levelAfterEightSeconds;
};

class TimerSpeedTest : public EngineTest, public ::testing::WithParamInterface<SpeedTickCase> {};

TEST_P(TimerSpeedTest, SecondTicksDriveTheSpeedModel) {
    const SpeedTickCase& c = GetParam();
    UseEntry(c.kind, 1, 3, 0);
    TrainingSpeed.LoadFromEntry();
    // The level after eight seconds would be 5 with or without these two ticks, so the reset is
    // checked directly after the start.
    TrainingSpeed.speedTicks = 2;  // left over from an earlier training
    TrainingRunning = 1;
    StartTrainingTimer();
    EXPECT_EQ(TrainingSpeed.speedTicks, 0);
    sim.RunFor(8000);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), c.levelAfterEightSeconds);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TimerSpeedTest,
                         ::testing::Values(SpeedTickCase{"EyeMovementGetsNoSpeedTick", 2, 3},
                                           SpeedTickCase{"FrameClimbs", 3, 5},
                                           SpeedTickCase{"BlockClimbs", 7, 5}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EngineTest, StartPreparesTheClockRowForKindsWithSpeed) {
    UseEntry(kKindChase, 1, 3, 2);
    // Moves the clock off zero, so that a startCount of 700000 microseconds can only come from a
    // Start made now, and a count of 0 further down means that no Start took place.
    sim.RunFor(700);
    TrainingRunning = 1;
    StartTrainingTimer();
    EXPECT_EQ(TrainingClock.row, 1);
    EXPECT_EQ(TrainingClock.startCount, 700000);

    StopTrainingTimer();
    TrainingClock = IntervalClock{};
    UseEntry(kKindNumber, 1, -1, -1);
    StartTrainingTimer();
    EXPECT_EQ(TrainingClock.row, 0);  // untouched without speed
    EXPECT_EQ(TrainingClock.startCount, 0);
}

// Minutes are turned into seconds with a limit: multiplying either extreme by 60 would not fit in
// 32 bits, so the result stays at the end of the range.
TEST_F(EngineTest, HugeStoredTimeDoesNotOverflow) {
    UseEntry(kKindBlock, INT32_MAX, 3, 2);
    EXPECT_EQ(TrainingSeconds(), INT32_MAX);
    UseEntry(kKindBlock, INT32_MIN, 3, 2);
    EXPECT_EQ(TrainingSeconds(), INT32_MIN);
}

// The loop's pace: a block training at level 3 with the default 400 ms steps runs its steps
// between the timer's ticks, and Escape in a paced wait ends it at once.
TEST_F(EngineTest, PacedStepsAndTicksShareTheWait) {
    const WaitTableType saved = SettingsStore.WaitTable;
    // Level 3 of a block reads row 2, column 2, and the wait lasts one millisecond longer than the
    // value, so 399 gives steps of 400 ms.
    SettingsStore.WaitTable[2][2] = 399;
    UseEntry(kKindBlock, 1, 3, 2);
    TrainingSpeed.LoadFromEntry();
    TrainingRunning = 1;
    StartTrainingTimer();
    sim.ScheduleAt(10200, [&] { window.FinishTraining(); });  // Escape
    int steps = 0;
    TrainingClock.Start();
    // Step 25 ends at 25 * 400 = 10000, together with the tenth tick. Step 26 has run for 200 ms
    // when the training is finished at 10200, and the loop sees TrainingRunning cleared. The
    // entry's one minute is long enough not to end it first.
    while (TrainingRunning) {
        ++steps;
        TrainingClock.PacedWait(TrainingSpeed.CurrentLevel());
    }
    SettingsStore.WaitTable = saved;
    EXPECT_EQ(steps, 26);  // 25 whole steps of 400 ms, the 26th cut short
    EXPECT_EQ(sim.NowMs(), 10200u);
    EXPECT_EQ(TrainingTime.ticks, 10);
}

}  // namespace
}  // namespace lumetra
