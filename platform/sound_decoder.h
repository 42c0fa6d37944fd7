#pragma once
// SoundDecoder: reads a sound file (any format FFmpeg decodes, and the sound of a video) as
// interleaved signed 16-bit PCM at a chosen rate and channel count, packet by packet, so a long
// recording never sits in memory whole.
//
// The one decoding piece of the program and its sound libraries: the training window's voice
// player (platform/media_player) and libAudioLib.so both read through it. It uses no toolkit, so
// it links into the shared sound libraries; its symbols stay hidden there. FFmpeg is opened on
// the first Open, not linked, so a start of the program does not load it.
//
// A damaged packet is skipped and decoding goes on with the next; a mono recording asked for as
// stereo keeps its level on both sides (not 3 dB down). One decoder belongs to one thread at a
// time.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SwrContext;  // FFmpeg's resampler

namespace lumetra {

// Why Open failed.
enum class DecodeError {
    None,
    BadRequest,     // a rate of 0 or less, or a channel count other than 1 or 2
    NoMemory,       // an allocation failed
    Unreadable,     // the file is missing or cannot be read
    Damaged,        // the file is not a sound FFmpeg can read (or its codec will not open)
    NoSound,        // the file holds no sound stream
    Unconvertible,  // the sound cannot be converted to the requested format
    Unavailable,    // FFmpeg's libraries cannot be loaded (they are opened on the first use)
};

class SoundDecoder {
  public:
    SoundDecoder();
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // Opens the first sound stream of file (closing what was open) for output at rate (Hz) and
    // channels (1 or 2). False when it cannot, with the reason in LastError() and a line for the
    // log in error (when given).
    bool Open(const std::filesystem::path& file, int rate, int channels,
              std::string* error = nullptr);
    // The same at the recording's own rate, or at maxRate when the recording's is higher (a
    // maxRate of 0 or less is a BadRequest).
    bool OpenAtSourceRate(const std::filesystem::path& file, int maxRate, int channels,
                          std::string* error = nullptr);
    DecodeError LastError() const { return error_; }
    // Moves to ms from the start; false when nothing is open or the file cannot seek.
    bool Seek(int64_t ms);
    // Decodes up to maxFrames frames into out (maxFrames * Channels() values). Returns the frames
    // written; 0 once the whole stream has been read or after a decoding failure.
    size_t Read(int16_t* out, size_t maxFrames);
    // True once Read has delivered the last frame (or nothing is open).
    bool AtEnd() const;
    // True when decoding stopped on an error rather than at the end of the stream.
    bool Failed() const;
    // The stream's duration in milliseconds as the container states it, or -1.
    int64_t DurationMs() const;
    // The output format asked for at Open, and the channel count of the recording itself
    // (0 when nothing is open).
    int Rate() const;
    int Channels() const;
    int SourceChannels() const;
    void Close();

  private:
    // rate 0: the source's own, at most maxRate.
    bool OpenAt(const std::filesystem::path& file, int rate, int maxRate, int channels,
                std::string* error);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    DecodeError error_ = DecodeError::None;
};

// PcmResampler: converts interleaved signed 16-bit PCM from one rate and channel count to
// another, block by block (libAudioLib.so's sped-up sound on its way to the device). A mono
// sound made stereo keeps its level on both sides, as in SoundDecoder. One thread at a time.
class PcmResampler {
  public:
    PcmResampler();
    ~PcmResampler();
    PcmResampler(const PcmResampler&) = delete;
    PcmResampler& operator=(const PcmResampler&) = delete;

    // Channel counts 1 or 2, rates above 0; false when the conversion cannot be set up.
    bool Open(int inRate, int inChannels, int outRate, int outChannels);
    // Converts frames frames of in (frames * inChannels values) and appends what comes out to
    // out; the filter holds back a few frames until the next block or Flush.
    void Convert(const int16_t* in, size_t frames, std::vector<int16_t>& out);
    // Appends the frames still held back, at the end of the sound.
    void Flush(std::vector<int16_t>& out);

  private:
    SwrContext* swr_ = nullptr;
    int outChannels_ = 0;
};

}  // namespace lumetra
