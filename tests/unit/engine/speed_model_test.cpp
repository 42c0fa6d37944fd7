/*
 * Checks how a speed level moves: by itself on second ticks, through the learner's arrows, and
 * through the slider and the mode selector. A test puts a base level and a mode into an entry with
 * UseEntry and then calls LoadFromEntry, so the entry has to be ready before the model is loaded.
 * Results show up in three places: the live state in TrainingSpeed, the stored base and mode in
 * params 9 and 10 of the entry, and the levels shown in window.speeds. The closing tests cover the
 * pointer zones, the bar widths and the time menu, most of them through plain functions.
 */
#include "engine/speed_model.h"

#include <map>
#include <string>

#include "engine_fixture.h"

namespace lumetra {
namespace {

// --- automatic changes

struct TickPlan {
    std::string name;
    int32_t kind;
    int32_t base;
    int32_t mode;
    // Seconds left out of the map are not checked, so a plan may list just the interesting ones.
    // The highest key also sets how long the test runs, which is why the map must not be empty.
    std::map<int, int32_t> levelAtSecond;  // expected level after the tick of that second
};

class SpeedTickTest : public EngineTest, public ::testing::WithParamInterface<TickPlan> {};

TEST_P(SpeedTickTest, LevelBySecond) {
    const TickPlan& p = GetParam();
    UseEntry(p.kind, 1, p.base, p.mode);
    TrainingSpeed.LoadFromEntry();
    // The call with true restarts the count and is not itself a second: the first automatic step
    // is expected at the fourth call with false.
    TrainingSpeed.SpeedTick(true);
    const int last = p.levelAtSecond.rbegin()->first;
    for (int second = 1; second <= last; ++second) {
        TrainingSpeed.SpeedTick(false);
        if (auto it = p.levelAtSecond.find(second); it != p.levelAtSecond.end()) {
            EXPECT_EQ(TrainingSpeed.CurrentLevel(), it->second) << "second " << second;
        }
    }
}

// Builds the expected climb and descent of mode 0 from base 3. The level changes by one every four
// seconds, so second 20 gives 3 + 20 / 4 = 8 and second 40 gives 10 - (40 - 28) / 4 = 7. The
// initial entries at 3, 7 and 59 pin the second just before a change, so a step that comes early
// fails too.
std::map<int, int32_t> ModeZeroFromThree() {
    std::map<int, int32_t> m{{1, 3}, {3, 3}, {4, 4}, {7, 4}, {8, 5}};
    for (int s = 4; s <= 28; s += 4) m[s] = 3 + s / 4;           // up to 10 at 28
    for (int s = 32; s <= 56; s += 4) m[s] = 10 - (s - 28) / 4;  // back to 3 at 56
    m[59] = 3;
    m[60] = 4;  // and up again
    return m;
}

// Base 10 in mode 0 has no room above and may not go below its base, so it stays put. Mode 1 does
// not climb steadily: from base 2 it goes 3, 2, 3, 2 and reaches 4 only at second 24. From base 9
// its step to 10 lasts a single second, 4 to 5, and then falls back to 9.
INSTANTIATE_TEST_SUITE_P(
    Modes, SpeedTickTest,
    ::testing::Values(
        TickPlan{"ModeZeroBaseThree", kKindBlock, 3, 0, ModeZeroFromThree()},
        TickPlan{"ModeZeroBaseTenStays", kKindBlock, 10, 0, {{4, 10}, {8, 10}, {12, 10}, {60, 10}}},
        TickPlan{"ModeOneBaseTwo",
                 kKindChase,
                 2,
                 1,
                 {{3, 2},
                  {4, 3},
                  {8, 2},
                  {12, 3},
                  {16, 2},
                  {20, 3},
                  {24, 4},
                  {28, 3},
                  {32, 2},
                  {36, 3},
                  {40, 4},
                  {44, 3},
                  {48, 2},
                  {52, 3},
                  {55, 3},
                  {56, 4},
                  {60, 3}}},
        TickPlan{"ModeOneAtTenFallsBackAndStopsAtBase",
                 kKindScat,
                 9,
                 1,
                 {{4, 10}, {5, 9}, {8, 9}, {12, 10}, {13, 9}, {16, 9}}},
        TickPlan{"ModeTwoStays", kKindLineCatch, 4, 2, {{4, 4}, {28, 4}, {60, 4}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(EngineTest, SwitchingFromThePatternToUpAndDownKeepsTheLevelMoving) {
    TrainingEntry& e = UseEntry(kKindBlock, 1, 3, 1);
    TrainingSpeed.LoadFromEntry();
    TrainingSpeed.SpeedTick(true);
    for (int s = 1; s <= 30; ++s) TrainingSpeed.SpeedTick(false);
    ASSERT_EQ(TrainingSpeed.CurrentLevel(), 4);  // the pattern's level at second 30
    // A training counts as running just for this call, because without one the selector stores the
    // mode and leaves the rest of the state alone.
    TrainingRunning = 1;
    EXPECT_EQ(TrainingSpeed.ChooseSpeedMode(0), 0);  // from mode 1: the count goes on
    TrainingRunning = 0;
    EXPECT_EQ(e.param(10), 0);
    // Thirty seconds are already counted, more than the four a step needs, so the very first tick
    // in mode 0 lifts the level from 4 to 5. Counting then starts afresh: three ticks change
    // nothing and the fourth gives 6.
    TrainingSpeed.SpeedTick(false);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 5);
    for (int s = 0; s < 3; ++s) TrainingSpeed.SpeedTick(false);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 5);
    TrainingSpeed.SpeedTick(false);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 6);  // then every four seconds
}

TEST_F(EngineTest, HeldLevelGetsNoAutomaticChangesUntilEnterCommits) {
    TrainingEntry& e = UseEntry(kKindBlock, 1, 3, 0);
    TrainingSpeed.LoadFromEntry();
    TrainingSpeed.StepLevel(+1, true);  // Right arrow
    TrainingSpeed.StepLevel(+1, true);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 5);
    EXPECT_TRUE(TrainingSpeed.held);
    EXPECT_EQ(e.param(9), 3);  // not committed yet
    // Eight ticks would be two automatic steps in mode 0, so an unchanged 5 shows that the hold
    // blocks them.
    for (int s = 0; s < 8; ++s) TrainingSpeed.SpeedTick(false);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 5);

    // An argument of 0 commits the current level, here 5, while a level such as 10 is committed as
    // given. Committing also releases the hold.
    EXPECT_EQ(TrainingSpeed.CommitBase(0), 5);  // Enter
    EXPECT_EQ(e.param(9), 5);
    EXPECT_FALSE(TrainingSpeed.held);
    EXPECT_EQ(TrainingSpeed.baseLevel, 5);
    for (int s = 0; s < 4; ++s) TrainingSpeed.SpeedTick(false);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 6);  // automatic changes resumed from the new base
}

// --- the learner's arrows

struct ArrowCase {
    std::string name;
    int32_t start;
    int32_t delta;
    int32_t level;
    // The expected baseLevel after the key. A learner's step moves the base along with the level
    // in both directions, unlike an automatic step, which leaves the base as its lower limit.
    int32_t base;
};

class ArrowTest : public EngineTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowTest, StepByLearner) {
    const ArrowCase& c = GetParam();
    UseEntry(kKindBlock, 1, c.start, 0);
    TrainingSpeed.LoadFromEntry();
    TrainingSpeed.StepLevel(c.delta, true);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), c.level);
    EXPECT_EQ(TrainingSpeed.baseLevel, c.base);
    // The hold is set even when the level is at its limit and the key changes nothing, as in the
    // cases at 10 and at 1.
    EXPECT_TRUE(TrainingSpeed.held);
    EXPECT_EQ(window.speeds.back(), c.level);
}

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowTest,
                         ::testing::Values(ArrowCase{"RightAtTen", 10, +1, 10, 10},
                                           ArrowCase{"LeftAtOne", 1, -1, 1, 1},
                                           ArrowCase{"RightAtFive", 5, +1, 6, 6},
                                           ArrowCase{"LeftAtFive", 5, -1, 4, 4}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EngineTest, AutomaticStepDownStopsAtTheBase) {
    UseEntry(kKindBlock, 1, 4, 0);
    TrainingSpeed.LoadFromEntry();
    // With false as the second argument the step counts as automatic: from base 4 it cannot go
    // down, and after one step up to 5 it can return to 4 but no further. It never sets the hold.
    TrainingSpeed.StepLevel(-1, false);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 4);
    TrainingSpeed.StepLevel(+1, false);
    TrainingSpeed.StepLevel(-1, false);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 4);
    EXPECT_FALSE(TrainingSpeed.held);
}

TEST_F(EngineTest, SetLevelZeroReturnsToTheBaseAndCommitsIt) {
    TrainingEntry& e = UseEntry(kKindChase, 1, 6, 0);
    TrainingSpeed.LoadFromEntry();
    // A level set directly is not stored: param 9 stays 6 while the level is 9. Zero stands for
    // the base rather than a level, so the next call brings back 6.
    TrainingSpeed.SetLevel(9);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 9);
    EXPECT_EQ(e.param(9), 6);
    TrainingSpeed.SetLevel(0);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 6);
    EXPECT_EQ(e.param(9), 6);
    EXPECT_EQ(TrainingSpeed.CommitBase(10), 10);
    EXPECT_EQ(TrainingSpeed.stepDirection, 0);
    EXPECT_EQ(e.param(9), 10);
}

// A base of -1 marks a kind without speed. Ticks, arrows and direct levels leave it at -1, and
// CommitBase and ChooseSpeedMode return 0 and -1 without writing to the entry, so the -1 markers
// survive.
TEST_F(EngineTest, KindWithoutSpeedIgnoresEveryChange) {
    TrainingEntry& e = UseEntry(kKindNumber, 1, -1, -1);
    TrainingSpeed.LoadFromEntry();
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), -1);
    EXPECT_EQ(window.speeds, std::vector<int32_t>{-1});  // shown as "-"
    TrainingSpeed.SetLevel(5);
    TrainingSpeed.StepLevel(+1, true);
    TrainingSpeed.SpeedTick(false);
    EXPECT_EQ(TrainingSpeed.CommitBase(0), 0);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), -1);
    EXPECT_EQ(e.param(9), -1);
    EXPECT_EQ(TrainingSpeed.ChooseSpeedMode(10), -1);
    EXPECT_EQ(e.param(10), -1);
}

// --- slider, mode selector, time menu

TEST(SpeedControlsTest, SliderAndSelectorZones) {
    // Pairs sit on both sides of a zone border, such as 12 and 13, and positions beyond the bar
    // are clamped to levels 1 and 10, since a drag can leave the control.
    const std::pair<int32_t, int32_t> slider[] = {{0, 1},    {12, 1},   {13, 2}, {64, 5},
                                                  {128, 10}, {200, 10}, {-20, 1}};
    for (auto [x, level] : slider) EXPECT_EQ(SliderLevelAt(x), level) << "x " << x;
    const std::pair<int32_t, int32_t> selector[] = {{0, 0}, {36, 0}, {37, 1}, {76, 1}, {77, 2}};
    for (auto [x, mode] : selector) EXPECT_EQ(SpeedModeAt(x), mode) << "x " << x;
    EXPECT_EQ(SpeedModeIndicatorX(2), 134);
    EXPECT_EQ(SpeedBarWidth(10), 129);
    EXPECT_EQ(SpeedBarWidth(1), 12);
    // Levels outside 1 to 10 get no bar at all, which covers the -1 of kinds without speed.
    EXPECT_EQ(SpeedBarWidth(-1), 0);
    EXPECT_EQ(SpeedBarWidth(11), 0);
}

TEST_F(EngineTest, SliderSetsTheLevelUnderThePointer) {
    UseEntry(kKindBlock, 1, 3, 0);
    TrainingSpeed.LoadFromEntry();
    // Loading has already shown level 3, so the record is emptied to leave just what the slider
    // shows.
    window.speeds.clear();
    EXPECT_EQ(TrainingSpeed.SlideTo(128), 10);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 10);
    EXPECT_EQ(TrainingSpeed.SlideTo(130), 10);  // same level: not shown again
    EXPECT_EQ(window.speeds, std::vector<int32_t>{10});
}

TEST_F(EngineTest, LeavingModeTwoDuringATrainingReleasesAndRestartsTheCount) {
    TrainingEntry& e = UseEntry(kKindBlock, 1, 3, 2);
    TrainingSpeed.LoadFromEntry();
    TrainingSpeed.StepLevel(+1, true);
    TrainingSpeed.speedTicks = 3;
    TrainingRunning = 1;
    // The argument is a pointer position, not a mode: 20 lies in the zone from 0 to 36 and selects
    // mode 0. Leaving mode 2 clears the count of 3, whereas leaving mode 1 keeps it.
    EXPECT_EQ(TrainingSpeed.ChooseSpeedMode(20), 0);
    EXPECT_EQ(e.param(10), 0);
    EXPECT_FALSE(TrainingSpeed.held);
    EXPECT_EQ(TrainingSpeed.speedTicks, 0);

    // Without a training the mode is only stored.
    TrainingRunning = 0;
    e.param(10) = 2;
    TrainingSpeed.StepLevel(+1, true);
    EXPECT_EQ(TrainingSpeed.ChooseSpeedMode(50), 1);
    EXPECT_TRUE(TrainingSpeed.held);
}

TEST(TimeMenuTest, ItemsValuesAndLabels) {
    // Values are minutes, with 0 standing for half a minute. Captions are compared byte by byte,
    // and the one-digit minutes use full-width digits while 10, 15 and 30 use ASCII ones, so
    // retyping them can break the match.
    const std::pair<const char*, int32_t> expected[] = {
        {"30秒", 0}, {"１分", 1},  {"２分", 2},  {"３分", 3},
        {"５分", 5}, {"10分", 10}, {"15分", 15}, {"more...", kAskValue}};
    ASSERT_EQ(kTimeMenuItems.size(), std::size(expected));
    for (size_t i = 0; i < kTimeMenuItems.size(); ++i) {
        EXPECT_STREQ(kTimeMenuItems[i].caption, expected[i].first);
        EXPECT_EQ(kTimeMenuItems[i].value, expected[i].second);
    }
    EXPECT_STREQ(kTimeMenuItems[6].name, "N151");
    EXPECT_EQ(TimeLabelText(0), ".5");
    EXPECT_EQ(TimeLabelText(15), "15");

    // Blanks around the number and one sign are accepted, and a negative number passes through.
    // Empty text, trailing characters, a doubled sign or a number too large for 32 bits give the
    // default of 30.
    const std::pair<const char*, int32_t> inputs[] = {
        {"7", 7},    {" 12 ", 12},        {"+4", 4},   {"", 30},  {"abc", 30},
        {"5分", 30}, {"99999999999", 30}, {"+-3", 30}, {"-2", -2}};
    for (auto [text, value] : inputs) EXPECT_EQ(TimeFromInputText(text), value) << text;

    EXPECT_EQ(TimeBarWidth(0, 200), 0);
    EXPECT_EQ(TimeBarWidth(-5, 200), 0);
    EXPECT_EQ(TimeBarWidth(50, 200), 100);
    // Three percent of 129 is 3.87, and the fraction is dropped.
    EXPECT_EQ(TimeBarWidth(3, 129), 3);
}

}  // namespace
}  // namespace lumetra
