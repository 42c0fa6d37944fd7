#include "platform/spin_margin.h"

#include <algorithm>

namespace lumetra {

namespace {

// The quantile taken: the third-latest wake of the window, about the 98th percentile.
constexpr size_t kFromTop = 3;
// Reserve on top of the quantile, for a wake a little later than any recent one.
constexpr int64_t kReserveNs = 30000;

}  // namespace

void SpinMargin::Record(int64_t latenessNs) {
    samples_[next_] = std::max<int64_t>(latenessNs, 0);
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
    if (count_ < kFromTop) {
        learned_ = kFloorNs;
        return;
    }
    std::array<int64_t, kWindow> sorted = samples_;
    const auto end = sorted.begin() + static_cast<ptrdiff_t>(count_);
    const auto at = end - static_cast<ptrdiff_t>(kFromTop);
    std::nth_element(sorted.begin(), at, end);
    const int64_t q = *at;
    // Past the ceiling (a suspended laptop wakes seconds late) the arithmetic is skipped.
    const int64_t wanted = q > kCeilingNs ? kCeilingNs : q + q / 4 + kReserveNs;
    learned_ = std::clamp(wanted, kFloorNs, kCeilingNs);
}

int64_t SpinMargin::MarginNs(int64_t waitNs) const {
    const int64_t budget = std::max(waitNs / kBudgetShare, kFloorNs);
    return std::min(learned_, budget);
}

}  // namespace lumetra
