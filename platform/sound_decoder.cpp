/*
 * Decodes sound files to interleaved signed 16-bit samples with FFmpeg, and converts the rate and
 * channel count of samples already in memory. Opening a file sets up the demuxer, decoder and
 * resampler; Read then copies out of a pending buffer, which Refill fills by pulling packets
 * through that chain as they are needed. At the end of the file the chain drains in order: first
 * the decoder, then the samples the resampler holds back. FFmpeg is reached through a table of
 * function pointers, so LoadFfmpeg has to succeed before anything here calls Ff().
 */
#include "platform/sound_decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/version.h>
#include <libavformat/avformat.h>
#include <libavformat/version.h>
#include <libavutil/channel_layout.h>
#include <libavutil/macros.h>
#include <libswresample/swresample.h>
#include <libswresample/version.h>
}

#include <dlfcn.h>

namespace lumetra {

namespace {

// FFmpeg is opened on the first use rather than linked to the program: its libraries and theirs
// (every codec, TLS, video acceleration) are some 120 files that cost about 35 ms and 25 MB at
// each start, and nothing is decoded until a training plays a voice. The handles stay open for
// the life of the process.
#define LUMETRA_FFMPEG_FUNCTIONS(X)           \
    X(avutil, av_channel_layout_copy)         \
    X(avutil, av_channel_layout_default)      \
    X(avutil, av_channel_layout_uninit)       \
    X(avformat, av_find_best_stream)          \
    X(avutil, av_frame_alloc)                 \
    X(avutil, av_frame_free)                  \
    X(avutil, av_frame_unref)                 \
    X(avcodec, av_packet_alloc)               \
    X(avcodec, av_packet_free)                \
    X(avcodec, av_packet_unref)               \
    X(avformat, av_read_frame)                \
    X(avutil, av_rescale_q)                   \
    X(avformat, av_seek_frame)                \
    X(avutil, av_strerror)                    \
    X(avcodec, avcodec_alloc_context3)        \
    X(avcodec, avcodec_flush_buffers)         \
    X(avcodec, avcodec_free_context)          \
    X(avcodec, avcodec_open2)                 \
    X(avcodec, avcodec_parameters_to_context) \
    X(avcodec, avcodec_receive_frame)         \
    X(avcodec, avcodec_send_packet)           \
    X(avformat, avformat_close_input)         \
    X(avformat, avformat_find_stream_info)    \
    X(avformat, avformat_open_input)          \
    X(swresample, swr_alloc_set_opts2)        \
    X(swresample, swr_convert)                \
    X(swresample, swr_free)                   \
    X(swresample, swr_get_out_samples)        \
    X(swresample, swr_init)                   \
    X(swresample, swr_set_matrix)

// One pointer for each function in the list, with its type taken from FFmpeg's headers. decltype
// does not use the function itself, so the calls are type-checked without a link dependency.
struct Ffmpeg {
#define LUMETRA_FFMPEG_FIELD(library, name) decltype(&::name) name = nullptr;
    LUMETRA_FFMPEG_FUNCTIONS(LUMETRA_FFMPEG_FIELD)
#undef LUMETRA_FFMPEG_FIELD
};

// The functions, or nullptr when a library or a function is missing; loaded once, from any thread.
const Ffmpeg* LoadFfmpeg() {
    // The static is initialised once even when several threads arrive together. A failure is kept
    // as well: after a nullptr, later calls do not try again.
    static const Ffmpeg* const loaded = []() -> const Ffmpeg* {
        // Static, because the returned pointer has to outlive the lambda.
        static Ffmpeg f;
        // By the major version the program was built against, as the linker would have named them.
        void* avutil =
            dlopen("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
        void* avcodec =
            dlopen("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
        void* avformat = dlopen("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
                                RTLD_NOW | RTLD_LOCAL);
        void* swresample = dlopen("libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
                                  RTLD_NOW | RTLD_LOCAL);
        if (!avutil || !avcodec || !avformat || !swresample) return nullptr;
// The first column of the list names the local handle to search, so the variables above must keep
// the names used there. The first missing function ends the lambda with nullptr.
#define LUMETRA_FFMPEG_RESOLVE(library, name)                           \
    f.name = reinterpret_cast<decltype(f.name)>(dlsym(library, #name)); \
    if (!f.name) return nullptr;
        LUMETRA_FFMPEG_FUNCTIONS(LUMETRA_FFMPEG_RESOLVE)
#undef LUMETRA_FFMPEG_RESOLVE
        return &f;
    }();
    return loaded;
}

// Only called once LoadFfmpeg has succeeded (an object that decodes exists).
const Ffmpeg& Ff() {
    // Dereferences without a check, so a call before a successful load would crash.
    return *LoadFfmpeg();
}

std::string AvMessage(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Ff().av_strerror(code, text, sizeof text);
    return text;
}

// A converter from in to (rate, channels) as signed 16-bit; a mono sound made stereo is put on
// both sides at its full level rather than 3 dB down on each.
int MakeConverter(SwrContext** swr, AVChannelLayout& in, AVSampleFormat inFormat, int inRate,
                  int rate, int channels) {
    AVChannelLayout out{};
    Ff().av_channel_layout_default(&out, channels);
    int r = Ff().swr_alloc_set_opts2(swr, &out, AV_SAMPLE_FMT_S16, rate, &in, inFormat, inRate, 0,
                                     nullptr);
    // The context has its own copy of the layout, so this one is released before the checks and no
    // return path has to do it.
    Ff().av_channel_layout_uninit(&out);
    if (r < 0) return r;
    if (!*swr) return AVERROR(ENOMEM);
    if (in.nb_channels == 1 && channels == 2) {
        const double both[2] = {1.0, 1.0};
        // The matrix has one input column and two output rows, so both outputs get the input times
        // 1.0. It has to be set before swr_init, which builds the mixing from it.
        Ff().swr_set_matrix(*swr, both, 1);
    }
    // When this fails the context still exists; the caller owns it and has to free it.
    return Ff().swr_init(*swr);
}

}  // namespace

// Everything that belongs to one open file. It is made only after LoadFfmpeg has succeeded, so its
// methods and destructor may use Ff().
struct SoundDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    // Index of the chosen sound stream in format; packets of other streams are dropped.
    int stream = -1;
    // Output rate. When the source rate was asked for, it is 0 until OpenAt knows the codec's
    // rate.
    int rate = 0;
    int channels = 0;
    int sourceChannels = 0;
    std::vector<int16_t> pending;  // converted frames not yet handed out
    size_t pendingPos = 0;         // in values
    bool inputDone = false;        // no more packets: the decoder has been flushed
    bool decoderDone = false;      // the decoder gave its last frame
    bool resamplerDone = false;    // the resampler gave its tail
    // Set when the decoder reports an error other than wanting input or being finished. Refill
    // then gives nothing more until a Seek clears it.
    bool failed = false;

    // An Open that fails halfway leaves some of these null, which FFmpeg's free functions accept.
    ~Impl() {
        Ff().swr_free(&resampler);
        Ff().av_frame_free(&frame);
        Ff().av_packet_free(&packet);
        Ff().avcodec_free_context(&codec);
        Ff().avformat_close_input(&format);
    }

    // Converts in frames (or, with no frame, the resampler's delayed tail) into pending.
    void Convert(const AVFrame* in) {
        const int inSamples = in ? in->nb_samples : 0;
        // An upper bound that includes samples still held in the resampler, so the real count may
        // be smaller.
        const int room = Ff().swr_get_out_samples(resampler, inSamples);
        // Overwrites what was there, so this may run only once the pending values have been read.
        pending.clear();
        pendingPos = 0;
        if (room <= 0) return;
        pending.resize(static_cast<size_t>(room) * static_cast<size_t>(channels));
        uint8_t* out = reinterpret_cast<uint8_t*>(pending.data());
        const int got = Ff().swr_convert(
            resampler, &out, room, in ? const_cast<const uint8_t**>(in->extended_data) : nullptr,
            inSamples);
        // Shrinks to what was really written: 512 stereo frames leave 1024 values. An error leaves
        // pending empty.
        pending.resize(got > 0 ? static_cast<size_t>(got) * static_cast<size_t>(channels) : 0);
    }

    // Refills pending with the next decoded frames; false at the end of the stream.
    bool Refill() {
        // Each pass takes one step, since a decoder may want several packets before it gives a
        // frame, or give several frames for one packet.
        while (!failed) {
            if (!decoderDone) {
                // Frames are asked for before the next packet is read. A decoder with output
                // waiting may refuse a packet, and that packet would be lost.
                const int r = Ff().avcodec_receive_frame(codec, frame);
                if (r == 0) {
                    Convert(frame);
                    Ff().av_frame_unref(frame);
                    // The resampler can swallow a short frame whole while it fills its filter;
                    // then go on to the next one.
                    if (!pending.empty()) return true;
                    continue;
                }
                if (r == AVERROR_EOF) {
                    decoderDone = true;
                    continue;
                }
                // EAGAIN only means that the decoder wants more input.
                if (r != AVERROR(EAGAIN)) {
                    failed = true;
                    return false;
                }
                if (inputDone) {
                    decoderDone = true;  // a decoder that asks for input after its flush
                    continue;
                }
                const int rr = Ff().av_read_frame(format, packet);
                if (rr < 0) {
                    // An empty packet switches the decoder to draining, so the frames it still
                    // holds come out in the next passes. Any read error takes this way, not just
                    // the end of the file.
                    Ff().avcodec_send_packet(codec, nullptr);  // flush
                    inputDone = true;
                    continue;
                }
                // A damaged packet is skipped; the decoder carries on with the next one.
                if (packet->stream_index == stream) Ff().avcodec_send_packet(codec, packet);
                // Packets of other streams hold a reference too, so this runs for both cases.
                Ff().av_packet_unref(packet);
                continue;
            }
            if (!resamplerDone) {
                // Set before converting, so the tail is asked for once and the next call returns
                // false.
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
// Defined here and not in the header because destroying impl_ needs the complete Impl.
SoundDecoder::~SoundDecoder() = default;

bool SoundDecoder::Open(const std::filesystem::path& file, int rate, int channels,
                        std::string* error) {
    // Checked here because OpenAt takes a rate of 0 to mean the source's own rate; a caller's 0
    // must not turn into that. Close comes first, so a refused request also ends the previous
    // sound.
    if (rate <= 0) {
        Close();
        error_ = DecodeError::BadRequest;
        if (error) *error = "unsupported output format";
        return false;
    }
    return OpenAt(file, rate, 0, channels, error);
}

bool SoundDecoder::OpenAtSourceRate(const std::filesystem::path& file, int maxRate, int channels,
                                    std::string* error) {
    // The limit is checked here since OpenAt uses it without a check of its own.
    if (maxRate <= 0) {
        Close();
        error_ = DecodeError::BadRequest;
        if (error) *error = "unsupported output format";
        return false;
    }
    return OpenAt(file, 0, maxRate, channels, error);
}

bool SoundDecoder::OpenAt(const std::filesystem::path& file, int rate, int maxRate, int channels,
                          std::string* error) {
    Close();
    // Records the reason and drops the half-built Impl, whose destructor frees whatever exists by
    // then. The reference d is dead after this.
    auto fail = [&](DecodeError why, const std::string& line) {
        error_ = why;
        if (error) *error = line;
        impl_.reset();
        return false;
    };
    if (channels != 1 && channels != 2)
        return fail(DecodeError::BadRequest, "unsupported output format");
    // Has to come before Impl is made, whose destructor already needs the loaded functions.
    if (!LoadFfmpeg()) return fail(DecodeError::Unavailable, "FFmpeg's libraries cannot be loaded");
    impl_ = std::make_unique<Impl>();
    Impl& d = *impl_;
    d.rate = rate;
    d.channels = channels;
    int r = Ff().avformat_open_input(&d.format, file.string().c_str(), nullptr, nullptr);
    if (r < 0) {
        const DecodeError why = r == AVERROR(ENOMEM)       ? DecodeError::NoMemory
                                : r == AVERROR_INVALIDDATA ? DecodeError::Damaged
                                                           : DecodeError::Unreadable;
        return fail(why, AvMessage(r));
    }
    // Reads ahead into the file, since some formats do not state all codec parameters in a header.
    r = Ff().avformat_find_stream_info(d.format, nullptr);
    if (r < 0) return fail(DecodeError::Damaged, AvMessage(r));
    const AVCodec* codec = nullptr;
    d.stream = Ff().av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (d.stream < 0 || !codec) return fail(DecodeError::NoSound, "no sound in the file");
    d.codec = Ff().avcodec_alloc_context3(codec);
    d.packet = Ff().av_packet_alloc();
    d.frame = Ff().av_frame_alloc();
    if (!d.codec || !d.packet || !d.frame) return fail(DecodeError::NoMemory, "out of memory");
    r = Ff().avcodec_parameters_to_context(d.codec, d.format->streams[d.stream]->codecpar);
    // Skipped when the parameters could not be copied, so r keeps the first error.
    if (r >= 0) r = Ff().avcodec_open2(d.codec, codec, nullptr);
    if (r < 0) return fail(DecodeError::Damaged, AvMessage(r));

    AVChannelLayout in{};
    // Some sounds state just a channel count, or nothing. The usual layout for that count is used
    // then, and mono when the count is 0.
    if (d.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || d.codec->ch_layout.nb_channels == 0)
        Ff().av_channel_layout_default(&in, std::max(1, d.codec->ch_layout.nb_channels));
    else
        Ff().av_channel_layout_copy(&in, &d.codec->ch_layout);
    if (rate == 0) {
        if (d.codec->sample_rate <= 0)
            return fail(DecodeError::Unconvertible, "the sound states no sample rate");
        // The source rate, held down to maxRate: with a limit of 44100, 48000 becomes 44100 and
        // 22050 stays. The local rate is set too because the converter below takes it.
        d.rate = rate = std::min(d.codec->sample_rate, maxRate);
    }
    r = MakeConverter(&d.resampler, in, d.codec->sample_fmt, d.codec->sample_rate, rate, channels);
    // Read before the uninit below, which clears the layout.
    d.sourceChannels = in.nb_channels;
    Ff().av_channel_layout_uninit(&in);
    if (r < 0) return fail(DecodeError::Unconvertible, "cannot convert the sound: " + AvMessage(r));
    error_ = DecodeError::None;
    return true;
}

bool SoundDecoder::Seek(int64_t ms) {
    if (!impl_) return false;
    Impl& d = *impl_;
    const AVStream* s = d.format->streams[d.stream];
    // Milliseconds to the stream's own units: with a time base of 1/44100, 1500 ms is 66150.
    const int64_t target = Ff().av_rescale_q(ms, AVRational{1, 1000}, s->time_base);
    // BACKWARD picks a point at or before the target, so reading may resume a little earlier than
    // ms. A failed seek returns before the buffered sound and the flags are touched.
    if (Ff().av_seek_frame(d.format, d.stream, target, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Drops frames from the old position and also takes the decoder out of draining, so that it
    // accepts packets again after the end was reached.
    Ff().avcodec_flush_buffers(d.codec);
    d.pending.clear();
    d.pendingPos = 0;
    // With these cleared, a sound that was read to its end or had failed can be read again.
    d.inputDone = d.decoderDone = d.resamplerDone = d.failed = false;
    return true;
}

// Fills out with up to maxFrames frames; it needs room for maxFrames times the channel count. A
// smaller result means that the sound has ended or failed, since the loop otherwise goes on
// refilling.
size_t SoundDecoder::Read(int16_t* out, size_t maxFrames) {
    if (!impl_) return 0;
    Impl& d = *impl_;
    const size_t ch = static_cast<size_t>(d.channels);
    size_t written = 0;
    while (written < maxFrames) {
        if (d.pendingPos >= d.pending.size() && !d.Refill()) break;
        // Both sides count frames, while pending counts values. With 1000 stereo values left and
        // 200 frames wanted, min(500, 200) copies 400 values, or 800 bytes.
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
    // The tail may still wait in pending after resamplerDone is set, so both are checked. The end
    // shows only once a Read has run into it: after the last frame this can still be false, and
    // the next Read returns 0.
    return d.pendingPos >= d.pending.size() && (d.failed || d.resamplerDone);
}

bool SoundDecoder::Failed() const {
    // Tells of errors while decoding. After a failed Open there is no Impl and this is false;
    // error_ holds that reason.
    return impl_ && impl_->failed;
}

// The length in milliseconds, or -1 when nothing is open or the length is unknown. The chosen
// stream's own duration goes before the container's, which may cover other streams.
int64_t SoundDecoder::DurationMs() const {
    if (!impl_ || !impl_->format) return -1;
    const AVStream* s = impl_->format->streams[impl_->stream];
    if (s->duration != AV_NOPTS_VALUE)
        return Ff().av_rescale_q(s->duration, s->time_base, AVRational{1, 1000});
    // The container counts in microseconds, whatever the stream's time base.
    if (impl_->format->duration != AV_NOPTS_VALUE) return impl_->format->duration / 1000;
    return -1;
}

int SoundDecoder::Rate() const {
    return impl_ ? impl_->rate : 0;
}

int SoundDecoder::Channels() const {
    return impl_ ? impl_->channels : 0;
}

// Channels of the sound as stored, before the conversion to the count that Channels() gives.
int SoundDecoder::SourceChannels() const {
    return impl_ ? impl_->sourceChannels : 0;
}

void SoundDecoder::Close() {
    // Leaves error_ alone and may be called again when nothing is open.
    impl_.reset();
}

PcmResampler::PcmResampler() = default;

PcmResampler::~PcmResampler() {
    // swr_ is set only after FFmpeg was loaded; without this check, an object that was never
    // opened would call Ff() with no table behind it.
    if (swr_) Ff().swr_free(&swr_);
}

bool PcmResampler::Open(int inRate, int inChannels, int outRate, int outChannels) {
    // Opening again drops the old converter along with any samples it still held.
    if (swr_) Ff().swr_free(&swr_);
    outChannels_ = 0;
    if (inRate <= 0 || outRate <= 0 || (inChannels != 1 && inChannels != 2) ||
        (outChannels != 1 && outChannels != 2) || !LoadFfmpeg())
        return false;
    AVChannelLayout in{};
    Ff().av_channel_layout_default(&in, inChannels);
    const int r = MakeConverter(&swr_, in, AV_SAMPLE_FMT_S16, inRate, outRate, outChannels);
    Ff().av_channel_layout_uninit(&in);
    if (r < 0) {
        // The context may exist although its set-up failed. Convert checks nothing but swr_, so it
        // must not stay behind.
        Ff().swr_free(&swr_);
        return false;
    }
    outChannels_ = outChannels;
    return true;
}

// Appends to out and keeps what is there. Without a converter it does nothing; a null in asks for
// the samples still held back.
void PcmResampler::Convert(const int16_t* in, size_t frames, std::vector<int16_t>& out) {
    if (!swr_) return;
    const int inFrames = in ? static_cast<int>(frames) : 0;
    const int room = Ff().swr_get_out_samples(swr_, inFrames);
    if (room <= 0) return;
    const size_t at = out.size();
    // Grows by the upper bound first. With 300 values in out and room for 520 stereo frames it
    // becomes 1340; if 512 frames arrive, the last line cuts it to 1324.
    out.resize(at + static_cast<size_t>(room) * static_cast<size_t>(outChannels_));
    uint8_t* to = reinterpret_cast<uint8_t*>(out.data() + at);
    const uint8_t* from = reinterpret_cast<const uint8_t*>(in);
    const int got = Ff().swr_convert(swr_, &to, room, in ? &from : nullptr, inFrames);
    // An error counts as 0 frames, which leaves out at its old length.
    out.resize(at + static_cast<size_t>(std::max(got, 0)) * static_cast<size_t>(outChannels_));
}

// To be called after the last Convert of a sound: the rate filter holds back some frames until it
// sees what follows them.
void PcmResampler::Flush(std::vector<int16_t>& out) {
    Convert(nullptr, 0, out);
}

}  // namespace lumetra
