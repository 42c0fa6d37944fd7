#include "libs/tonewell/mixer.h"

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

}  // namespace

ClockMap::ClockMap(uint32_t rate) : nominal_ns_per_frame_(1e9 / rate) {}

void ClockMap::Update(int64_t ns, uint64_t frame) {
    const double t = static_cast<double>(ns);
    if (!ready_ || frame <= base_frame_) {
        if (!ready_ || frame < base_frame_) {
            ready_ = true;
            base_ns_ = t;
            base_frame_ = frame;
            ns_per_frame_ = nominal_ns_per_frame_;
            settled_ns_ = 0;
        }
        return;
    }
    const double frames = static_cast<double>(frame - base_frame_);
    const double span = frames * ns_per_frame_;
    const double predicted = base_ns_ + span;
    const double e = t - predicted;
    if (std::fabs(e) > kResyncNs) {
        base_ns_ = t;
        base_frame_ = frame;
        ns_per_frame_ = nominal_ns_per_frame_;
        settled_ns_ = 0;
        return;
    }
    settled_ns_ += span;
    const double hz = std::max(kNarrowHz, kWideHz / (1.0 + settled_ns_ * 1e-9));
    const double w = std::min(0.5, 2.0 * kPi * hz * span * 1e-9);
    const double b = std::sqrt(2.0) * w;
    const double c = w * w;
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

Mixer::Mixer(uint32_t rate, uint32_t latencyFrames)
    : rate_(rate), latency_(latencyFrames), clock_(rate) {}

uint64_t Mixer::Post(Command c) {
    const uint32_t tail = tail_.load(std::memory_order_relaxed);
    const uint32_t head = head_.load(std::memory_order_acquire);
    if (tail - head >= kQueueSize) return 0;
    c.seq = next_seq_++;
    queue_[tail % kQueueSize] = c;
    tail_.store(tail + 1, std::memory_order_release);
    return c.seq;
}

void Mixer::Activate(uint16_t v) {
    Voice& voice = voices_[v];
    if (voice.active) return;
    voice.active = true;
    voice.listIndex = active_count_;
    active_list_[active_count_++] = v;
    published_active_[v].store(1, std::memory_order_release);
}

void Mixer::Deactivate(uint16_t v) {
    Voice& voice = voices_[v];
    if (!voice.active) return;
    voice.active = false;
    const uint16_t last = active_list_[--active_count_];
    active_list_[voice.listIndex] = last;
    voices_[last].listIndex = voice.listIndex;
    published_active_[v].store(0, std::memory_order_release);
}

void Mixer::Apply(const Command& c) {
    if (c.voice >= kMaxVoices) return;
    Voice& v = voices_[c.voice];
    switch (c.kind) {
        case Command::Kind::Attach:
            Deactivate(c.voice);
            v = Voice{};
            v.frames = c.frames;
            v.length = c.length;
            v.attached = true;
            break;
        case Command::Kind::Detach:
            Deactivate(c.voice);
            v = Voice{};
            break;
        case Command::Kind::Play:
            if (!v.attached) break;
            // Every Play restores full volume and centre pan; a sounding voice goes on.
            v.gainLeft = v.gainRight = 1.0f;
            if (!v.active) {
                int64_t due = clock_.FrameAt(c.stampNs) + static_cast<int64_t>(latency_);
                v.start = std::max<int64_t>(due, static_cast<int64_t>(position_));
                Activate(c.voice);
            }
            break;
        case Command::Kind::Stop:
            Deactivate(c.voice);
            break;
        case Command::Kind::SetGain:
            v.gainLeft = c.gainLeft;
            v.gainRight = c.gainRight;
            break;
    }
}

void Mixer::Render(float* out, uint32_t frames, int64_t nowNs) {
    clock_.Update(nowNs, position_);

    uint32_t head = head_.load(std::memory_order_relaxed);
    const uint32_t tail = tail_.load(std::memory_order_acquire);
    uint64_t last_seq = 0;
    while (head != tail) {
        const Command& c = queue_[head % kQueueSize];
        Apply(c);
        last_seq = c.seq;
        ++head;
    }
    head_.store(head, std::memory_order_release);
    if (last_seq) done_seq_.store(last_seq, std::memory_order_release);

    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    const int64_t begin = static_cast<int64_t>(position_);
    const int64_t end = begin + frames;
    for (uint16_t i = 0; i < active_count_;) {
        const uint16_t id = active_list_[i];
        Voice& v = voices_[id];
        const int64_t v_end = v.start + v.length;
        const int64_t from = std::max(begin, v.start);
        const int64_t to = std::min(end, v_end);
        const float gl = v.gainLeft, gr = v.gainRight;
        for (int64_t f = from; f < to; ++f) {
            const float* s = v.frames + 2 * (f - v.start);
            float* o = out + 2 * (f - begin);
            o[0] += gl * s[0];
            o[1] += gr * s[1];
        }
        if (v_end <= end) {
            Deactivate(id);  // moves the last active voice into slot i
        } else {
            ++i;
        }
    }
    position_ = static_cast<uint64_t>(end);
}

}  // namespace lumetra::tonewell
