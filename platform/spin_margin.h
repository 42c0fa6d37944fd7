#pragma once
// How long before a deadline the Qt host's precise wait stops sleeping and dispatches in a loop.
//
// A sleeping thread wakes late when the machine is busy: the kernel must first find it a core.
// The host tells this piece how late each of its sleeps ended, and starts the final dispatch loop
// that much earlier: the margin is a high quantile of the recent lateness plus a reserve, never
// below a floor (a dispatch pass and a clock read) and never above a ceiling that keeps the spin
// within its CPU budget, both overall and as a share of the wait. A rare late wake does not move
// the quantile; a busy spell raises it within a few waits and it falls back once the spell ends.
//
// Pure arithmetic on the figures it is given; no clock. UI thread only (not synchronised).

#include <array>
#include <cstddef>
#include <cstdint>

namespace lumetra {

class SpinMargin {
  public:
    static constexpr int64_t kFloorNs = 120000;
    static constexpr int64_t kCeilingNs = 2000000;
    // At most this share of a wait is spent spinning (1/kBudgetShare).
    static constexpr int64_t kBudgetShare = 20;
    // Lateness is remembered over this many sleeps.
    static constexpr size_t kWindow = 128;

    SpinMargin() = default;

    // Records that a sleep asked to end at some moment ended latenessNs after it (a negative
    // value, an early end, counts as on time).
    void Record(int64_t latenessNs);

    // How long before its deadline a wait of waitNs in all stops sleeping: in
    // [kFloorNs, kCeilingNs], and at most waitNs / kBudgetShare unless that is below the floor.
    int64_t MarginNs(int64_t waitNs) const;

    // The learned margin before the per-wait budget, in [kFloorNs, kCeilingNs].
    int64_t LearnedNs() const { return learned_; }

  private:
    std::array<int64_t, kWindow> samples_{};
    size_t count_ = 0;
    size_t next_ = 0;
    int64_t learned_ = kFloorNs;
};

}  // namespace lumetra
