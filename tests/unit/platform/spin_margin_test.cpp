#include "platform/spin_margin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace lumetra {
namespace {

constexpr int64_t kUs = 1000;
constexpr int64_t kMs = 1000000;

// One wait on a simulated clock, as the host makes it: sleep until the margin before the
// deadline, wake `lateness` after that, record it, then dispatch until the deadline. Returns how
// far past the deadline the wait ended (0 when the spin absorbed the late wake).
int64_t SimulatedWait(SpinMargin& m, int64_t waitNs, int64_t lateness) {
    const int64_t deadline = waitNs;
    const int64_t until = deadline - m.MarginNs(waitNs);
    const int64_t woke = until + lateness;
    m.Record(lateness);
    return std::max<int64_t>(woke - deadline, 0);
}

TEST(SpinMargin, StaysWithinItsBoundsWhateverTheLateness) {
    struct Case {
        const char* name;
        int64_t lateness;
    };
    const Case cases[] = {
        {"on_time", 0},          {"early", -5 * kMs},  {"slightly_late", 40 * kUs},
        {"half_ms", 500 * kUs},  {"ten_ms", 10 * kMs}, {"suspended", 30000 * kMs},
        {"huge", INT64_MAX / 2},
    };
    for (const Case& c : cases) {
        SpinMargin m;
        for (int i = 0; i < 300; ++i) {
            m.Record(c.lateness);
            for (int64_t wait : {0 * kMs, 1 * kMs, 5 * kMs, 20 * kMs, 1000 * kMs}) {
                const int64_t margin = m.MarginNs(wait);
                ASSERT_GE(margin, SpinMargin::kFloorNs) << c.name;
                ASSERT_LE(margin, SpinMargin::kCeilingNs) << c.name;
                // The per-wait budget holds unless it is below the floor.
                ASSERT_LE(margin, std::max(wait / SpinMargin::kBudgetShare, SpinMargin::kFloorNs))
                    << c.name << " wait " << wait;
            }
        }
    }
}

TEST(SpinMargin, LearnsSteadyLatenessSoWaitsEndOnTime) {
    SpinMargin m;
    // A quiet machine: the floor covers wakes a few microseconds late.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(SimulatedWait(m, 20 * kMs, 5 * kUs), 0);
    EXPECT_EQ(m.LearnedNs(), SpinMargin::kFloorNs);

    // A busy spell: wakes 300..700 us late. The first few waits overshoot, then none does.
    std::vector<int64_t> late;
    for (int i = 0; i < 300; ++i)
        late.push_back(SimulatedWait(m, 20 * kMs, (300 + i % 5 * 100) * kUs));
    EXPECT_GT(late[0], 0);
    for (size_t i = 5; i < late.size(); ++i) EXPECT_EQ(late[i], 0) << "wait " << i;
    EXPECT_GE(m.LearnedNs(), 700 * kUs);
    EXPECT_LE(m.LearnedNs(), 1000 * kUs);  // a high quantile plus a reserve, not far beyond

    // Short waits keep to their budget even though the lateness is known.
    EXPECT_EQ(m.MarginNs(5 * kMs), 5 * kMs / SpinMargin::kBudgetShare);

    // The spell ends: within one window the margin is back at the floor.
    for (size_t i = 0; i < SpinMargin::kWindow; ++i) SimulatedWait(m, 20 * kMs, 5 * kUs);
    EXPECT_EQ(m.LearnedNs(), SpinMargin::kFloorNs);
}

TEST(SpinMargin, RareLateWakesDoNotRaiseIt) {
    SpinMargin m;
    // Two wakes 5 ms late in every window of quiet ones: below the quantile taken.
    for (int i = 0; i < 1000; ++i) {
        m.Record(i % 64 == 0 ? 5 * kMs : 10 * kUs);
        ASSERT_EQ(m.LearnedNs(), SpinMargin::kFloorNs) << "sleep " << i;
    }
}

}  // namespace
}  // namespace lumetra
