#include "platform/sound_decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

struct SoundDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    int rate = 0;
    int channels = 0;
    int sourceChannels = 0;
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
        pending.clear();
        pendingPos = 0;
        if (room <= 0) return;
        pending.resize(static_cast<size_t>(room) * static_cast<size_t>(channels));
        uint8_t* out = reinterpret_cast<uint8_t*>(pending.data());
        const int got =
            swr_convert(resampler, &out, room,
                        in ? const_cast<const uint8_t**>(in->extended_data) : nullptr, inSamples);
        pending.resize(got > 0 ? static_cast<size_t>(got) * static_cast<size_t>(channels) : 0);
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
                // A damaged packet is skipped; the decoder carries on with the next one.
                if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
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
    auto fail = [&](DecodeError why, const std::string& line) {
        error_ = why;
        if (error) *error = line;
        impl_.reset();
        return false;
    };
    if (rate <= 0 || (channels != 1 && channels != 2))
        return fail(DecodeError::BadRequest, "unsupported output format");
    impl_ = std::make_unique<Impl>();
    Impl& d = *impl_;
    d.rate = rate;
    d.channels = channels;
    int r = avformat_open_input(&d.format, file.string().c_str(), nullptr, nullptr);
    if (r < 0) {
        const DecodeError why = r == AVERROR(ENOMEM)       ? DecodeError::NoMemory
                                : r == AVERROR_INVALIDDATA ? DecodeError::Damaged
                                                           : DecodeError::Unreadable;
        return fail(why, AvMessage(r));
    }
    r = avformat_find_stream_info(d.format, nullptr);
    if (r < 0) return fail(DecodeError::Damaged, AvMessage(r));
    const AVCodec* codec = nullptr;
    d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (d.stream < 0 || !codec) return fail(DecodeError::NoSound, "no sound in the file");
    d.codec = avcodec_alloc_context3(codec);
    d.packet = av_packet_alloc();
    d.frame = av_frame_alloc();
    if (!d.codec || !d.packet || !d.frame) return fail(DecodeError::NoMemory, "out of memory");
    r = avcodec_parameters_to_context(d.codec, d.format->streams[d.stream]->codecpar);
    if (r >= 0) r = avcodec_open2(d.codec, codec, nullptr);
    if (r < 0) return fail(DecodeError::Damaged, AvMessage(r));

    AVChannelLayout in{};
    if (d.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || d.codec->ch_layout.nb_channels == 0)
        av_channel_layout_default(&in, std::max(1, d.codec->ch_layout.nb_channels));
    else
        av_channel_layout_copy(&in, &d.codec->ch_layout);
    AVChannelLayout out{};
    av_channel_layout_default(&out, channels);
    r = swr_alloc_set_opts2(&d.resampler, &out, AV_SAMPLE_FMT_S16, rate, &in, d.codec->sample_fmt,
                            d.codec->sample_rate, 0, nullptr);
    d.sourceChannels = in.nb_channels;
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (r < 0 || !d.resampler)
        return fail(DecodeError::Unconvertible, "cannot convert the sound: " + AvMessage(r));
    if (d.sourceChannels == 1 && channels == 2) {
        const double both[2] = {1.0, 1.0};
        swr_set_matrix(d.resampler, both, 1);
    }
    r = swr_init(d.resampler);
    if (r < 0) return fail(DecodeError::Unconvertible, "cannot convert the sound: " + AvMessage(r));
    error_ = DecodeError::None;
    return true;
}

bool SoundDecoder::Seek(int64_t ms) {
    if (!impl_) return false;
    Impl& d = *impl_;
    const AVStream* s = d.format->streams[d.stream];
    const int64_t target = av_rescale_q(ms, AVRational{1, 1000}, s->time_base);
    if (av_seek_frame(d.format, d.stream, target, AVSEEK_FLAG_BACKWARD) < 0) return false;
    avcodec_flush_buffers(d.codec);
    d.pending.clear();
    d.pendingPos = 0;
    d.inputDone = d.decoderDone = d.resamplerDone = d.failed = false;
    return true;
}

size_t SoundDecoder::Read(int16_t* out, size_t maxFrames) {
    if (!impl_) return 0;
    Impl& d = *impl_;
    const size_t ch = static_cast<size_t>(d.channels);
    size_t written = 0;
    while (written < maxFrames) {
        if (d.pendingPos >= d.pending.size() && !d.Refill()) break;
        const size_t n = std::min((d.pending.size() - d.pendingPos) / ch, maxFrames - written);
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

bool SoundDecoder::Failed() const {
    return impl_ && impl_->failed;
}

int64_t SoundDecoder::DurationMs() const {
    if (!impl_ || !impl_->format) return -1;
    const AVStream* s = impl_->format->streams[impl_->stream];
    if (s->duration != AV_NOPTS_VALUE)
        return av_rescale_q(s->duration, s->time_base, AVRational{1, 1000});
    if (impl_->format->duration != AV_NOPTS_VALUE) return impl_->format->duration / 1000;
    return -1;
}

int SoundDecoder::Rate() const {
    return impl_ ? impl_->rate : 0;
}

int SoundDecoder::Channels() const {
    return impl_ ? impl_->channels : 0;
}

int SoundDecoder::SourceChannels() const {
    return impl_ ? impl_->sourceChannels : 0;
}

void SoundDecoder::Close() {
    impl_.reset();
}

}  // namespace lumetra
