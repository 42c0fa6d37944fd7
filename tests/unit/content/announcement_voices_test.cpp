// The metronome's spoken announcements in the run folder's root: each a readable PCM WAV file
// with speech in it, shorter than the two seconds the player gives a voice before it cuts it off.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/keyvalue.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Measures the announcement files with a small WAV reader of its own. ReadWav walks the chunks of
// a file held in a string and returns length and peak, or nothing for a file it does not accept.
// One test proves the reader on a WAV built by hand; the parameterised test then applies it to
// each listed file and bounds the length on both sides and the peak from below.
struct WavInfo {
    double seconds = 0;
    int peak = 0;  // largest absolute 16-bit sample
};

// Each char passes through uint8_t first: where char is signed, a byte like 0xF0 would otherwise
// widen to a negative number and set all the higher bits. The caller must make sure that at + 3
// lies inside b.
uint32_t Le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

// Reads a 16-bit PCM RIFF WAVE file's length and peak; nothing when it is not one.
std::optional<WavInfo> ReadWav(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    uint32_t rate = 0, channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = Le32(b, at + 4), body = at + 8;
        // Must come before the reads from body below, which rely on the chunk lying inside the
        // file.
        if (body + size > b.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            if (Le16(b, body) != 1) return std::nullopt;  // PCM only
            channels = Le16(b, body + 2);
            rate = Le32(b, body + 4);
            bits = Le16(b, body + 14);
        } else if (id == "data") {
            // A rate or channel count of 0 means that no usable format chunk came before the data,
            // and it would make the divisor below zero.
            if (rate == 0 || channels == 0 || bits != 16) return std::nullopt;
            WavInfo info;
            info.seconds = double(size) / (rate * channels * 2);
            // Samples widen to int before abs, so -32768 counts as 32768. An odd last byte is left
            // out.
            for (size_t i = body; i + 1 < body + size; i += 2)
                info.peak = std::max(info.peak, std::abs(int(int16_t(Le16(b, i)))));
            return info;
        }
        // A chunk of odd size is followed by a pad byte that its size does not count.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

TEST(AnnouncementVoices, ReaderMeasuresLengthAndPeak) {
    auto wav = [](uint32_t rate, std::string data) {
        std::string b = "RIFF0000WAVEfmt ";
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) b += char(v >> (8 * i));
        };
        put32(16);
        // The explicit length is needed because the literal contains zero bytes; without it the
        // string would end after the first byte.
        b += std::string("\x01\x00\x01\x00", 4);  // PCM, mono
        put32(rate);
        put32(rate * 2);
        b += std::string("\x02\x00\x10\x00", 4);  // block 2, 16 bits
        b += "data";
        put32(uint32_t(data.size()));
        return b + data;
    };
    // Four samples, 4096, -4096, 1 and 0, at 4 per second: 8 / (4 * 1 * 2) = 1 second. The
    // positive and negative extremes are equally large, so the peak is 4096.
    auto info = ReadWav(wav(4, std::string("\x00\x10\x00\xF0\x01\x00\x00\x00", 8)));
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(info->seconds, 1.0);
    EXPECT_EQ(info->peak, 4096);
    EXPECT_FALSE(ReadWav("RIFF0000AVI "));
    // The format chunk ends at byte 12 + 8 + 16 = 36, so at 30 it claims 16 bytes and has 10.
    EXPECT_FALSE(ReadWav(wav(4, "").substr(0, 30)));  // cut inside the format chunk
}

class AnnouncementVoice : public testing::TestWithParam<const char*> {};

TEST_P(AnnouncementVoice, IsSpeechShorterThanTwoSeconds) {
    if (!LUMETRA_ANNOUNCEMENTS_BUILT) GTEST_SKIP() << "built without espeak-ng or sox";
    const fs::path file = fs::path(LUMETRA_DIST_DIR) / GetParam();
    const auto bytes = ReadFileBytes(file);
    ASSERT_TRUE(bytes) << file << " missing";
    const auto info = ReadWav(*bytes);
    ASSERT_TRUE(info) << file << " is not a 16-bit PCM WAV file";
    EXPECT_LT(info->seconds, 2.0);
    EXPECT_GT(info->seconds, 0.3) << "too short to be the announcement";
    EXPECT_GT(info->peak, 8000) << "silent";
}

INSTANTIATE_TEST_SUITE_P(RunFolder, AnnouncementVoice,
                         testing::Values("8b1P.wav", "8b1L.wav", "7b1P.wav", "7b1L.wav", "6b1P.wav",
                                         "6b1L.wav", "5b1P.wav", "5b1L.wav", "4b1P.wav", "4b1L.wav",
                                         "3b1P.wav", "3b1L.wav", "2b1P.wav", "2b1L.wav", "1b1P.wav",
                                         "1b1L.wav", "1b2L.wav", "1b3L.wav", "smoothch.wav",
                                         "pagcatch.wav", "tup.wav", "tdn.wav"),
                         [](const auto& info) {
                             // Test names may not contain a dot, so "8b1P.wav" becomes "8b1P".
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace lumetra
