#include "libs/tonewell/sdl_output.h"

#include <SDL.h>

#include <chrono>
#include <system_error>

namespace lumetra::tonewell {

namespace {

constexpr int kWantedRate = 48000;
constexpr uint16_t kWantedPeriod = 512;  // about 10.7 ms at 48 kHz

int64_t SdlNowNs() {
    static const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t count = SDL_GetPerformanceCounter();
    return static_cast<int64_t>((static_cast<unsigned __int128>(count) * 1000000000u) / freq);
}

class SdlOutput final : public Output {
public:
    SdlOutput(SDL_AudioDeviceID dev, const SDL_AudioSpec& have)
        : device_(dev), rate_(static_cast<uint32_t>(have.freq)), period_(have.samples) {}
    ~SdlOutput() override {
        SDL_CloseAudioDevice(device_);  // returns once the callback has stopped
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    uint32_t Rate() const override { return rate_; }
    uint32_t PeriodFrames() const override { return period_; }
    void Start(Mixer* mixer) override {
        mixer_.store(mixer, std::memory_order_release);
        SDL_PauseAudioDevice(device_, 0);
    }
    int64_t NowNs() override { return SdlNowNs(); }
    void Sleep(uint32_t ms) override { SDL_Delay(ms); }

    static void Callback(void* user, Uint8* stream, int len) {
        auto* self = static_cast<SdlOutput*>(user);
        Mixer* mixer = self->mixer_.load(std::memory_order_acquire);
        const uint32_t frames = static_cast<uint32_t>(len) / (2 * sizeof(float));
        if (!mixer) {
            SDL_memset(stream, 0, static_cast<size_t>(len));
            return;
        }
        mixer->Render(reinterpret_cast<float*>(stream), frames, SdlNowNs());
    }

private:
    SDL_AudioDeviceID device_;
    uint32_t rate_;
    uint32_t period_;
    std::atomic<Mixer*> mixer_{nullptr};
};

}  // namespace

std::unique_ptr<Output> OpenSdlOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    auto holder = std::make_unique<SdlOutput*>(nullptr);
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kWantedPeriod;
    want.callback = &SdlOutput::Callback;
    // The output object does not exist before the device is open; the callback only runs after
    // unpausing, by which time userdata is set. SDL copies the spec, so set it afterwards through
    // the one-slot holder it points at.
    static_assert(sizeof(void*) == sizeof(SdlOutput*));
    want.userdata = nullptr;
    SDL_AudioSpec have{};
    // The rate and the period may follow the device; format and channels are converted by SDL.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (dev == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return nullptr;
}

}  // namespace lumetra::tonewell
