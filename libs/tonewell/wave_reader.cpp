#include "libs/tonewell/wave_reader.h"

#include <algorithm>
#include <cstring>

namespace lumetra::tonewell {

// Random-access bytes of one file, on disk or in memory. Reads past the end are short.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    virtual size_t ReadAt(uint64_t offset, void* dst, size_t n) = 0;

    bool ReadExact(uint64_t offset, void* dst, size_t n) { return ReadAt(offset, dst, n) == n; }
};

namespace {

// The file stays open for the reader's life, as the sample that owns the reader may refill its
// sound from it.
class FileSource final : public ByteSource {
  public:
    explicit FileSource(std::FILE* f) : file_(f) {
        if (fseeko(file_, 0, SEEK_END) == 0) {
            off_t end = ftello(file_);
            size_ = end > 0 ? static_cast<uint64_t>(end) : 0;
        }
    }
    ~FileSource() override { std::fclose(file_); }
    uint64_t Size() const override { return size_; }
    size_t ReadAt(uint64_t offset, void* dst, size_t n) override {
        if (offset >= size_) return 0;
        n = static_cast<size_t>(std::min<uint64_t>(n, size_ - offset));
        if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return 0;
        return std::fread(dst, 1, n, file_);
    }

  private:
    std::FILE* file_;
    uint64_t size_ = 0;
};

class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    uint64_t Size() const override { return bytes_.size(); }
    size_t ReadAt(uint64_t offset, void* dst, size_t n) override {
        if (offset >= bytes_.size()) return 0;
        n = static_cast<size_t>(std::min<uint64_t>(n, bytes_.size() - offset));
        std::memcpy(dst, bytes_.data() + offset, n);
        return n;
    }

  private:
    std::vector<uint8_t> bytes_;
};

uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Chunk {
    uint64_t body = 0;  // offset of the first byte after the 8-byte header
    uint32_t size = 0;  // declared size of the body
};

// Finds the first chunk named id whose header lies in [from, end). Chunks are word-aligned: an
// odd-sized body is followed by one pad byte. Each step moves at least 8 bytes, so the walk ends.
bool FindChunk(ByteSource& src, const char* id, uint64_t from, uint64_t end, Chunk* out) {
    uint64_t pos = from;
    while (pos + 8 <= end) {
        uint8_t head[8];
        if (!src.ReadExact(pos, head, 8)) return false;
        uint32_t size = Le32(head + 4);
        if (std::memcmp(head, id, 4) == 0) {
            out->body = pos + 8;
            out->size = size;
            return true;
        }
        pos += 8 + static_cast<uint64_t>(size) + (size & 1u);
    }
    return false;
}

}  // namespace

const char* WaveErrorText(WaveError e) {
    switch (e) {
        case WaveError::None:
            return "no error";
        case WaveError::CannotOpen:
            return "the file can't be opened";
        case WaveError::NotRiffWave:
            return "not a RIFF WAVE file";
        case WaveError::NoFormat:
            return "no format chunk of at least 16 bytes";
        case WaveError::BadFormat:
            return "the format's extra bytes are missing";
        case WaveError::NoData:
            return "no data chunk";
        case WaveError::DataTooLarge:
            return "the data chunk is too large";
    }
    return "unknown error";
}

WaveReader::~WaveReader() = default;

std::unique_ptr<WaveReader> WaveReader::Open(const char* path, WaveError* error) {
    std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) {
        if (error) *error = WaveError::CannotOpen;
        return nullptr;
    }
    return OpenSource(std::make_unique<FileSource>(f), error);
}

std::unique_ptr<WaveReader> WaveReader::OpenMemory(std::vector<uint8_t> bytes, WaveError* error) {
    return OpenSource(std::make_unique<MemorySource>(std::move(bytes)), error);
}

std::unique_ptr<WaveReader> WaveReader::OpenSource(std::unique_ptr<ByteSource> source,
                                                   WaveError* error) {
    std::unique_ptr<WaveReader> reader(new WaveReader());
    reader->source_ = std::move(source);
    WaveError e = reader->Parse();
    if (error) *error = e;
    if (e != WaveError::None) return nullptr;
    return reader;
}

WaveError WaveReader::Parse() {
    ByteSource& src = *source_;
    const uint64_t file_size = src.Size();
    uint8_t riff[12];
    if (!src.ReadExact(0, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return WaveError::NotRiffWave;
    }
    // A RIFF size beyond the file is a truncated file: the chunks are searched in what exists.
    riff_end_ = std::min<uint64_t>(8 + static_cast<uint64_t>(Le32(riff + 4)), file_size);

    Chunk fmt;
    if (!FindChunk(src, "fmt ", 12, riff_end_, &fmt) || fmt.size < 16) return WaveError::NoFormat;
    uint8_t f[16];
    if (!src.ReadExact(fmt.body, f, 16)) return WaveError::NoFormat;
    format_.formatTag = Le16(f);
    format_.channels = Le16(f + 2);
    format_.samplesPerSec = Le32(f + 4);
    format_.avgBytesPerSec = Le32(f + 8);
    format_.blockAlign = Le16(f + 12);
    format_.bitsPerSample = Le16(f + 14);
    format_.extraSize = 0;
    format_.extra.clear();
    // A non-PCM format carries its extra size and extra bytes inside the chunk. A 16-byte chunk
    // (common for float files) has none; the bytes after the chunk belong to the next chunk.
    if (format_.formatTag != kWaveFormatPcm && fmt.size >= 18) {
        uint8_t n[2];
        if (!src.ReadExact(fmt.body + 16, n, 2)) return WaveError::BadFormat;
        uint16_t extra = Le16(n);
        if (18u + extra > fmt.size) return WaveError::BadFormat;
        format_.extra.resize(extra);
        if (extra && !src.ReadExact(fmt.body + 18, format_.extra.data(), extra)) {
            return WaveError::BadFormat;
        }
        format_.extraSize = extra;
    }

    Chunk data;
    if (!FindChunk(src, "data", 12, riff_end_, &data)) return WaveError::NoData;
    if (data.size > kMaxDataBytes) return WaveError::DataTooLarge;
    data_offset_ = data.body;
    data_size_ = data.size;
    uint64_t avail = file_size > data.body ? file_size - data.body : 0;
    data_present_ = static_cast<uint32_t>(std::min<uint64_t>(data.size, avail));
    return WaveError::None;
}

bool WaveReader::Fill(uint8_t* buffer, size_t size) {
    const uint8_t silence = format_.bitsPerSample == 8 ? 0x80 : 0x00;
    size_t want = std::min<size_t>(size, data_present_);
    size_t got = want ? source_->ReadAt(data_offset_, buffer, want) : 0;
    std::memset(buffer + got, silence, size - got);
    return got == want;
}

}  // namespace lumetra::tonewell
