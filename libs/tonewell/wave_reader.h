#pragma once
// A read-only reader of one RIFF WAVE file: the format record, and the sound data of its "data"
// chunk. Whatever the bytes, opening either succeeds or returns an error: chunk sizes are checked
// against the file, and the data size a file may declare is bounded, so a forged header never
// leads to an unbounded allocation.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace lumetra::tonewell {

class ByteSource;

inline constexpr uint16_t kWaveFormatPcm = 1;
inline constexpr uint16_t kWaveFormatIeeeFloat = 3;
inline constexpr uint16_t kWaveFormatExtensible = 0xFFFE;

// The largest data chunk accepted: about six minutes of 48 kHz 16-bit stereo.
inline constexpr uint32_t kMaxDataBytes = 64u << 20;

// The format record: the 16 bytes of every "fmt " chunk, the extra size and the extra bytes
// (none for PCM). Its size as a record is 18 bytes plus the extra bytes.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
    std::vector<uint8_t> extra;

    size_t RecordSize() const { return 18 + extra.size(); }
};

enum class WaveError {
    None,
    CannotOpen,    // the file can't be opened
    NotRiffWave,   // no "RIFF" chunk of form "WAVE" at the start
    NoFormat,      // no "fmt " chunk, or one shorter than 16 bytes
    BadFormat,     // the extra bytes of a non-PCM format are missing or outside the chunk
    NoData,        // no "data" chunk
    DataTooLarge,  // the data chunk declares more than kMaxDataBytes
};

const char* WaveErrorText(WaveError e);

class WaveReader {
  public:
    // Opens the file at path (bytes as the file system takes them).
    static std::unique_ptr<WaveReader> Open(const char* path, WaveError* error);
    // Opens a file held in memory.
    static std::unique_ptr<WaveReader> OpenMemory(std::vector<uint8_t> bytes, WaveError* error);
    ~WaveReader();
    WaveReader(const WaveReader&) = delete;
    WaveReader& operator=(const WaveReader&) = delete;

    const WaveFormat& Format() const { return format_; }
    // The data chunk's declared size in bytes.
    uint32_t DataSize() const { return data_size_; }
    // The bytes of the data chunk the file really holds (less than DataSize when truncated).
    uint32_t DataPresent() const { return data_present_; }

    // Reads the data chunk from its start into buffer[0, size): the file's bytes, and silence for
    // whatever the file does not supply (0x80 for 8-bit sound, 0 otherwise). Returns false when
    // the file could not be read (the buffer is then all silence after what was read).
    bool Fill(uint8_t* buffer, size_t size);

  private:
    WaveReader() = default;
    static std::unique_ptr<WaveReader> OpenSource(std::unique_ptr<ByteSource> source,
                                                  WaveError* error);
    WaveError Parse();

    std::unique_ptr<ByteSource> source_;
    WaveFormat format_;
    uint64_t riff_end_ = 0;     // end of the RIFF chunk's body, within the file
    uint64_t data_offset_ = 0;  // first byte of the data chunk's body
    uint32_t data_size_ = 0;
    uint32_t data_present_ = 0;
};

}  // namespace lumetra::tonewell
