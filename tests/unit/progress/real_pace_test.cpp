// The real pace of the text exercises: the step's extra millisecond and the chase's pauses.
#include <gtest/gtest.h>

#include "engine/real_pace.h"

namespace lumetra {
namespace {

struct PaceCase {
    const char* name;
    ChaseLayout layout;
    double cpm;
};

class ChasePace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(ChasePace, CharactersPerMinuteOfAFullPage) {
    EXPECT_NEAR(ChasePaceCpm(GetParam().layout), GetParam().cpm, 0.01);
}

// A page of 10 x 4 characters: 40 steps, 4 of them end a line, 1 starts the page.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ChasePace,
    ::testing::Values(
        // Level 5 (45 ms, page pause 200): 35 plain steps of 46 ms, 4 line ends of 46 ms, the
        // page start 200 ms: 2,034 ms for 40 characters.
        PaceCase{"NoLineEndPause", {45, 200, 0, 10, 4}, 40 * 60000.0 / (39 * 46 + 200)},
        // Variant 1: each line end lasts 200 ms.
        PaceCase{"LineEndPause", {45, 200, 200, 10, 4}, 40 * 60000.0 / (35 * 46 + 4 * 200 + 200)},
        // Level 1 (100 ms) is slower than the page pause of level 10 would be: the step wins.
        PaceCase{"StepLongerThanPause", {100, 50, 0, 10, 4}, 40 * 60000.0 / (40 * 101)},
        // One character a line: every step ends a line, the first also pauses for the page.
        PaceCase{"OneCharacterLines", {5, 100, 200, 1, 4}, 4 * 60000.0 / (3 * 200 + 300)},
        PaceCase{"EmptyLayout", {45, 200, 0, 0, 4}, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownStepPace, ShownCharactersOverTheStepsInterval) {
    EXPECT_DOUBLE_EQ(PacedStepMs(5), 6.0);
    EXPECT_DOUBLE_EQ(ShownStepPaceCpm(20, 299), 20 * 60000.0 / 300);
    EXPECT_DOUBLE_EQ(ShownStepPaceCpm(0, 299), 0.0);
}

}  // namespace
}  // namespace lumetra
