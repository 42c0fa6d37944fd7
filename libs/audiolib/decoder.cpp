#include "decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "audiolib.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace audiolib {

struct Decoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* convert = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    std::vector<int16_t> ready;  // converted values not yet read
    size_t readyPos = 0;
    bool flushed = false;  // the end of input was sent to the decoder
    bool drained = false;  // the decoder and the converter gave everything
    bool failed = false;

    ~Impl() {
        swr_free(&convert);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    void Convert(const AVFrame* in) {
        const int count = in ? in->nb_samples : 0;
        const int room = swr_get_out_samples(convert, count);
        ready.clear();
        readyPos = 0;
        if (room <= 0) return;
        ready.resize(static_cast<size_t>(room) * kChannels);
        auto* out = reinterpret_cast<uint8_t*>(ready.data());
        const int got =
            swr_convert(convert, &out, room,
                        in ? const_cast<const uint8_t**>(in->extended_data) : nullptr, count);
        ready.resize(got > 0 ? static_cast<size_t>(got) * kChannels : 0);
    }

    // Fills ready with the next converted frames; false at the end.
    bool Next() {
        while (!failed && !drained) {
            const int r = avcodec_receive_frame(codec, frame);
            if (r == 0) {
                Convert(frame);
                av_frame_unref(frame);
                if (!ready.empty()) return true;
                continue;
            }
            if (r == AVERROR(EAGAIN) && !flushed) {
                const int rr = av_read_frame(format, packet);
                if (rr < 0) {
                    avcodec_send_packet(codec, nullptr);
                    flushed = true;
                } else {
                    // A damaged packet is skipped; decoding goes on with the next.
                    if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
                    av_packet_unref(packet);
                }
                continue;
            }
            if (r != AVERROR_EOF && r != AVERROR(EAGAIN)) {
                failed = true;
                return false;
            }
            drained = true;
            Convert(nullptr);  // the converter's delayed tail
            if (!ready.empty()) return true;
        }
        return false;
    }
};

Decoder::Decoder() = default;
Decoder::~Decoder() = default;

int Decoder::Open(const std::string& path) {
    impl_ = std::make_unique<Impl>();
    Impl& d = *impl_;
    auto fail = [&](int code) {
        impl_.reset();
        return code;
    };
    int r = avformat_open_input(&d.format, path.c_str(), nullptr, nullptr);
    if (r == AVERROR(ENOMEM)) return fail(AUD_ERR_NO_MEMORY);
    if (r < 0) return fail(r == AVERROR_INVALIDDATA ? AUD_ERR_DAMAGED : AUD_ERR_READ);
    if (avformat_find_stream_info(d.format, nullptr) < 0) return fail(AUD_ERR_DAMAGED);
    const AVCodec* codec = nullptr;
    d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (d.stream < 0 || !codec) return fail(AUD_ERR_DAMAGED);
    d.codec = avcodec_alloc_context3(codec);
    d.packet = av_packet_alloc();
    d.frame = av_frame_alloc();
    if (!d.codec || !d.packet || !d.frame) return fail(AUD_ERR_NO_MEMORY);
    if (avcodec_parameters_to_context(d.codec, d.format->streams[d.stream]->codecpar) < 0 ||
        avcodec_open2(d.codec, codec, nullptr) < 0)
        return fail(AUD_ERR_DAMAGED);

    AVChannelLayout in{};
    if (d.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || d.codec->ch_layout.nb_channels == 0)
        av_channel_layout_default(&in, std::max(1, d.codec->ch_layout.nb_channels));
    else
        av_channel_layout_copy(&in, &d.codec->ch_layout);
    AVChannelLayout out{};
    av_channel_layout_default(&out, kChannels);
    r = swr_alloc_set_opts2(&d.convert, &out, AV_SAMPLE_FMT_S16, kRate, &in, d.codec->sample_fmt,
                            d.codec->sample_rate, 0, nullptr);
    const bool mono = in.nb_channels == 1;
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (r < 0 || !d.convert) return fail(AUD_ERR_BAD_FORMAT);
    if (mono) {
        // A mono voice keeps its level on both sides.
        const double both[2] = {1.0, 1.0};
        swr_set_matrix(d.convert, both, 1);
    }
    if (swr_init(d.convert) < 0) return fail(AUD_ERR_BAD_FORMAT);
    return AUD_OK;
}

bool Decoder::Seek(int64_t ms) {
    if (!impl_) return false;
    Impl& d = *impl_;
    const AVStream* s = d.format->streams[d.stream];
    const int64_t target = av_rescale_q(ms, AVRational{1, 1000}, s->time_base);
    if (av_seek_frame(d.format, d.stream, target, AVSEEK_FLAG_BACKWARD) < 0) return false;
    avcodec_flush_buffers(d.codec);
    d.ready.clear();
    d.readyPos = 0;
    d.flushed = d.drained = d.failed = false;
    return true;
}

size_t Decoder::Read(int16_t* out, size_t maxFrames) {
    if (!impl_) return 0;
    Impl& d = *impl_;
    size_t done = 0;
    while (done < maxFrames) {
        if (d.readyPos >= d.ready.size() && !d.Next()) break;
        const size_t n = std::min((d.ready.size() - d.readyPos) / kChannels, maxFrames - done);
        std::memcpy(out + done * kChannels, d.ready.data() + d.readyPos,
                    n * kChannels * sizeof(int16_t));
        d.readyPos += n * kChannels;
        done += n;
    }
    return done;
}

bool Decoder::Failed() const {
    return impl_ && impl_->failed;
}

int64_t Decoder::DurationMs() const {
    if (!impl_) return -1;
    const AVStream* s = impl_->format->streams[impl_->stream];
    if (s->duration != AV_NOPTS_VALUE)
        return av_rescale_q(s->duration, s->time_base, AVRational{1, 1000});
    if (impl_->format->duration != AV_NOPTS_VALUE) return impl_->format->duration / 1000;
    return -1;
}

}  // namespace audiolib
