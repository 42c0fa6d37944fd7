#pragma once
// SoundDecoder: reads a sound file (any format FFmpeg decodes, and the sound of a video) as
// interleaved signed 16-bit PCM at a chosen rate and channel count, packet by packet, so a long
// recording never sits in memory whole.
//
// The one decoding piece of the program and its sound libraries: the training window's voice
// player (platform/media_player) and libAudioLib.so both read through it. It uses no toolkit, so
// it links into the shared sound libraries; its symbols stay hidden there.
//
// A damaged packet is skipped and decoding goes on with the next; a mono recording asked for as
// stereo keeps its level on both sides (not 3 dB down). One decoder belongs to one thread at a
// time.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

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
    struct Impl;
    std::unique_ptr<Impl> impl_;
    DecodeError error_ = DecodeError::None;
};

}  // namespace lumetra
