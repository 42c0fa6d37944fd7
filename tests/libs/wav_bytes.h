#pragma once
// Small WAV files built in memory for the engine's tests, and a temporary folder to write them.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace lumetra::test {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
    Put16(b, static_cast<uint16_t>(v));
    Put16(b, static_cast<uint16_t>(v >> 16));
}
inline void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// A chunk: tag, declared size, body (the body may be shorter than declared), word padding.
inline void PutChunk(Bytes& b, const char* tag, const Bytes& body, int64_t declared = -1) {
    PutTag(b, tag);
    Put32(b, static_cast<uint32_t>(declared < 0 ? static_cast<int64_t>(body.size()) : declared));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}

// The 16 bytes every format chunk starts with.
inline Bytes FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes f;
    const uint16_t align = static_cast<uint16_t>(channels * (bits / 8));
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * align);
    Put16(f, align);
    Put16(f, bits);
    return f;
}

// RIFF/WAVE around the given chunks (the RIFF size is that of what follows it).
inline Bytes Riff(const Bytes& chunks, const char* form = "WAVE") {
    Bytes b;
    PutTag(b, "RIFF");
    Put32(b, static_cast<uint32_t>(4 + chunks.size()));
    PutTag(b, form);
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

// A plain PCM file of the given samples (already encoded).
inline Bytes PcmWav(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& data,
                    uint16_t tag = 1) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", FormatBody(tag, channels, rate, bits));
    PutChunk(chunks, "data", data);
    return Riff(chunks);
}

// 16-bit samples as little-endian bytes.
inline Bytes Samples16(const std::vector<int16_t>& s) {
    Bytes b;
    for (int16_t v : s) Put16(b, static_cast<uint16_t>(v));
    return b;
}

class TempFolder {
  public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("lumetra-sound-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string Write(const std::string& name, const Bytes& bytes) const {
        const auto p = path_ / name;
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }

  private:
    std::filesystem::path path_;
};

}  // namespace lumetra::test
