/*
 * Checks that RandomBelow draws a repeatable sequence from the seed that SeedRandom takes from the
 * host's calendar seconds, and that its results stay within the bound.
 */
#include "engine/timing/random_numbers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/simulated_host.h"

namespace lumetra {
namespace {

class RandomTest : public ::testing::Test {
  protected:
    void SetUp() override { SetHost(&sim); }
    void TearDown() override { SetHost(nullptr); }

    std::vector<int32_t> Draw(int32_t n, int count) {
        std::vector<int32_t> v;
        for (int i = 0; i < count; ++i) v.push_back(RandomBelow(n));
        return v;
    }

    SimulatedHost sim;
};

TEST_F(RandomTest, SequenceOfTheWindowsCLibraryForSeedOne) {
    sim.SetCalendarSeconds(1);
    SeedRandom();
    // A bound of 32768 lets the generator's 15-bit numbers, 0 to 32767, through unchanged.
    EXPECT_EQ(Draw(32768, 5), (std::vector<int32_t>{41, 18467, 6334, 26500, 19169}));
}

TEST_F(RandomTest, SameSeedSameNumbers) {
    sim.SetCalendarSeconds(1234567890);
    SeedRandom();
    const auto first = Draw(100, 50);
    // The calendar has not moved since the first seeding, so the seed is the same.
    SeedRandom();
    EXPECT_EQ(Draw(100, 50), first);
    for (int32_t v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 100);
    }

    sim.RunFor(1000);  // one second later: another seed, another sequence
    SeedRandom();
    EXPECT_NE(Draw(100, 50), first);
}

TEST_F(RandomTest, ZeroGivesZeroAndNegativeStaysInRange) {
    sim.SetCalendarSeconds(7);
    SeedRandom();
    EXPECT_EQ(RandomBelow(0), 0);
    // A bound of -4 acts like 4 and gives 0 to 3.
    for (int32_t v : Draw(-4, 100)) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 4);
    }
    EXPECT_EQ(Draw(1, 10), std::vector<int32_t>(10, 0));
}

}  // namespace
}  // namespace lumetra
