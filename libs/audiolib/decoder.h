#pragma once
// Reads a recording as interleaved 16-bit PCM, at the library's output rate or at the
// recording's own, packet by packet, through the program's one decoding piece
// (platform/sound_decoder), with the library's error codes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sound_decoder.h"

namespace audiolib {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

class Decoder {
  public:
    // Opens the first sound stream of the file (a UTF-8 path) for channels (1 or 2) at kRate.
    // Returns 0 or an AudError code.
    int Open(const std::string& path, int channels = kChannels);
    // The same at the recording's own rate, or at maxRate when the recording's is higher.
    int OpenAtSourceRate(const std::string& path, int maxRate, int channels);
    // Moves to ms from the start; false when the file cannot seek.
    bool Seek(int64_t ms);
    // Up to maxFrames frames (of Channels() values) into out; 0 at the end of the stream or
    // after a decoding failure.
    size_t Read(int16_t* out, size_t maxFrames);
    bool Failed() const;
    // The stated length in milliseconds, or -1.
    int64_t DurationMs() const;
    // The rate delivered (kRate, or the one OpenAtSourceRate chose).
    int Rate() const;
    // The channel count asked for at Open, and the recording's own (1 for a mono voice).
    int Channels() const;
    int SourceChannels() const;

  private:
    int Code() const;

    lumetra::SoundDecoder decoder_;
};

}  // namespace audiolib
