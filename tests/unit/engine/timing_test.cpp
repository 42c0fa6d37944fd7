/*
 * Checks the waits that pace a training and the counting of its seconds, on a simulated clock that
 * moves only when the test or a wait moves it. PumpWait keeps dispatching messages until its time
 * is up or a running training stops. IntervalClock measures from Start, and its PacedWait fills
 * the rest of a step's interval from the wait table and then restarts the clock. TrainingProgress
 * needs no clock: its Tick turns seconds into checkpoint and end events. TrainingRunning,
 * TrainingClock and the wait table are shared globals, so the fixture sets them before a test.
 */
#include "engine/timing/timing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "platform/simulated_host.h"

namespace lumetra {
namespace {

// Installs the simulated host and saves the wait table, because the code under test reaches both
// through globals. Distinct cells make a wrong row or column show up as a wrong time: row 2,
// column 4 holds 3040, a value found nowhere else. TearDown puts the table back and detaches the
// host, which is a member and dies with the fixture.
class TimingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHost(&sim);
        TrainingRunning = 0;
        TrainingClock = IntervalClock{};
        saved = SettingsStore.WaitTable;
        // Every cell distinct: row r, column c holds 1000 * (r + 1) + 10 * c.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 10; ++c) SettingsStore.WaitTable[r][c] = 1000 * (r + 1) + 10 * c;
    }
    void TearDown() override {
        SettingsStore.WaitTable = saved;
        TrainingRunning = 0;
        SetHost(nullptr);
    }

    SimulatedHost sim;
    WaitTableType saved{};
};

// --- PumpWait

struct PumpCase {
    std::string name;
    uint32_t ms;
    // Decides whether a stop matters at all: a wait that begins without a training runs its full
    // length whatever happens to TrainingRunning.
    bool runningAtStart;
    std::optional<uint64_t> stopAtMs;  // a handler finishes the training then
    uint64_t expectedEndMs;
};

class PumpWaitTest : public TimingTest, public ::testing::WithParamInterface<PumpCase> {};

TEST_P(PumpWaitTest, EndsOnTimeOrWhenTheRunningTrainingStops) {
    const PumpCase& c = GetParam();
    TrainingRunning = c.runningAtStart;
    uint64_t dispatchOfStop = 0;
    if (c.stopAtMs) {
        sim.ScheduleAt(*c.stopAtMs, [&] {
            TrainingRunning = 0;
            // Taken inside the handler, so an equal count after the wait proves that no further
            // dispatch followed the stop.
            dispatchOfStop = sim.DispatchCount();
        });
    }
    PumpWait(c.ms);
    EXPECT_EQ(sim.NowMs(), c.expectedEndMs);
    // A stop after the end of the wait is never dispatched, and one without a training does not
    // shorten it, so the comparison holds for neither.
    if (c.runningAtStart && c.stopAtMs && *c.stopAtMs < c.ms) {
        // Returned right after the dispatch in which the training stopped.
        EXPECT_EQ(sim.DispatchCount(), dispatchOfStop);
    }
    // Blocking between dispatches: a handful of passes, never one per microsecond.
    EXPECT_LE(sim.DispatchCount(), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PumpWaitTest,
    ::testing::Values(PumpCase{"NoTrainingFullLength", 2000, false, std::nullopt, 2000},
                      PumpCase{"EscapeWithoutTrainingKeepsLength", 2000, false, 700, 2000},
                      PumpCase{"TrainingStopsMidWait", 20000, true, 5000, 5000},
                      PumpCase{"TrainingRunsThrough", 20000, true, std::nullopt, 20000},
                      PumpCase{"NoTrainingLongWait", 20000, false, std::nullopt, 20000},
                      PumpCase{"StopAfterTheWaitDoesNotMatter", 3000, true, 9000, 3000}),
    [](const auto& info) { return info.param.name; });

// A zero wait still gives pending input one turn, and the clock does not move.
TEST_F(TimingTest, PumpWaitOfZeroDispatchesOnce) {
    sim.ScheduleAt(0, [] { TrainingRunning = 5; });
    PumpWait(0);
    EXPECT_EQ(sim.DispatchCount(), 1u);
    EXPECT_EQ(sim.NowMicros(), 0u);
    EXPECT_EQ(TrainingRunning, 5);  // the pending input was dispatched
}

TEST_F(TimingTest, PumpWaitRunsTimersWhileItWaits) {
    int ticks = 0;
    sim.StartTimer(1000, [&] { ++ticks; });
    // The timer fires at 1000 to 5000 and wakes the wait five times. The wait must go on after
    // each wake-up, and it ends at 5500, not at a tick.
    PumpWait(5500);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(sim.NowMs(), 5500u);
}

TEST_F(TimingTest, NestedPumpWaitInsideAHandlerEndsBothOnStop) {
    TrainingRunning = 1;
    bool innerReturned = false;
    // The inner wait starts at 100 and would last until 10100. The stop at 400 is dispatched by
    // the inner loop, so the outer one has to check TrainingRunning again when its handler
    // returns.
    sim.ScheduleAt(100, [&] {
        PumpWait(10000);  // a handler's own pause
        innerReturned = true;
    });
    sim.ScheduleAt(400, [] { TrainingRunning = 0; });
    PumpWait(20000);
    EXPECT_TRUE(innerReturned);
    EXPECT_EQ(sim.NowMs(), 400u);
}

// --- IntervalClock

TEST_F(TimingTest, SelectRowByKind) {
    // Kind 2 uses row 0 and kind 5 uses row 1. Any other number here, including 0 and -1, falls to
    // row 2, so the row is always a valid index.
    const std::pair<int32_t, int32_t> cases[] = {{2, 0}, {5, 1}, {3, 2},  {4, 2}, {6, 2},
                                                 {7, 2}, {0, 2}, {20, 2}, {-1, 2}};
    for (auto [kind, row] : cases) {
        TrainingClock.SelectRow(kind);
        EXPECT_EQ(TrainingClock.row, row) << "kind " << kind;
    }
}

TEST_F(TimingTest, ElapsedMsOnTheCounterKeepsTheSubMillisecondOrigin) {
    // The argument is an absolute time in microseconds, not a duration: the later call with 2000
    // moves the clock from 900 to 2000.
    sim.WaitForMessages(900);  // 0.9 ms
    TrainingClock.Start();
    EXPECT_TRUE(TrainingClock.highResolution);
    EXPECT_EQ(TrainingClock.frequency, 1000000);
    EXPECT_EQ(TrainingClock.startCount, 900);
    EXPECT_EQ(TrainingClock.startMs, 0u);
    sim.WaitForMessages(2000);
    // 2000 - 900 = 1100 microseconds, cut to 1 ms. Measuring from startMs, which is 0, would give
    // 2 and end waits early.
    EXPECT_EQ(TrainingClock.ElapsedMs(), 1u);  // 1.1 ms
    EXPECT_EQ(TrainingClock.nowCount, 2000);
    sim.WaitForMessages(7899);
    EXPECT_EQ(TrainingClock.ElapsedMs(), 6u);  // 6.999 ms truncated
}

TEST_F(TimingTest, ElapsedMsFallsBackToTheMillisecondClock) {
    sim.SetPerfCounterAvailable(false);
    sim.WaitForMessages(900);
    TrainingClock.Start();
    EXPECT_FALSE(TrainingClock.highResolution);
    EXPECT_EQ(TrainingClock.startMs, 0u);
    sim.WaitForMessages(2000);
    // Only 1.1 ms have passed, but this clock sees whole milliseconds: it read 0 at Start and
    // reads 2 now.
    EXPECT_EQ(TrainingClock.ElapsedMs(), 2u);  // whole ticks of the millisecond clock

    // The choice is made again at each Start.
    sim.SetPerfCounterAvailable(true);
    TrainingClock.Start();
    EXPECT_TRUE(TrainingClock.highResolution);
    sim.WaitForMessages(4500);
    EXPECT_EQ(TrainingClock.ElapsedMs(), 2u);
}

// --- PacedWait

struct LevelCase {
    std::string name;
    int32_t kind;
    int32_t level;
    uint64_t expectedMs;  // table value + 1
};

class PacedWaitLevelTest : public TimingTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(PacedWaitLevelTest, WaitsOneMillisecondPastTheTableValue) {
    const LevelCase& c = GetParam();
    TrainingRunning = 1;
    TrainingClock.SelectRow(c.kind);
    TrainingClock.Start();
    TrainingClock.PacedWait(c.level);
    // The wait goes on while the elapsed whole milliseconds are not above the table value, hence
    // one more millisecond than the table says.
    EXPECT_EQ(sim.NowMicros(), c.expectedMs * 1000);
    EXPECT_EQ(TrainingClock.startCount, static_cast<int64_t>(sim.NowMicros()));  // restarted
    EXPECT_LE(sim.DispatchCount(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Levels, PacedWaitLevelTest,
                         ::testing::Values(LevelCase{"EyeLevel1Suffix0", 2, 1, 1001},
                                           LevelCase{"EyeLevel10Suffix9", 2, 10, 1091},
                                           LevelCase{"ChaseLevel1Suffix0", 5, 1, 2001},
                                           LevelCase{"ChaseLevel10Suffix9", 5, 10, 2091},
                                           LevelCase{"BlockLevel1Suffix0", 7, 1, 3001},
                                           LevelCase{"BlockLevel5Suffix4", 7, 5, 3041},
                                           LevelCase{"BlockLevel10Suffix9", 3, 10, 3091}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TimingTest, PacedWaitCountsTheStepsOwnTime) {
    TrainingRunning = 1;
    SettingsStore.WaitTable[2][0] = 50;
    TrainingClock.SelectRow(7);
    TrainingClock.Start();
    // The interval runs from Start and not from the call, so after 30 ms of drawing the wait adds
    // only 21 ms to reach 51.
    sim.RunFor(30);  // the step draws for 30 ms
    TrainingClock.PacedWait(1);
    EXPECT_EQ(sim.NowMicros(), 51000u);
}

TEST_F(TimingTest, PacedWaitAfterTheIntervalHasPassedCostsNoDispatch) {
    TrainingRunning = 1;
    SettingsStore.WaitTable[2][0] = 50;
    TrainingClock.SelectRow(7);
    TrainingClock.Start();
    // At 51 ms the interval of 50 is already exceeded, so the call neither blocks nor dispatches.
    // It still restarts the clock, so the next step gets a full interval.
    sim.RunFor(51);
    const uint64_t before = sim.DispatchCount();
    TrainingClock.PacedWait(1);
    EXPECT_EQ(sim.DispatchCount(), before);
    EXPECT_EQ(sim.NowMs(), 51u);
    EXPECT_EQ(TrainingClock.ElapsedMs(), 0u);  // restarted
}

TEST_F(TimingTest, PacedWaitAtExactlyTheTableValueStillWaits) {
    TrainingRunning = 1;
    SettingsStore.WaitTable[2][0] = 50;
    TrainingClock.SelectRow(7);
    TrainingClock.Start();
    // The boundary case: 50 is not above 50, so one more millisecond is waited.
    sim.RunFor(50);
    TrainingClock.PacedWait(1);
    EXPECT_EQ(sim.NowMs(), 51u);
}

TEST_F(TimingTest, PacedWaitWithALevelOutsideTheTableSkipsTheWait) {
    TrainingRunning = 1;
    TrainingClock.SelectRow(7);
    // Valid levels are 1 to 10. The list takes the neighbours 0 and 11, the -1 of kinds without
    // speed, and INT32_MIN, for which computing level - 1 before checking the range would
    // overflow.
    for (int32_t level : {-1, 0, 11, 1000, INT32_MIN}) {
        TrainingClock.Start();
        const uint64_t before = sim.DispatchCount();
        const uint64_t now = sim.NowMicros();
        TrainingClock.PacedWait(level);
        EXPECT_EQ(sim.DispatchCount(), before) << "level " << level;
        EXPECT_EQ(sim.NowMicros(), now) << "level " << level;
    }
}

TEST_F(TimingTest, PacedWaitWithANegativeTableValueLastsUntilTheTrainingStops) {
    TrainingRunning = 1;
    // Row 1, column 3 is kind 5 at level 4. A negative value sets no deadline, so only the stop at
    // 7000 ends the wait, and the low dispatch count shows that it blocks rather than spins.
    SettingsStore.WaitTable[1][3] = -1;
    TrainingClock.SelectRow(5);
    TrainingClock.Start();
    sim.ScheduleAt(7000, [] { TrainingRunning = 0; });
    TrainingClock.PacedWait(4);
    EXPECT_EQ(sim.NowMs(), 7000u);
    EXPECT_LE(sim.DispatchCount(), 3u);
}

TEST_F(TimingTest, PacedWaitWithoutATrainingDispatchesOnceAndReturns) {
    // SetUp leaves TrainingRunning at 0, so the 3000 ms in the table do not apply. Input still
    // gets its one dispatch.
    TrainingClock.SelectRow(7);
    TrainingClock.Start();
    TrainingClock.PacedWait(1);
    EXPECT_EQ(sim.DispatchCount(), 1u);
    EXPECT_EQ(sim.NowMicros(), 0u);
}

TEST_F(TimingTest, PacedWaitFollowsAClockRestartedByAHandler) {
    TrainingRunning = 1;
    SettingsStore.WaitTable[2][0] = 50;
    TrainingClock.SelectRow(7);
    TrainingClock.Start();
    // The restart at 30 moves the end to 30 + 51 = 81. A deadline worked out once before the loop
    // would end at 51, so it has to follow the clock's current start.
    sim.ScheduleAt(30, [] { TrainingClock.Start(); });  // an exercise begins a measurement
    TrainingClock.PacedWait(1);
    EXPECT_EQ(sim.NowMs(), 81u);
}

TEST_F(TimingTest, PacedWaitKeepsItsDeadlineOnTheMillisecondClock) {
    sim.SetPerfCounterAvailable(false);
    TrainingRunning = 1;
    SettingsStore.WaitTable[2][2] = 40;
    TrainingClock.SelectRow(7);
    sim.WaitForMessages(300);  // 0.3 ms into millisecond 0
    TrainingClock.Start();
    TrainingClock.PacedWait(3);
    // Start saw millisecond 0, so the wait ends when the clock reads 41, although slightly less
    // than 41 ms have passed since Start.
    EXPECT_EQ(sim.NowMs(), 41u);
    EXPECT_LE(sim.DispatchCount(), 3u);
}

TEST_F(TimingTest, PacedStepsOfATrainingHoldTheirInterval) {
    TrainingRunning = 1;
    SettingsStore.WaitTable[1][9] = 4;  // chase at level 10: 5 ms a step
    TrainingClock.SelectRow(5);
    TrainingClock.Start();
    // Each call begins where the last one ended, so 200 steps of 5 ms make exactly 1000 ms. Any
    // time lost between two steps would add up here.
    for (int step = 0; step < 200; ++step) TrainingClock.PacedWait(10);
    EXPECT_EQ(sim.NowMs(), 1000u);
}

// --- TrainingProgress

struct TickCase {
    std::string name;
    int32_t total;
    // What Tick returns: -1 for nothing, 0 to 4 for a checkpoint, 999 for the end.
    std::vector<int32_t> events;  // the events of ticks 1, 2, ...
};

class TickTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickTest, EventsByTick) {
    const TickCase& c = GetParam();
    TrainingProgress p;
    p.Reset(c.total);
    std::vector<int32_t> got;
    for (size_t i = 0; i < c.events.size(); ++i) got.push_back(p.Tick());
    EXPECT_EQ(got, c.events);
}

// Checkpoint 0 comes on the first tick, and 1 to 4 come when the progress reaches 20, 40, 60 and
// 80 percent. Index i belongs to tick i + 1, so e[5] is tick 6, and 6 of 30 is 20 percent.
std::vector<int32_t> ThirtySeconds() {
    std::vector<int32_t> e(30, -1);
    e[0] = 0;
    e[5] = 1;
    e[11] = 2;
    e[17] = 3;
    e[23] = 4;
    e[29] = 999;
    return e;
}

// Checkpoint 0 needs a tick below 20 percent. With five seconds the first tick is already at 20,
// so it is missed and none of the others follow. With eight, ticks 2 and 3 stand at 25 and 37
// percent, so checkpoint 1 comes once and tick 3 is empty. A total of zero or less never reports
// an end.
INSTANTIATE_TEST_SUITE_P(
    Trainings, TickTest,
    ::testing::Values(TickCase{"ThirtySeconds", 30, ThirtySeconds()},
                      TickCase{"TwoSecondsNoCheckpoint", 2, {-1, 999}},
                      TickCase{"FiveSecondsFirstTickAlreadyAt20", 5, {-1, -1, -1, -1, 999}},
                      TickCase{"SixSecondsOneCheckpointPerTick", 6, {0, 1, 2, 3, 4, 999}},
                      TickCase{"EightSeconds", 8, {0, 1, -1, 2, 3, -1, 4, 999}},
                      TickCase{"ZeroTotalNeverEnds", 0, std::vector<int32_t>(50, -1)},
                      TickCase{"NegativeTotalNeverEnds", -30, std::vector<int32_t>(50, -1)}),
    [](const auto& info) { return info.param.name; });

TEST(TrainingProgressTest, PercentFollowsTheTicks) {
    TrainingProgress p;
    EXPECT_EQ(p.checkpoint, 4);
    p.Reset(30);
    p.Tick();
    EXPECT_EQ(p.Percent(), 3);
    for (int i = 0; i < 14; ++i) p.Tick();
    EXPECT_EQ(p.Percent(), 50);
    EXPECT_EQ(p.ticks, 15);

    // With a total of 0 a tick is not even counted, and Percent gives 0 instead of dividing by
    // zero.
    p.Reset(0);
    EXPECT_EQ(p.Tick(), -1);
    EXPECT_EQ(p.ticks, 0);
    EXPECT_EQ(p.Percent(), 0);
}

TEST(TrainingProgressTest, LongTrainingDoesNotOverflowThePercentage) {
    TrainingProgress p;
    p.Reset(INT32_MAX);
    // Two ticks before the end, ticks * 100 is far beyond 32 bits and needs a wider type.
    // Checkpoint 4 is the last one, so the next tick has nothing to report, and the one after it
    // reaches the total and returns 999.
    p.ticks = INT32_MAX - 2;
    p.checkpoint = 4;
    EXPECT_EQ(p.Tick(), -1);
    EXPECT_EQ(p.Percent(), 99);
    EXPECT_EQ(p.Tick(), 999);
}

}  // namespace
}  // namespace lumetra
