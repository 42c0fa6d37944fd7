#include "libs/tonewell/clock_map.h"

#include <algorithm>
#include <cmath>

namespace lumetra::tonewell {

namespace {

// A jump of the device clock against the frames by more than this restarts the map (a stalled
// or restarted device, or one that runs much faster than real time, as a file writer may).
constexpr double kResyncNs = 50e6;
// The loop's bandwidth narrows from kWideHz to kNarrowHz over its first seconds: it locks onto
// the device's true rate quickly and then smooths the jitter of the device thread's wake-ups.
constexpr double kWideHz = 2.0;
constexpr double kNarrowHz = 0.2;
constexpr double kPi = 3.14159265358979323846;
// Pull intervals averaged for the noise estimate, and how many are needed before it is used.
constexpr uint32_t kStatWindow = 1024;
constexpr uint32_t kStatMinimum = 32;
// The drift variance is the difference of two estimates, each uncertain by a few per cent of
// var(d); only what stands clearly above that counts as drift.
constexpr double kDriftMargin = 0.25;

// Steady-state gain of a Kalman filter tracking a value that drifts with variance q per step,
// observed with noise of variance r.
double DriftGain(double q, double r) {
    if (q <= 0) return 0;
    if (r <= 0) return 1;
    const double p = 0.5 * (q + std::sqrt(q * q + 4 * q * r));
    return p / (p + r);
}

}  // namespace

ClockMap::ClockMap(uint32_t rate) : nominal_ns_per_frame_(1e9 / rate) {}

void ClockMap::Restart(double t, uint64_t frame) {
    ready_ = true;
    base_ns_ = t;
    base_frame_ = frame;
    ns_per_frame_ = nominal_ns_per_frame_;
    settled_ns_ = 0;
    offset_gain_ = 1;
    last_ns_ = t;
    last_frame_ = frame;
    have_d_ = false;
    var_d_ = cov_d1_ = 0;
    intervals_ = 0;
}

void ClockMap::Update(int64_t ns, uint64_t frame) {
    const double t = static_cast<double>(ns);
    if (!ready_ || frame < base_frame_) {
        Restart(t, frame);
        return;
    }
    if (frame == base_frame_) return;  // nothing was rendered since: no new information
    const double frames = static_cast<double>(frame - base_frame_);
    const double span = frames * ns_per_frame_;
    const double predicted = base_ns_ + span;
    const double e = t - predicted;
    if (std::fabs(e) > kResyncNs) {
        Restart(t, frame);
        return;
    }

    // Noise of the raw intervals: d is how much longer this interval was than its frames.
    const double d = (t - last_ns_) - static_cast<double>(frame - last_frame_) * ns_per_frame_;
    last_ns_ = t;
    last_frame_ = frame;
    intervals_ = std::min(intervals_ + 1, kStatWindow);
    const double a = 1.0 / intervals_;
    var_d_ += a * (d * d - var_d_);
    if (have_d_) cov_d1_ += a * (d * last_d_ - cov_d1_);
    last_d_ = d;
    have_d_ = true;

    settled_ns_ += span;
    const double hz = std::max(kNarrowHz, kWideHz / (1.0 + settled_ns_ * 1e-9));
    const double w = std::min(0.5, 2.0 * kPi * hz * span * 1e-9);
    double b = std::sqrt(2.0) * w;
    if (intervals_ >= kStatMinimum) {
        // Jitter of variance r gives var(d) = q + 2r and cov(d[k], d[k-1]) = -r.
        const double r = std::max(0.0, -cov_d1_);
        const double q = std::max(0.0, var_d_ - 2 * r - kDriftMargin * var_d_);
        b = std::max(b, DriftGain(q, r));
    }
    const double c = w * w;
    offset_gain_ = b;
    base_ns_ = predicted + b * e;
    base_frame_ = frame;
    ns_per_frame_ += c * e / frames;
    // A device's rate is within a few per cent of its nominal one; the clamp keeps a wild
    // observation from sending the map astray.
    ns_per_frame_ =
        std::clamp(ns_per_frame_, nominal_ns_per_frame_ * 0.9, nominal_ns_per_frame_ * 1.1);
}

int64_t ClockMap::FrameAt(int64_t ns) const {
    if (!ready_) return 0;
    return static_cast<int64_t>(base_frame_) +
           std::llround((static_cast<double>(ns) - base_ns_) / ns_per_frame_);
}

}  // namespace lumetra::tonewell
