/*
 * Carries commands from the posting thread to the rendering thread and sums the sounding voices.
 * Render first updates the clock map, then applies the queued commands in order, then mixes, so a
 * command can affect the very pass that receives it. Sounding voices sit in a dense list; Activate
 * and Deactivate keep that list, each voice's index and the published flags in step, so a voice's
 * active state must change only through them.
 */
#include "libs/tonewell/mixer.h"

#include <algorithm>
#include <cmath>

namespace lumetra::tonewell {

Mixer::Mixer(uint32_t rate, uint32_t latencyFrames)
    : rate_(rate), latency_(latencyFrames), clock_(rate) {}

uint64_t Mixer::Post(Command c) {
    const uint32_t tail = tail_.load(std::memory_order_relaxed);
    const uint32_t head = head_.load(std::memory_order_acquire);
    // Both counters run on and wrap at 2^32, which the queue size divides, so slots stay in order.
    // Unsigned subtraction gives the fill: head 4294967295 and tail 3 mean 4 queued.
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
    // The last entry fills the gap: removing 7 from 7, 3, 9 leaves 9, 3, and 9's index becomes 0.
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
            // This must come before the reset, which would clear active and listIndex and leave a
            // stale list entry.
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
                // A call at frame 1000 with latency 480 is due at 1480; if 1600 is next to be
                // rendered, it starts there.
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
    // Stored after the voice flags, so a reader that sees this number also sees the flags its
    // commands changed.
    if (last_seq) done_seq_.store(last_seq, std::memory_order_release);

    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    const int64_t begin = static_cast<int64_t>(position_);
    const int64_t end = begin + frames;
    for (uint16_t i = 0; i < active_count_;) {
        const uint16_t id = active_list_[i];
        Voice& v = voices_[id];
        const int64_t v_end = v.start + v.length;
        // Clips the voice to this pass. A start beyond end gives an empty range, and the voice
        // stays listed for a later pass.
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
