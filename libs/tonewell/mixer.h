#pragma once
// The mixer: pure code that renders stereo float frames on request. Time in here is frames.
//
// The device thread calls Render for each period it needs; the API thread only posts commands
// into a single-producer, single-consumer queue of fixed size, which Render drains at the start
// of each pass, and reads the state Render publishes (which commands are done, which voices are
// sounding). Render never blocks, allocates or frees.
//
// A Play carries the time of its call on the device clock. Render keeps a filtered map from that
// clock to its frame counter (a delay-locked loop over the times of its own calls) and starts the
// voice at the call's frame plus a fixed latency, so the spacing of calls is the spacing of the
// sounds to the frame, whatever the period. A command that arrives after its frame was already
// rendered starts at the beginning of the pass that received it.

#include <array>
#include <atomic>
#include <cstdint>

#include "libs/tonewell/clock_map.h"

namespace lumetra::tonewell {

struct Command {
    enum class Kind : uint8_t { Attach, Detach, Play, Stop, SetGain };
    Kind kind = Kind::Play;
    uint16_t voice = 0;
    uint32_t length = 0;            // Attach: frames
    const float* frames = nullptr;  // Attach: interleaved stereo, owned by the API side
    int64_t stampNs = 0;            // Play: time of the call
    float gainLeft = 1.0f;          // SetGain
    float gainRight = 1.0f;
    uint64_t seq = 0;  // set by Post
};

class Mixer {
  public:
    static constexpr uint16_t kMaxVoices = 512;
    static constexpr uint32_t kQueueSize = 4096;

    // rate: frames per second; latencyFrames: the distance from a Play's call to its first frame.
    Mixer(uint32_t rate, uint32_t latencyFrames);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    uint32_t Rate() const { return rate_; }
    uint32_t LatencyFrames() const { return latency_; }

    // --- API thread (one producer at a time)
    // Queues c and returns its sequence number (from 1), or 0 when the queue is full.
    uint64_t Post(Command c);
    // Every command up to this sequence number has been carried out.
    uint64_t DoneSeq() const { return done_seq_.load(std::memory_order_acquire); }
    // The voice is scheduled or sounding, as of DoneSeq().
    bool VoiceActive(uint16_t voice) const {
        return voice < kMaxVoices && published_active_[voice].load(std::memory_order_acquire);
    }

    // --- device thread
    // Drains the commands and renders frames stereo frames into out (2 * frames floats), the
    // first of them being frame Position(); nowNs is the device clock at this call.
    void Render(float* out, uint32_t frames, int64_t nowNs);
    uint64_t Position() const { return position_; }
    const ClockMap& Clock() const { return clock_; }

  private:
    struct Voice {
        const float* frames = nullptr;
        uint32_t length = 0;
        bool attached = false;
        bool active = false;
        int64_t start = 0;  // frame of its first sample
        float gainLeft = 1.0f;
        float gainRight = 1.0f;
        uint16_t listIndex = 0;
    };

    void Apply(const Command& c);
    void Activate(uint16_t v);
    void Deactivate(uint16_t v);

    const uint32_t rate_;
    const uint32_t latency_;

    // Queue: written by the producer at tail_, read by the consumer at head_.
    std::array<Command, kQueueSize> queue_{};
    std::atomic<uint32_t> head_{0};
    std::atomic<uint32_t> tail_{0};
    uint64_t next_seq_ = 1;  // producer only

    // Published by the device thread.
    std::atomic<uint64_t> done_seq_{0};
    std::array<std::atomic<uint8_t>, kMaxVoices> published_active_{};

    // Device-thread state.
    ClockMap clock_;
    uint64_t position_ = 0;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<uint16_t, kMaxVoices> active_list_{};
    uint16_t active_count_ = 0;
};

}  // namespace lumetra::tonewell
