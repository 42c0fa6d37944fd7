/*
 * Provides two reference-counted objects: an engine that opens a sound device and turns WAV files
 * into samples, and the samples that play on it. CreateSample reads a file, converts it to stereo
 * at the device's rate and registers it as a voice; it needs an Initialize that succeeded. Play
 * and Stop on a sample return sequence numbers from the device, which are compared with its
 * progress to tell whether the sample still sounds. Engine and samples share ownership of the
 * device.
 */
#include "libs/tonewell/engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <new>

#include "libs/tonewell/real_time.h"
#include "libs/tonewell/sample_data.h"
#include "libs/tonewell/wave_reader.h"

namespace lumetra::tonewell {

// An unlisted code falls out of the switch to the last line, so the result is never null.
const char* ResultDescription(int32_t code) {
    switch (code) {
        case kOk:
            return "success";
        case kErrArgument:
            return "an argument is out of range or missing";
        case kErrMemory:
            return "out of memory";
        case kErrDevice:
            return "a sound device call failed";
        case kErrRewind:
            return "rewinding after a stop failed";
        case kErrTimer:
            return "creating the periodic timer failed";
        case kErrNoSound:
            return "the sample has no sound";
        case kErrPlay:
            return "starting playback failed";
        case kErrLoad:
            return "loading the WAV file or creating its buffer failed";
        case kE_NOINTERFACE:
            return "no such interface";
        case kE_POINTER:
            return "null pointer";
    }
    return "unknown result";
}

namespace {

// Reference counts: Release acts on the value fetch_sub returned; a count that is already 0
// (a caller's extra Release) is left alone instead of destroying the object twice.
class RefCount {
  public:
    int32_t Add() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }
    // The new count, or -1 when there was nothing to release.
    int32_t Drop() {
        int32_t old = count_.load(std::memory_order_relaxed);
        // A failed exchange reloads old, so the loop needs no body and ends once the count is 0.
        // From 1 the method returns 0, the signal to delete; from 0 it returns -1.
        while (old > 0 && !count_.compare_exchange_weak(old, old - 1, std::memory_order_acq_rel)) {
        }
        return old > 0 ? old - 1 : -1;
    }

  private:
    std::atomic<int32_t> count_{1};
};

// Attenuation in hundredths of a decibel to an amplitude factor; -10000 and below is silence.
float Amplitude(int32_t centibels) {
    if (centibels <= -10000) return 0.0f;
    if (centibels >= 0) return 1.0f;
    // The divisor is 20 dB times 100: -600 gives 10^-0.3, about 0.50, and -2000 gives 0.1.
    return static_cast<float>(std::pow(10.0, centibels / 2000.0));
}

class CTonewellXSample final : public ITonewellXSample {
  public:
    CTonewellXSample(std::shared_ptr<SoundDevice> device,
                     std::shared_ptr<const SampleFrames> frames, uint16_t voice, uint32_t flags)
        : device_(std::move(device)), frames_(std::move(frames)), voice_(voice), flags_(flags) {}

    int32_t QueryInterface(const Guid& iid, void** object) override {
        if (!object) return kE_POINTER;
        if (iid == kIID_IUnknown || iid == kIID_ITonewellXSample) {
            *object = static_cast<ITonewellXSample*>(this);
            AddRef();
            return kOk;
        }
        *object = nullptr;
        return kE_NOINTERFACE;
    }
    int32_t AddRef() override { return refs_.Add(); }
    int32_t Release() override {
        const int32_t n = refs_.Drop();
        if (n == 0) delete this;
        return n < 0 ? 0 : n;
    }

    int32_t Play(int32_t async) override {
        // The mixer's Play puts both gains back to 1, so the stored settings must follow;
        // otherwise the next SetPan would bring back an old volume.
        volume_ = 10000;
        pan_ = 10000;
        const uint64_t seq = device_->Play(voice_);
        if (seq == 0) return kErrPlay;
        last_play_ = seq;
        if (async != 0) return kOk;
        return WaitForEnd();
    }

    int32_t GetStatus(uint32_t* status) override {
        if (!status) return kErrArgument;
        *status = Sounding() ? kStatusPlaying : 0;
        return kOk;
    }

    int32_t Stop() override {
        const uint64_t seq = device_->Stop(voice_);
        if (seq == 0) return kErrDevice;
        last_stop_ = seq;
        return kOk;
    }

    int32_t SetVolume(int32_t volume) override {
        // Only the low 16 bits count: -1 becomes 65535 and is refused, while 65536 becomes 0 and
        // is taken as silence.
        const uint16_t v = static_cast<uint16_t>(volume);
        if (v > 10000) return kErrArgument;
        volume_ = v;
        return ApplyGain();
    }

    int32_t SetPan(int32_t pan) override {
        // 0 is hard left, 10000 the centre and 20000 hard right.
        const uint16_t p = static_cast<uint16_t>(pan);
        if (p > 20000) return kErrArgument;
        pan_ = p;
        return ApplyGain();
    }

    uint32_t CreationFlags() const { return flags_; }

  private:
    ~CTonewellXSample() {
        // Stops, rewinds and hands the sound back; the device frees it once its thread has let go.
        device_->Stop(voice_);
        // The mixer reads these frames through a plain pointer, so they must stay alive until it
        // has carried out the detach; ownership therefore moves to the device instead of ending
        // here.
        device_->RemoveVoice(voice_, std::move(frames_));
    }

    // Commands take effect later, so a pending one is judged by its number. With Play 7, Stop 9
    // and 8 done, the pending Stop is the later of the two and the answer is no; a Play 10 after
    // it makes it yes. DoneSeq must be read before VoiceActive: the mixer publishes the flag
    // before the number, so the flag is then at least as new.
    bool Sounding() const {
        const uint64_t done = device_->DoneSeq();
        if (last_stop_ > done) return last_play_ > last_stop_;
        if (last_play_ > done) return true;
        return device_->VoiceActive(voice_);
    }

    // Pan only attenuates the side turned away from. Volume 9400 and pan 10600 give vol -600 and
    // pan 600: left gets -1200, about 0.25, and right -600, about 0.50.
    int32_t ApplyGain() {
        const int32_t vol = static_cast<int32_t>(volume_) - 10000;  // -10000 .. 0
        const int32_t pan = static_cast<int32_t>(pan_) - 10000;     // -10000 .. 10000
        const float left = Amplitude(vol + std::min(0, -pan));
        const float right = Amplitude(vol + std::min(0, pan));
        return device_->SetGain(voice_, left, right) ? kOk : kErrDevice;
    }

    // Polls every 10 ms until the sound has ended. A device that stops taking commands (its
    // thread no longer pulls) ends the wait with -3 instead of blocking forever.
    int32_t WaitForEnd() {
        // size() counts floats, two to a frame: 96000 of them at 48000 Hz make 1000 ms, so the
        // wait gives up after 3000 ms.
        const uint64_t length_ms =
            frames_->size() / 2 * 1000 / std::max<uint32_t>(1, device_->Rate());
        const uint64_t limit_ms = length_ms + 2000;
        uint64_t waited = 0;
        while (Sounding()) {
            if (waited >= limit_ms) return kErrDevice;
            device_->output().Sleep(10);
            waited += 10;
        }
        return kOk;
    }

    RefCount refs_;
    std::shared_ptr<SoundDevice> device_;
    std::shared_ptr<const SampleFrames> frames_;
    const uint16_t voice_;
    const uint32_t flags_;
    uint16_t volume_ = 10000;
    uint16_t pan_ = 10000;
    // 0 means not yet issued; the mixer numbers commands from 1.
    uint64_t last_play_ = 0;
    uint64_t last_stop_ = 0;
};

// Buffer flags a sample records, as the platform's sound buffers name them.
constexpr uint32_t kFlagPan = 0x40;
constexpr uint32_t kFlagVolume = 0x80;
constexpr uint32_t kFlagGlobalFocus = 0x8000;

class CTonewellX final : public ITonewellX {
  public:
    CTonewellX(OutputFactory outputs, TimerFactory timers)
        : outputs_(std::move(outputs)), timers_(std::move(timers)) {}

    int32_t QueryInterface(const Guid& iid, void** object) override {
        if (!object) return kE_POINTER;
        if (iid == kIID_IUnknown || iid == kIID_ITonewellX) {
            *object = static_cast<ITonewellX*>(this);
            AddRef();
            return kOk;
        }
        *object = nullptr;
        return kE_NOINTERFACE;
    }
    int32_t AddRef() override { return refs_.Add(); }
    int32_t Release() override {
        const int32_t n = refs_.Drop();
        if (n == 0) delete this;
        return n < 0 ? 0 : n;
    }

    int32_t Initialize(void* window) override {
        if (!window) return kErrArgument;
        window_ = window;
        // Samples made earlier hold their own reference, so the old device lives on for them. If
        // opening fails, device_ stays null and CreateSample returns kErrDevice.
        device_.reset();
        try {
            device_ = SoundDevice::Open(outputs_);
        } catch (const std::bad_alloc&) {
            return kErrMemory;
        }
        return device_ ? kOk : kErrDevice;
    }

    int32_t CreateSample(ITonewellXSample** sample, const char* path,
                         int32_t globalFocus) override {
        if (!sample) return kErrArgument;
        *sample = nullptr;
        last_focus_ = globalFocus;
        if (!device_) return kErrDevice;
        try {
            WaveError werr;
            std::unique_ptr<WaveReader> reader = WaveReader::Open(path, &werr);
            if (!reader || reader->DataSize() == 0) return kErrLoad;
            std::vector<uint8_t> bytes(reader->DataSize());
            reader->Fill(bytes.data(), bytes.size());
            auto frames = std::make_shared<SampleFrames>();
            // Every conversion failure ends as kErrLoad, even an allocation that fails inside the
            // converter, which reports it as TooLong.
            if (ConvertToStereo(reader->Format(), bytes.data(), bytes.size(), device_->Rate(),
                                frames.get()) != ConvertError::None) {
                return kErrLoad;
            }
            uint16_t voice = 0;
            if (!device_->AddVoice(frames, &voice)) return kErrMemory;
            const uint32_t flags = kFlagPan | kFlagVolume | (globalFocus ? kFlagGlobalFocus : 0);
            *sample = new CTonewellXSample(device_, std::move(frames), voice, flags);
        } catch (const std::bad_alloc&) {
            return kErrMemory;
        }
        return kOk;
    }

    int32_t StartTimer(uint32_t period, uintptr_t userValue, TimerCallback callback) override {
        if (period == 0 || !callback) return kErrArgument;
        // Destroying the old timer waits for its callback, so old and new callbacks never overlap.
        // It is gone even if the new one can't be started; bad arguments leave it running.
        timer_.reset();
        callback_ = callback;
        user_value_ = userValue;
        if (!timers_) return kErrTimer;
        timer_ = timers_(period, userValue, callback);
        return timer_ ? kOk : kErrTimer;
    }

  private:
    ~CTonewellX() {
        timer_.reset();   // waits for a running callback
        device_.reset();  // the device closes once no sample uses it any more
    }

    RefCount refs_;
    OutputFactory outputs_;
    TimerFactory timers_;
    std::shared_ptr<SoundDevice> device_;
    void* window_ = nullptr;
    int32_t last_focus_ = 0;
    std::unique_ptr<PeriodicTimer> timer_;
    TimerCallback callback_ = nullptr;
    uintptr_t user_value_ = 0;
};

}  // namespace

ITonewellX* NewEngine(OutputFactory outputs, TimerFactory timers) {
    // An allocation failure becomes a null pointer instead of an exception, and CreateInstance
    // turns that into kErrMemory.
    return new (std::nothrow) CTonewellX(std::move(outputs), std::move(timers));
}

}  // namespace lumetra::tonewell
