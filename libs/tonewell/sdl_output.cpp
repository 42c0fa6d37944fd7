#include "libs/tonewell/sdl_output.h"

#include <SDL.h>

#include <atomic>

#include "libs/tonewell/real_time.h"
#include "platform/wake_latency.h"

namespace lumetra::tonewell {

namespace {

constexpr int kWantedRate = 48000;
constexpr uint16_t kWantedPeriod = 256;  // about 5.3 ms at 48 kHz

std::atomic<PullObserver> pullObserver{nullptr};

class SdlOutput final : public Output {
  public:
    ~SdlOutput() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);  // returns once the callback has stopped
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Opens the device with this object as the callback's user value.
    bool Open() {
        SDL_AudioSpec want{};
        want.freq = kWantedRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kWantedPeriod;
        want.callback = &SdlOutput::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Rate and period may follow the device; format and channels are converted by SDL.
        device_ =
            SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (device_ == 0 || have.freq <= 0 || have.samples == 0) return false;
        rate_ = static_cast<uint32_t>(have.freq);
        period_ = have.samples;
        return true;
    }

    uint32_t Rate() const override { return rate_; }
    uint32_t PeriodFrames() const override { return period_; }
    void Start(Mixer* mixer) override {
        mixer_.store(mixer, std::memory_order_release);
        SDL_PauseAudioDevice(device_, 0);
    }
    int64_t NowNs() override { return MonotonicNowNs(); }
    void Sleep(uint32_t ms) override { SleepMs(ms); }

  private:
    static void Callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<SdlOutput*>(user);
        if (!self->promptWakeups_) {
            // Once, on the device's own thread: its pulls are the sound clock, and a pull that
            // waits for a core on a busy machine moves every beat placed after it.
            RequestPromptWakeups();
            self->promptWakeups_ = true;
        }
        Mixer* mixer = self->mixer_.load(std::memory_order_acquire);
        const uint32_t frames = static_cast<uint32_t>(len) / (2 * sizeof(float));
        if (!mixer) {
            SDL_memset(stream, 0, static_cast<size_t>(len));
            return;
        }
        const int64_t now = MonotonicNowNs();
        const uint64_t first = mixer->Position();
        mixer->Render(reinterpret_cast<float*>(stream), frames, now);
        if (PullObserver observe = pullObserver.load(std::memory_order_acquire)) {
            observe(now, first, frames);
        }
    }

    SDL_AudioDeviceID device_ = 0;
    uint32_t rate_ = 0;
    uint32_t period_ = 0;
    std::atomic<Mixer*> mixer_{nullptr};
    bool promptWakeups_ = false;  // the callback's thread only
};

}  // namespace

void SetPullObserver(PullObserver observer) {
    pullObserver.store(observer, std::memory_order_release);
}

std::unique_ptr<Output> OpenSdlOutput() {
    // SDL's own handlers would swallow SIGTERM and SIGINT, which the host program handles.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    auto out = std::make_unique<SdlOutput>();  // its destructor quits the subsystem again
    if (!out->Open()) return nullptr;
    return out;
}

}  // namespace lumetra::tonewell
