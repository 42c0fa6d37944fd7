#pragma once
// The sound device of an engine: an output (SDL, or a test's exact clock) pulling from a mixer,
// and the API side of the mixer: voice slots, commands stamped with the device clock, and the
// sound data of released samples kept until the device thread has let go of it.
//
// Every member is for the API thread(s); a mutex orders the producers among themselves. The
// device thread only ever runs Mixer::Render, which takes no lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "libs/tonewell/mixer.h"

namespace lumetra::tonewell {

// What the mixer needs of a device. The output calls mixer->Render from its own thread between
// Start and its destruction (which waits until it has stopped calling).
class Output {
  public:
    virtual ~Output() = default;
    virtual uint32_t Rate() const = 0;
    // Frames the device asks for at each pull.
    virtual uint32_t PeriodFrames() const = 0;
    virtual void Start(Mixer* mixer) = 0;
    // The clock Plays are stamped with, in nanoseconds; the same clock the output passes to
    // Render.
    virtual int64_t NowNs() = 0;
    // Waits ms milliseconds of that clock (the polling of a synchronous Play).
    virtual void Sleep(uint32_t ms) = 0;
};

using OutputFactory = std::function<std::unique_ptr<Output>()>;

using SampleFrames = std::vector<float>;

class SoundDevice {
  public:
    // Opens an output from factory and starts it. Null when the factory gives no output.
    static std::shared_ptr<SoundDevice> Open(const OutputFactory& factory);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    uint32_t Rate() const { return rate_; }
    Output& output() { return *output_; }

    // Gives frames a voice. false when every voice slot is taken or the queue is full.
    bool AddVoice(std::shared_ptr<const SampleFrames> frames, uint16_t* voice);
    // Takes the voice away; its frames are freed once the device thread is done with them.
    void RemoveVoice(uint16_t voice, std::shared_ptr<const SampleFrames> frames);

    // The commands of a sample; each returns its sequence number, 0 when the queue is full.
    uint64_t Play(uint16_t voice);
    uint64_t Stop(uint16_t voice);
    uint64_t SetGain(uint16_t voice, float left, float right);

    uint64_t DoneSeq() const { return mixer_->DoneSeq(); }
    bool VoiceActive(uint16_t voice) const { return mixer_->VoiceActive(voice); }

    // Latency from a Play's call to its sound, in frames.
    static uint32_t LatencyFor(uint32_t rate, uint32_t periodFrames);

  private:
    SoundDevice() = default;
    uint64_t PostLocked(const Command& c);
    void CollectLocked();

    struct Retired {
        uint16_t voice;
        uint64_t seq;  // 0 until the Detach command was queued
        std::shared_ptr<const SampleFrames> frames;
    };

    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<Output> output_;
    uint32_t rate_ = 0;
    std::mutex mutex_;
    std::vector<uint16_t> free_voices_;
    std::vector<Retired> retired_;
};

}  // namespace lumetra::tonewell
