/*
 * Plays one file through SDL's audio queue. Play fills the queue, starts the device and hands the
 * decoder to a worker thread, which keeps the queue topped up until the data runs out, waits for
 * the queue to drain and posts the end handler to the host. Each Play makes its own Playback,
 * through whose two atomic flags the threads signal each other, and Stop joins the worker before
 * the device and the decoder go away.
 */
#include "platform/media_player.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/host.h"

namespace lumetra {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr size_t kChunkFrames = 2048;
// 44100 * 2 * 2 / 4 = 44100 bytes, that is 11025 frames or 22050 values.
constexpr Uint32 kAheadBytes = kRate * kChannels * sizeof(int16_t) / 4;  // a quarter second

}  // namespace

// The worker uses device, deviceFrames and decoder through a raw pointer, so they are set before
// it starts and freed only after it is joined.
struct MediaPlayer::Playback {
    std::atomic<bool> stop{false};
    std::atomic<bool> playing{true};
    std::thread worker;
    SDL_AudioDeviceID device = 0;
    int deviceFrames = 0;
    std::unique_ptr<SoundDecoder> decoder;
    // UI thread only.
    std::function<void()> onEnd;
    bool cancelled = false;
};

MediaPlayer::MediaPlayer() = default;

MediaPlayer::~MediaPlayer() {
    Close();
}

bool MediaPlayer::Open(const std::filesystem::path& file) {
    Close();
    // Only tests that the file decodes; Play opens a decoder of its own. After a failure no file
    // is open, since Close has already run.
    SoundDecoder probe;
    if (!probe.Open(file, kRate, kChannels, &error_)) return false;
    file_ = file;
    error_.clear();
    return true;
}

bool MediaPlayer::Play(std::function<void()> onEnd) {
    Stop();
    if (file_.empty()) {
        error_ = "no file is open";
        return false;
    }
    auto pb = std::make_shared<Playback>();
    pb->decoder = std::make_unique<SoundDecoder>();
    if (!pb->decoder->Open(file_, kRate, kChannels, &error_)) return false;
    // The first quarter second is decoded before the device opens and queued before it starts,
    // so the sound begins with the recording, not with silence while the worker gets going.
    std::vector<int16_t> first(static_cast<size_t>(kAheadBytes) / sizeof(int16_t));
    size_t firstValues = 0;
    bool decodedAll = false;
    while (firstValues < first.size()) {
        const size_t frames = std::min(kChunkFrames, (first.size() - firstValues) / kChannels);
        const size_t n = pb->decoder->Read(first.data() + firstValues, frames);
        if (n == 0) {
            decodedAll = true;
            break;
        }
        firstValues += n * kChannels;
    }
    // SDL's own handlers would swallow SIGTERM and SIGINT, which the program handles itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    pb->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (pb->device == 0) {
        error_ = SDL_GetError();
        // Undone here because Stop, which otherwise balances the init, does nothing until
        // playback_ is set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    pb->deviceFrames = have.samples;
    pb->onEnd = std::move(onEnd);
    SDL_QueueAudio(pb->device, first.data(), static_cast<Uint32>(firstValues * sizeof(int16_t)));
    Host* owner = &host();
    Playback* raw = pb.get();
    // The posted end handler may run after Stop has freed the Playback, so it gets a weak pointer.
    std::weak_ptr<Playback> weak = pb;
    pb->worker = std::thread([raw, weak, owner, decodedAll] {
        std::vector<int16_t> chunk(kChunkFrames * kChannels);
        bool decoded = decodedAll;
        while (!raw->stop.load()) {
            const Uint32 queued = SDL_GetQueuedAudioSize(raw->device);
            if (!decoded && queued < kAheadBytes) {
                const size_t n = raw->decoder->Read(chunk.data(), kChunkFrames);
                if (n == 0) {
                    decoded = true;
                    continue;
                }
                SDL_QueueAudio(raw->device, chunk.data(),
                               static_cast<Uint32>(n * kChannels * sizeof(int16_t)));
                // No sleep until the queue is a quarter second ahead again.
                continue;
            }
            if (decoded && queued == 0) {
                // The queue is empty once the device took its last buffer: let that be heard.
                const int tailMs = raw->deviceFrames * 1000 / kRate + 1;
                // With a 1024-frame buffer this is 1024 * 1000 / 44100 + 1 = 24 ms, waited in 1 ms
                // steps so that Stop is not held up.
                for (int waited = 0; waited < tailMs && !raw->stop.load(); ++waited)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (raw->stop.load()) break;
                raw->playing.store(false);
                owner->Post([weak] {
                    std::shared_ptr<Playback> p = weak.lock();
                    if (!p || p->cancelled || !p->onEnd) return;
                    // Moved out first: the handler may call Stop or Play, which clear onEnd and
                    // drop playback_; p keeps the Playback alive until it returns.
                    std::function<void()> handler = std::move(p->onEnd);
                    p->onEnd = nullptr;
                    handler();
                });
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    SDL_PauseAudioDevice(pb->device, 0);
    playback_ = std::move(pb);
    error_.clear();
    return true;
}

void MediaPlayer::Stop() {
    if (!playback_) return;
    Playback& pb = *playback_;
    pb.cancelled = true;
    pb.onEnd = nullptr;
    pb.stop.store(true);
    // The worker may still be queueing to the device, so it must be joined before the device
    // closes.
    if (pb.worker.joinable()) pb.worker.join();
    pb.playing.store(false);
    SDL_CloseAudioDevice(pb.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    playback_.reset();
}

void MediaPlayer::Close() {
    Stop();
    file_.clear();
}

bool MediaPlayer::IsPlaying() const {
    return playback_ && playback_->playing.load();
}

}  // namespace lumetra
