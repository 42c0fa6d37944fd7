// The library's real-time part: the decoding worker and the sound device's callback.
#include "output.h"

#include <SDL.h>
#include <sonic.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "audiolib.h"

namespace audiolib {

namespace {

constexpr size_t kChunkFrames = 2048;
constexpr size_t kAheadFrames = kRate / 4;  // prepared sound kept ahead of the device

// Sonic speeds up by dropping whole pitch periods and cross-fading over a part of one, whose
// length it rounds down to whole frames; on the short periods of a low rate (or a high voice) at
// 6x that comes to a few per cent less sound than the speed asks for. The worker counts what
// goes in and what comes out and trims the speed it gives Sonic so that the shortfall is made up
// over the next half second, by at most kTrimLimit; Sonic's output comes in whole periods, so a
// quicker correction would only chase that unevenness. Only how much sound Sonic drops changes,
// not the pitch.
class SpeedTrim {
  public:
    // rate: Sonic's. Sonic keeps about two of its longest periods of input back for the search.
    explicit SpeedTrim(int rate) : rate_(rate), held_(2 * (rate / SONIC_MIN_PITCH)) {}

    // The speed to give Sonic for the next frames of input at speed; a new speed starts the
    // count again.
    float Next(float speed, size_t frames) {
        if (speed != speed_) {
            speed_ = speed;
            in_ = out_ = 0;
        }
        // What came out of the input so far against what should have.
        const double processed = in_ > held_ ? static_cast<double>(in_ - held_) : 0.0;
        const double surplus = static_cast<double>(out_) - processed / speed;
        in_ += frames;
        if (speed == 1.0f) return speed;             // Sonic copies the sound as it is
        const double horizon = 0.5 * rate_ / speed;  // frames of output
        return static_cast<float>(speed *
                                  (1 + std::clamp(surplus / horizon, -kTrimLimit, kTrimLimit)));
    }
    void Gave(size_t frames) { out_ += frames; }

  private:
    static constexpr double kTrimLimit = 0.08;
    int rate_;
    size_t held_;
    float speed_ = 0;
    size_t in_ = 0, out_ = 0;
};

}  // namespace

struct Output::State {
    const LiveSettings* settings = nullptr;
    std::unique_ptr<Decoder> decoder;
    EndFn onEnd;
    SDL_AudioDeviceID device = 0;
    bool sdlStarted = false;
    std::thread worker;

    std::mutex lock;
    std::condition_variable changed;
    std::vector<int16_t> ready;  // prepared values; the device reads from readPos
    size_t readPos = 0;
    bool decoded = false;  // the worker gave everything
    bool failedMidway = false;
    bool stopping = false;
    int endStage = 0;  // 1: the last sound is in the device; 2: told

    size_t ReadyFrames() const { return (ready.size() - readPos) / kChannels; }

    void Work() {
        // Sonic works on the decoder's own format: a mono recording as mono and at its own rate
        // (see kSpeedChangeMaxRate), and what it gives is brought to the device's afterwards.
        const int channels = decoder->Channels() == 1 ? 1 : kChannels;
        const size_t width = static_cast<size_t>(channels);
        lumetra::PcmResampler toDevice;
        sonicStream sonic = toDevice.Open(decoder->Rate(), channels, kRate, kChannels)
                                ? sonicCreateStream(decoder->Rate(), channels)
                                : nullptr;
        // The fast pitch search (on a downsampled copy, then refined): for speech as good as the
        // full one at a fraction of its cost.
        if (sonic) sonicSetQuality(sonic, 0);
        SpeedTrim trim(decoder->Rate());
        std::vector<int16_t> in(kChunkFrames * width);
        std::vector<int16_t> sped;  // Sonic's output, in the decoder's format
        std::vector<int16_t> out;   // the device's
        bool inputDone = !sonic;
        bool failed = !sonic;
        while (sonic) {
            {
                std::unique_lock<std::mutex> hold(lock);
                changed.wait(hold, [&] { return stopping || ReadyFrames() < kAheadFrames; });
                if (stopping) break;
            }
            const float speed = static_cast<float>(settings->speedTenths.load()) / 10.0f;
            const size_t n = decoder->Read(in.data(), kChunkFrames);
            if (n > 0) {
                sonicSetSpeed(sonic, trim.Next(speed, n));
                sonicWriteShortToStream(sonic, in.data(), static_cast<int>(n));
            } else {
                failed = decoder->Failed();
                sonicFlushStream(sonic);
                inputDone = true;
            }
            out.clear();
            const int available = sonicSamplesAvailable(sonic);
            if (available > 0) {
                sped.resize(static_cast<size_t>(available) * width);
                const size_t got = static_cast<size_t>(
                    std::max(sonicReadShortFromStream(sonic, sped.data(), available), 0));
                trim.Gave(got);
                toDevice.Convert(sped.data(), got, out);
            }
            if (inputDone) toDevice.Flush(out);
            std::lock_guard<std::mutex> hold(lock);
            if (readPos > 0 && readPos * 2 >= ready.size()) {
                ready.erase(ready.begin(), ready.begin() + static_cast<ptrdiff_t>(readPos));
                readPos = 0;
            }
            ready.insert(ready.end(), out.begin(), out.end());
            if (inputDone) {
                decoded = true;
                failedMidway = failed;
            }
            changed.notify_all();
            if (inputDone) break;
        }
        if (sonic) sonicDestroyStream(sonic);
        if (inputDone) {
            std::lock_guard<std::mutex> hold(lock);
            decoded = true;
            failedMidway = failed;
            changed.notify_all();
        }
    }

    void Fill(int16_t* out, size_t frames) {
        int status = 0;
        {
            std::unique_lock<std::mutex> hold(lock);
            // Waiting here is rare (the worker keeps a quarter second ahead) and keeps the sound
            // whole when the system is slow.
            changed.wait(hold, [&] { return stopping || decoded || ReadyFrames() >= frames; });
            const size_t n = std::min(frames, ReadyFrames());
            const int volume = settings->volume.load();
            const int16_t* from = ready.data() + readPos;
            for (size_t i = 0; i < n * kChannels; ++i) {
                const int v = from[i] * volume / 100;
                out[i] = static_cast<int16_t>(std::clamp(v, -32768, 32767));
            }
            std::fill(out + n * kChannels, out + frames * kChannels, int16_t{0});
            readPos += n * kChannels;
            changed.notify_all();
            if (decoded && ReadyFrames() == 0 && !stopping) {
                // The block that took the last sound must have been heard before telling.
                if (endStage == 1) {
                    endStage = 2;
                    status = failedMidway ? AUD_NOTIFY_FAILURE : AUD_NOTIFY_SUCCESSFUL;
                } else if (endStage == 0) {
                    endStage = 1;
                }
            }
        }
        if (status != 0 && onEnd) onEnd(status);
    }

    static void Callback(void* self, Uint8* stream, int bytes) {
        static_cast<State*>(self)->Fill(reinterpret_cast<int16_t*>(stream),
                                        static_cast<size_t>(bytes) / (kChannels * sizeof(int16_t)));
    }
};

Output::Output() = default;

Output::~Output() {
    Stop();
}

int Output::Start(std::unique_ptr<Decoder> decoder, const LiveSettings* settings, EndFn onEnd) {
    Stop();
    auto s = std::make_unique<State>();
    s->settings = settings;
    s->decoder = std::move(decoder);
    s->onEnd = std::move(onEnd);
    // SDL's own handlers would swallow SIGTERM and SIGINT, which the host program handles.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return AUD_ERR_NO_DRIVER;
    s->sdlStarted = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &State::Callback;
    want.userdata = s.get();
    SDL_AudioSpec have{};
    s->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (s->device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return SDL_GetNumAudioDevices(0) == 0 ? AUD_ERR_NO_DRIVER : AUD_ERR_BAD_DEVICE;
    }
    try {
        State* raw = s.get();
        s->worker = std::thread([raw] { raw->Work(); });
    } catch (...) {
        SDL_CloseAudioDevice(s->device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return AUD_ERR_NO_THREAD;
    }
    SDL_PauseAudioDevice(s->device, 0);
    state_ = std::move(s);
    return AUD_OK;
}

void Output::Pause(bool paused) {
    if (state_) SDL_PauseAudioDevice(state_->device, paused ? 1 : 0);
}

void Output::Stop() {
    if (!state_) return;
    State& s = *state_;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.stopping = true;
        s.changed.notify_all();
    }
    SDL_CloseAudioDevice(s.device);  // waits for the callback to return
    if (s.worker.joinable()) s.worker.join();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state_.reset();
}

}  // namespace audiolib
