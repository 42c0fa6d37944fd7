#pragma once
// The map from the device clock (ns) to the mixer's frame counter, kept from the times of the
// device's pulls: a second-order loop (a delay-locked loop) that follows the device's rate.
//
// Devices differ in how their pull times stray from a straight line. A sound card's frames run
// off its own crystal: the pull times jitter around a line, and the map should stay on the line
// (a narrow loop). A device paced by sleeps (SDL's disk driver, some virtual devices) drifts: each
// period's length varies and the error adds up, so the map should follow each pull closely (a
// wide loop). The map tells them apart from the pull intervals themselves: jitter makes
// neighbouring intervals anti-correlated, drift leaves them independent. From the two variances it
// takes the steady-state gain of a Kalman filter on the pull times.

#include <cstdint>

namespace lumetra::tonewell {

class ClockMap {
  public:
    explicit ClockMap(uint32_t rate);
    // One observation: frame was the next frame to render at time ns.
    void Update(int64_t ns, uint64_t frame);
    // The frame due at time ns (may lie before the last observation).
    int64_t FrameAt(int64_t ns) const;
    bool Ready() const { return ready_; }
    double NsPerFrame() const { return ns_per_frame_; }
    // The gain the loop gives the latest observation's error (0 .. 1).
    double OffsetGain() const { return offset_gain_; }

  private:
    void Restart(double t, uint64_t frame);

    double nominal_ns_per_frame_;
    bool ready_ = false;
    double base_ns_ = 0;  // filtered time of base_frame_
    uint64_t base_frame_ = 0;
    double ns_per_frame_ = 0;  // filtered duration of one frame
    double settled_ns_ = 0;    // time since the map was (re)started, for the loop's bandwidth
    double offset_gain_ = 0;

    // Statistics of the raw pull intervals against the current rate.
    double last_ns_ = 0;
    uint64_t last_frame_ = 0;
    double last_d_ = 0;
    bool have_d_ = false;
    double var_d_ = 0;   // mean of d * d
    double cov_d1_ = 0;  // mean of d[k] * d[k - 1]
    uint32_t intervals_ = 0;
};

}  // namespace lumetra::tonewell
