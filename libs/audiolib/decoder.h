#pragma once
// Reads a recording as interleaved 16-bit PCM at the library's output format, packet by packet.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace audiolib {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

class Decoder {
  public:
    Decoder();
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Opens the first sound stream of the file (a UTF-8 path). Returns 0 or an AudError code.
    int Open(const std::string& path);
    // Moves to ms from the start; false when the file cannot seek.
    bool Seek(int64_t ms);
    // Up to maxFrames frames into out; 0 at the end of the stream or after a decoding failure.
    size_t Read(int16_t* out, size_t maxFrames);
    bool Failed() const;
    // The stated length in milliseconds, or -1.
    int64_t DurationMs() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace audiolib
