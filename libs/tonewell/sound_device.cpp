/*
 * Hands out a mixer's voice slots and turns API calls into commands for it, while the output pulls
 * the sound on its own thread. Every voice call takes the mutex and first runs CollectLocked, so
 * slots and sample data of removed voices are reclaimed as a side effect of later calls, with no
 * thread of its own for that.
 */
#include "libs/tonewell/sound_device.h"

#include <algorithm>

namespace lumetra::tonewell {

// At 48000 Hz with 480-frame periods this gives 480 + 144 = 624 frames.
uint32_t SoundDevice::LatencyFor(uint32_t rate, uint32_t periodFrames) {
    // One period (a call may come just after a pull) plus 3 ms for the wake-up jitter of the
    // device thread.
    return periodFrames + rate * 3 / 1000;
}

std::shared_ptr<SoundDevice> SoundDevice::Open(const OutputFactory& factory) {
    std::unique_ptr<Output> out = factory ? factory() : nullptr;
    if (!out) return nullptr;
    std::shared_ptr<SoundDevice> dev(new SoundDevice());
    dev->rate_ = out->Rate();
    dev->mixer_ = std::make_unique<Mixer>(dev->rate_, LatencyFor(dev->rate_, out->PeriodFrames()));
    dev->free_voices_.reserve(Mixer::kMaxVoices);
    // Pushed in descending order, so back() hands out voice 0 first.
    for (int v = Mixer::kMaxVoices - 1; v >= 0; --v) {
        dev->free_voices_.push_back(static_cast<uint16_t>(v));
    }
    dev->output_ = std::move(out);
    // Started last: from here the device thread may call Render on the mixer.
    dev->output_->Start(dev->mixer_.get());
    return dev;
}

SoundDevice::~SoundDevice() {
    // The output stops pulling before the frames and the mixer go away.
    output_.reset();
    retired_.clear();
}

uint64_t SoundDevice::PostLocked(const Command& c) {
    return mixer_->Post(c);
}

void SoundDevice::CollectLocked() {
    const uint64_t done = mixer_->DoneSeq();
    for (auto it = retired_.begin(); it != retired_.end();) {
        // A seq still 0 means the queue was full, so the Detach is tried again on each pass.
        if (it->seq == 0) {
            Command c;
            c.kind = Command::Kind::Detach;
            c.voice = it->voice;
            it->seq = PostLocked(c);
        }
        if (it->seq != 0 && it->seq <= done) {
            free_voices_.push_back(it->voice);
            it = retired_.erase(it);
        } else {
            ++it;
        }
    }
}

bool SoundDevice::AddVoice(std::shared_ptr<const SampleFrames> frames, uint16_t* voice) {
    std::lock_guard lock(mutex_);
    CollectLocked();
    if (free_voices_.empty()) return false;
    Command c;
    c.kind = Command::Kind::Attach;
    c.voice = free_voices_.back();
    // The command carries a bare pointer, so the caller must keep frames alive until it passes
    // them to RemoveVoice.
    c.frames = frames->data();
    c.length = static_cast<uint32_t>(frames->size() / 2);
    // The slot is popped only after the post succeeds, so a full queue leaves it free.
    if (PostLocked(c) == 0) return false;
    free_voices_.pop_back();
    *voice = c.voice;
    return true;
}

void SoundDevice::RemoveVoice(uint16_t voice, std::shared_ptr<const SampleFrames> frames) {
    std::lock_guard lock(mutex_);
    // Holding the frames here keeps them valid until the Detach is done. Retire a voice only once,
    // or its slot would enter the free list twice.
    retired_.push_back(Retired{voice, 0, std::move(frames)});
    CollectLocked();
}

uint64_t SoundDevice::Play(uint16_t voice) {
    std::lock_guard lock(mutex_);
    CollectLocked();
    Command c;
    c.kind = Command::Kind::Play;
    c.voice = voice;
    // Read under the lock, so stamps are taken in the order the commands are queued.
    c.stampNs = output_->NowNs();
    return PostLocked(c);
}

uint64_t SoundDevice::Stop(uint16_t voice) {
    std::lock_guard lock(mutex_);
    CollectLocked();
    Command c;
    c.kind = Command::Kind::Stop;
    c.voice = voice;
    return PostLocked(c);
}

uint64_t SoundDevice::SetGain(uint16_t voice, float left, float right) {
    std::lock_guard lock(mutex_);
    CollectLocked();
    Command c;
    c.kind = Command::Kind::SetGain;
    c.voice = voice;
    c.gainLeft = left;
    c.gainRight = right;
    return PostLocked(c);
}

}  // namespace lumetra::tonewell
