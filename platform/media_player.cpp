#include "platform/media_player.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/host.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace lumetra {

namespace {

std::string AvMessage(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// SoundDecoder

struct SoundDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> pending;  // converted frames not yet handed out
    size_t pendingPos = 0;         // in values
    bool inputDone = false;        // no more packets: the decoder has been flushed
    bool decoderDone = false;      // the decoder gave its last frame
    bool resamplerDone = false;    // the resampler gave its tail
    bool failed = false;

    ~Impl() {
        swr_free(&resampler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // Converts in frames (or, with no frame, the resampler's delayed tail) into pending.
    void Convert(const AVFrame* in) {
        const int inSamples = in ? in->nb_samples : 0;
        const int room = swr_get_out_samples(resampler, inSamples);
        if (room <= 0) return;
        pending.assign(static_cast<size_t>(room) * static_cast<size_t>(channels), 0);
        uint8_t* out = reinterpret_cast<uint8_t*>(pending.data());
        const int got =
            swr_convert(resampler, &out, room,
                        in ? const_cast<const uint8_t**>(in->extended_data) : nullptr, inSamples);
        pending.resize(got > 0 ? static_cast<size_t>(got) * static_cast<size_t>(channels) : 0);
        pendingPos = 0;
    }

    // Refills pending with the next decoded frames; false at the end of the stream.
    bool Refill() {
        while (!failed) {
            if (!decoderDone) {
                const int r = avcodec_receive_frame(codec, frame);
                if (r == 0) {
                    Convert(frame);
                    av_frame_unref(frame);
                    if (!pending.empty()) return true;
                    continue;
                }
                if (r == AVERROR_EOF) {
                    decoderDone = true;
                    continue;
                }
                if (r != AVERROR(EAGAIN)) {
                    failed = true;
                    return false;
                }
                if (inputDone) {
                    decoderDone = true;  // a decoder that asks for input after its flush
                    continue;
                }
                const int rr = av_read_frame(format, packet);
                if (rr < 0) {
                    avcodec_send_packet(codec, nullptr);  // flush
                    inputDone = true;
                    continue;
                }
                if (packet->stream_index == stream) {
                    // A damaged packet is skipped; the decoder carries on with the next one.
                    avcodec_send_packet(codec, packet);
                }
                av_packet_unref(packet);
                continue;
            }
            if (!resamplerDone) {
                resamplerDone = true;
                Convert(nullptr);
                if (!pending.empty()) return true;
            }
            return false;
        }
        return false;
    }
};

SoundDecoder::SoundDecoder() = default;
SoundDecoder::~SoundDecoder() = default;

bool SoundDecoder::Open(const std::filesystem::path& file, int rate, int channels,
                        std::string* error) {
    Close();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        impl_.reset();
        return false;
    };
    if (rate <= 0 || (channels != 1 && channels != 2)) return fail("unsupported output format");
    impl_ = std::make_unique<Impl>();
    Impl& d = *impl_;
    d.rate = rate;
    d.channels = channels;
    int r = avformat_open_input(&d.format, file.string().c_str(), nullptr, nullptr);
    if (r < 0) return fail(AvMessage(r));
    r = avformat_find_stream_info(d.format, nullptr);
    if (r < 0) return fail(AvMessage(r));
    const AVCodec* codec = nullptr;
    d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (d.stream < 0 || !codec) return fail("no sound in the file");
    d.codec = avcodec_alloc_context3(codec);
    if (!d.codec) return fail("out of memory");
    r = avcodec_parameters_to_context(d.codec, d.format->streams[d.stream]->codecpar);
    if (r < 0) return fail(AvMessage(r));
    r = avcodec_open2(d.codec, codec, nullptr);
    if (r < 0) return fail(AvMessage(r));

    AVChannelLayout in{};
    if (d.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || d.codec->ch_layout.nb_channels == 0)
        av_channel_layout_default(&in, std::max(1, d.codec->ch_layout.nb_channels));
    else
        av_channel_layout_copy(&in, &d.codec->ch_layout);
    AVChannelLayout out{};
    av_channel_layout_default(&out, channels);
    r = swr_alloc_set_opts2(&d.resampler, &out, AV_SAMPLE_FMT_S16, rate, &in, d.codec->sample_fmt,
                            d.codec->sample_rate, 0, nullptr);
    const int inChannels = in.nb_channels;
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (r < 0 || !d.resampler) return fail("cannot convert the sound: " + AvMessage(r));
    // A mono recording plays at its own level on both sides (not 3 dB down).
    if (inChannels == 1 && channels == 2) {
        const double both[2] = {1.0, 1.0};
        swr_set_matrix(d.resampler, both, 1);
    }
    r = swr_init(d.resampler);
    if (r < 0) return fail("cannot convert the sound: " + AvMessage(r));
    d.packet = av_packet_alloc();
    d.frame = av_frame_alloc();
    if (!d.packet || !d.frame) return fail("out of memory");
    return true;
}

size_t SoundDecoder::Read(int16_t* out, size_t maxFrames) {
    if (!impl_) return 0;
    Impl& d = *impl_;
    const size_t ch = static_cast<size_t>(d.channels);
    size_t written = 0;
    while (written < maxFrames) {
        if (d.pendingPos >= d.pending.size() && !d.Refill()) break;
        const size_t available = (d.pending.size() - d.pendingPos) / ch;
        const size_t n = std::min(available, maxFrames - written);
        std::memcpy(out + written * ch, d.pending.data() + d.pendingPos, n * ch * sizeof(int16_t));
        d.pendingPos += n * ch;
        written += n;
    }
    return written;
}

bool SoundDecoder::AtEnd() const {
    if (!impl_) return true;
    const Impl& d = *impl_;
    return d.pendingPos >= d.pending.size() && (d.failed || d.resamplerDone);
}

int64_t SoundDecoder::DurationMs() const {
    if (!impl_ || !impl_->format) return -1;
    const AVStream* s = impl_->format->streams[impl_->stream];
    if (s->duration != AV_NOPTS_VALUE)
        return av_rescale_q(s->duration, s->time_base, AVRational{1, 1000});
    if (impl_->format->duration != AV_NOPTS_VALUE) return impl_->format->duration / 1000;
    return -1;
}

void SoundDecoder::Close() {
    impl_.reset();
}

// ---------------------------------------------------------------------------------------------
// MediaPlayer

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr size_t kChunkFrames = 2048;
constexpr Uint32 kAheadBytes = kRate * kChannels * sizeof(int16_t) / 4;  // a quarter second

}  // namespace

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
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    pb->deviceFrames = have.samples;
    pb->onEnd = std::move(onEnd);
    SDL_QueueAudio(pb->device, first.data(), static_cast<Uint32>(firstValues * sizeof(int16_t)));
    Host* owner = &host();
    Playback* raw = pb.get();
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
                continue;
            }
            if (decoded && queued == 0) {
                // The queue is empty once the device took its last buffer: let that be heard.
                const int tailMs = raw->deviceFrames * 1000 / kRate + 1;
                for (int waited = 0; waited < tailMs && !raw->stop.load(); ++waited)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (raw->stop.load()) break;
                raw->playing.store(false);
                owner->Post([weak] {
                    std::shared_ptr<Playback> p = weak.lock();
                    if (!p || p->cancelled || !p->onEnd) return;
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
