// The RIFF WAVE reader and the conversion to the mixer's format: a table of files that open and
// of files that must be refused, the silence that pads a truncated file, and the PCM layouts.

#include "libs/tonewell/wave_reader.h"

#include <gtest/gtest.h>

#include "libs/tonewell/sample_data.h"
#include "tests/libs/wav_bytes.h"

namespace lumetra::tonewell {
namespace {

using test::Bytes;
using test::FormatBody;
using test::Put16;
using test::Put32;
using test::PutChunk;
using test::Riff;

// Tests the way from RIFF bytes to stereo floats in two stages. Cases() builds whole files in
// memory, and OpensOrRefuses compares the error, format record size and data size that
// WaveReader::OpenMemory reports for each. Layouts skips the reader and hands single frames to
// ConvertToStereo with a WaveFormat filled in by hand, so a failure there lies in the conversion.
// Separate tests cover padding, a missing file, a zero rate and resampling. Both tables turn their
// name field into the test name, so names must be unique and use only letters, digits and
// underscores.
struct ReaderCase {
    const char* name;
    Bytes file;
    WaveError error;
    size_t recordSize = 18;  // when it opens
    uint32_t dataSize = 0;
};

// n counts bytes, not samples. The table checks sizes and errors, so the content does not matter
// there.
Bytes Data(size_t n) {
    return Bytes(n, 0x11);
}

// Entries for refused files leave out the two sizes and get the defaults, which is harmless
// because OpensOrRefuses returns before it compares them.
std::vector<ReaderCase> Cases() {
    std::vector<ReaderCase> c;
    // The format chunk has 16 bytes but the record counts 18: the two-byte extra size is included
    // even when the file has none.
    c.push_back({"plain_pcm", test::PcmWav(1, 8000, 16, Data(20)), WaveError::None, 18, 20});
    {
        Bytes fmt = FormatBody(1, 1, 8000, 16);
        // Cuts off the last two bytes, the bits per sample. PutChunk takes the declared size from
        // the body, so the chunk is consistent and merely too short.
        fmt.resize(14);
        Bytes ch;
        PutChunk(ch, "fmt ", fmt);
        PutChunk(ch, "data", Data(4));
        c.push_back({"fmt_of_14_bytes", Riff(ch), WaveError::NoFormat});
    }
    c.push_back({"not_riff",
                 [] {
                     Bytes b = test::PcmWav(1, 8000, 16, Data(4));
                     // The rest of the file stays valid, so only the first tag can be the cause of
                     // the refusal.
                     std::memcpy(b.data(), "RIFX", 4);
                     return b;
                 }(),
                 WaveError::NotRiffWave});
    c.push_back({"riff_but_not_wave",
                 [] {
                     Bytes ch;
                     PutChunk(ch, "fmt ", FormatBody(1, 1, 8000, 16));
                     PutChunk(ch, "data", Data(4));
                     return Riff(ch, "AVI ");
                 }(),
                 WaveError::NotRiffWave});
    c.push_back({"empty_file", Bytes{}, WaveError::NotRiffWave});
    c.push_back({"only_the_riff_header", Riff(Bytes{}), WaveError::NoFormat});
    {
        Bytes ch;
        PutChunk(ch, "fmt ", FormatBody(1, 1, 8000, 16));
        c.push_back({"no_data_chunk", Riff(ch), WaveError::NoData});
    }
    {
        Bytes ch;
        PutChunk(ch, "fmt ", FormatBody(1, 1, 8000, 16));
        // Declares 100 bytes and holds 6. Such a file still opens, and DataSize reports the
        // declared 100, not the 6 that are there.
        PutChunk(ch, "data", Data(6), 100);
        c.push_back({"truncated_data", Riff(ch), WaveError::None, 18, 100});
    }
    {
        // Non-PCM with 2 extra bytes: the record is 16 + 2 + 2 = 20 bytes.
        Bytes fmt = FormatBody(2, 1, 8000, 4);
        Put16(fmt, 2);
        fmt.push_back(0xF4);
        fmt.push_back(0x01);
        Bytes ch;
        PutChunk(ch, "fmt ", fmt);
        PutChunk(ch, "data", Data(8));
        c.push_back({"non_pcm_with_two_extra_bytes", Riff(ch), WaveError::None, 20, 8});
    }
    {
        Bytes fmt = FormatBody(2, 1, 8000, 4);
        Put16(fmt, 40);  // more extra bytes than the chunk holds
        Bytes ch;
        PutChunk(ch, "fmt ", fmt);
        PutChunk(ch, "data", Data(8));
        c.push_back({"extra_bytes_beyond_the_chunk", Riff(ch), WaveError::BadFormat});
    }
    {
        // A float file with a 16-byte format chunk has no extra size at all.
        Bytes ch;
        PutChunk(ch, "fmt ", FormatBody(3, 1, 8000, 32));
        PutChunk(ch, "data", Data(8));
        c.push_back({"float_with_16_byte_fmt", Riff(ch), WaveError::None, 18, 8});
    }
    {
        // Other chunks before and between, an odd-sized one with its pad byte.
        Bytes ch;
        // Five bytes of body take 8 + 5 + 1 = 14 in the file. A reader that skipped only 13 would
        // look for the next tag one byte early and miss the format chunk.
        PutChunk(ch, "LIST", Data(5));
        PutChunk(ch, "fmt ", FormatBody(1, 2, 44100, 16));
        PutChunk(ch, "fact", Data(4));
        PutChunk(ch, "data", Data(12));
        c.push_back({"chunks_around_fmt_and_data", Riff(ch), WaveError::None, 18, 12});
    }
    {
        Bytes ch;
        PutChunk(ch, "fmt ", FormatBody(1, 1, 8000, 16));
        // Also declares more than it holds, but here 4294967280 bytes, which must be refused
        // instead of being padded like the 100 above. The literal is unsigned and reaches PutChunk
        // as a positive int64_t; a negative value would select the body's own size.
        PutChunk(ch, "data", Data(4), 0xFFFFFFF0u);
        c.push_back({"huge_declared_data", Riff(ch), WaveError::DataTooLarge});
    }
    {
        // A chunk whose size runs past the end of the file hides what would follow.
        Bytes ch;
        PutChunk(ch, "fmt ", FormatBody(1, 1, 8000, 16));
        PutChunk(ch, "junk", Data(4), 0x7FFFFFFF);
        PutChunk(ch, "data", Data(4));
        c.push_back({"oversized_chunk_before_data", Riff(ch), WaveError::NoData});
    }
    return c;
}

class WaveReaderFiles : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(WaveReaderFiles, OpensOrRefuses) {
    const ReaderCase& c = GetParam();
    WaveError e = WaveError::None;
    auto r = WaveReader::OpenMemory(c.file, &e);
    EXPECT_EQ(e, c.error) << WaveErrorText(e);
    // A refused file must give a null reader as well as the right error, and there is nothing
    // further to compare.
    if (c.error != WaveError::None) {
        EXPECT_EQ(r, nullptr);
        return;
    }
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Format().RecordSize(), c.recordSize);
    EXPECT_EQ(r->DataSize(), c.dataSize);
}

INSTANTIATE_TEST_SUITE_P(Table, WaveReaderFiles, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaveReader, NonPcmRecordKeepsItsExtraBytes) {
    Bytes fmt = FormatBody(2, 1, 8000, 4);
    Put16(fmt, 2);
    fmt.push_back(0xF4);
    fmt.push_back(0x01);
    Bytes ch;
    PutChunk(ch, "fmt ", fmt);
    PutChunk(ch, "data", Data(8));
    auto r = WaveReader::OpenMemory(Riff(ch), nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Format().formatTag, 2);
    EXPECT_EQ(r->Format().extraSize, 2);
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(r->Format().extra, (Bytes{0xF4, 0x01}));
}

TEST(WaveReader, TruncatedDataIsPaddedWithTheFormatsSilence) {
    for (uint16_t bits : {8, 16}) {
        Bytes ch;
        PutChunk(ch, "fmt ", FormatBody(1, 1, 8000, bits));
        PutChunk(ch, "data", Bytes{0x10, 0x20, 0x30, 0x40}, 12);
        auto r = WaveReader::OpenMemory(Riff(ch), nullptr);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->DataPresent(), 4u);
        // 0x55 is neither of the two pad values, so a byte that Fill left untouched would show in
        // the comparison.
        Bytes buf(r->DataSize(), 0x55);
        r->Fill(buf.data(), buf.size());
        // 8-bit PCM is unsigned with its midpoint at 0x80, while 16-bit PCM is signed and silent
        // at 0. In both runs 12 declared bytes less 4 present leave eight to pad.
        const uint8_t pad = bits == 8 ? 0x80 : 0x00;
        EXPECT_EQ(buf, (Bytes{0x10, 0x20, 0x30, 0x40, pad, pad, pad, pad, pad, pad, pad, pad}))
            << bits << "-bit";
    }
}

TEST(WaveReader, EightBitPaddingConvertsToSilence) {
    WaveFormat f;
    f.formatTag = 1;
    f.channels = 1;
    f.samplesPerSec = 8000;
    f.blockAlign = 1;
    f.bitsPerSample = 8;
    const Bytes data = {0xFF, 0x80, 0x80};
    std::vector<float> out;
    ASSERT_EQ(ConvertToStereo(f, data.data(), data.size(), 8000, &out), ConvertError::None);
    // 0xFF lies 255 - 128 = 127 steps above the midpoint, hence 127/128, and 0x80 becomes exactly
    // 0. Each mono sample is written to left and right, so three bytes give six floats.
    EXPECT_EQ(out, (std::vector<float>{127 / 128.0f, 127 / 128.0f, 0, 0, 0, 0}));
}

TEST(WaveReader, AFileThatDoesNotExistCannotBeOpened) {
    WaveError e = WaveError::None;
    EXPECT_EQ(WaveReader::Open("/nonexistent/none.wav", &e), nullptr);
    EXPECT_EQ(e, WaveError::CannotOpen);
}

// One frame per case. For a refused layout left and right are never compared, since ConvertOnce
// returns after checking the error.
struct LayoutCase {
    const char* name;
    uint16_t tag;
    uint16_t channels;
    uint16_t bits;
    Bytes frame;        // one frame in the file's encoding
    float left, right;  // what it becomes
    ConvertError error = ConvertError::None;
};

Bytes Le(std::initializer_list<uint8_t> b) {
    return Bytes(b);
}

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, ConvertOnce) {
    const LayoutCase& c = GetParam();
    WaveFormat f;
    f.formatTag = c.tag;
    f.channels = c.channels;
    f.samplesPerSec = 8000;
    f.bitsPerSample = c.bits;
    // The division drops fractions: 4 bits give a block of 0 bytes, as do zero channels, and 12
    // bits give 1. Those refusals must therefore be reached without relying on a usable
    // blockAlign.
    f.blockAlign = static_cast<uint16_t>(c.channels * (c.bits / 8));
    std::vector<float> out;
    const ConvertError e = ConvertToStereo(f, c.frame.data(), c.frame.size(), 8000, &out);
    ASSERT_EQ(e, c.error);
    if (e != ConvertError::None) return;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FLOAT_EQ(out[0], c.left);
    EXPECT_FLOAT_EQ(out[1], c.right);
}

// Integer samples are divided by half their range: 0x4000 is 16384 / 32768 = 0.5, the 24-bit bytes
// 00 00 40 are 0x400000 / 0x800000 = 0.5, and 0xE0000000 read as signed is -0.25. Unsigned 0x00 is
// (0 - 128) / 128 = -1. The float bytes 00 00 40 3F are 0x3F400000, which is 0.75, and 0x7FC00000
// is a NaN, which must come out as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Layouts,
    ::testing::Values(
        LayoutCase{"u8_mono", 1, 1, 8, Le({0x00}), -1.0f, -1.0f},
        LayoutCase{"s16_stereo", 1, 2, 16, Le({0x00, 0x40, 0x00, 0xC0}), 0.5f, -0.5f},
        LayoutCase{"s24_mono", 1, 1, 24, Le({0x00, 0x00, 0x40}), 0.5f, 0.5f},
        LayoutCase{"s32_stereo", 1, 2, 32, Le({0, 0, 0, 0x40, 0, 0, 0, 0xE0}), 0.5f, -0.25f},
        LayoutCase{"f32_mono", 3, 1, 32, Le({0x00, 0x00, 0x40, 0x3F}), 0.75f, 0.75f},
        LayoutCase{"f32_nan_is_silent", 3, 1, 32, Le({0x00, 0x00, 0xC0, 0x7F}), 0.0f, 0.0f},
        LayoutCase{"adpcm_refused", 2, 1, 4, Le({0x00}), 0, 0, ConvertError::NotPcm},
        LayoutCase{"three_channels_refused", 1, 3, 16, Le({0, 0, 0, 0, 0, 0}), 0, 0,
                   ConvertError::BadLayout},
        LayoutCase{"zero_channels_refused", 1, 0, 16, Le({0, 0}), 0, 0, ConvertError::BadLayout},
        LayoutCase{"twelve_bits_refused", 1, 1, 12, Le({0, 0}), 0, 0, ConvertError::BadLayout},
        LayoutCase{"float64_refused", 3, 1, 64, Bytes(8, 0), 0, 0, ConvertError::BadLayout}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaveReader, ZeroRateIsRefused) {
    WaveFormat f;
    f.formatTag = 1;
    f.channels = 1;
    f.bitsPerSample = 16;
    f.blockAlign = 2;
    // Everything else in the format is valid and the data holds two whole frames, so the rate
    // alone can cause the refusal.
    f.samplesPerSec = 0;
    const Bytes data(4, 0);
    std::vector<float> out;
    EXPECT_EQ(ConvertToStereo(f, data.data(), data.size(), 48000, &out), ConvertError::BadRate);
}

TEST(WaveReader, OtherRatesAreResampledToTheDevicesRate) {
    WaveFormat f;
    f.formatTag = 1;
    f.channels = 1;
    f.bitsPerSample = 16;
    f.blockAlign = 2;
    f.samplesPerSec = 24000;
    const Bytes data = test::Samples16({0, 16384, 16384, 0});
    std::vector<float> out;
    ASSERT_EQ(ConvertToStereo(f, data.data(), data.size(), 48000, &out), ConvertError::None);
    ASSERT_EQ(out.size(), 16u);  // 8 frames
    // Doubling the rate puts one new frame between neighbours: 0 and 0.5 (16384 / 32768) give 0.25
    // at index 1, and 0.5 and 0 give 0.25 at index 5. Index 7 lies past the last input frame and
    // is 0. The loop reads even positions of out, so it compares the left channel only.
    const float mid[] = {0, 0.25f, 0.5f, 0.5f, 0.5f, 0.25f, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(out[2 * i], mid[i]) << i;
}

}  // namespace
}  // namespace lumetra::tonewell
