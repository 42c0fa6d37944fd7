/*
 * Turns the raw bytes of a WAV file into interleaved stereo floats at a requested rate. The format
 * is resolved to integer or float encoding and its layout checked before a byte of sound is read,
 * because the decoding relies on those checks for its sample width and frame size. Frames are then
 * decoded one by one, either straight across when the rates match or by interpolating between
 * neighbours.
 */
#include "libs/tonewell/sample_data.h"

#include <cstring>
#include <new>

namespace lumetra::tonewell {

namespace {

enum class Encoding { Int, Float };

// The last 14 bytes of the KSDATAFORMAT_SUBTYPE_PCM / _IEEE_FLOAT identifiers of the
// extensible format; the first two bytes carry the plain format tag.
constexpr uint8_t kSubtypeTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool ResolveEncoding(const WaveFormat& f, Encoding* enc) {
    uint16_t tag = f.formatTag;
    if (tag == kWaveFormatExtensible) {
        // valid bits (2), channel mask (4), sub-format identifier (16)
        if (f.extra.size() < 22) return false;
        // The identifier follows 2 bytes of valid bits and 4 of channel mask.
        const uint8_t* guid = f.extra.data() + 6;
        if (std::memcmp(guid + 2, kSubtypeTail, sizeof kSubtypeTail) != 0) return false;
        tag = static_cast<uint16_t>(guid[0] | (guid[1] << 8));
    }
    if (tag == kWaveFormatPcm) {
        *enc = Encoding::Int;
        return true;
    }
    if (tag == kWaveFormatIeeeFloat) {
        *enc = Encoding::Float;
        return true;
    }
    return false;
}

float DecodeSample(const uint8_t* p, uint16_t bits, Encoding enc) {
    switch (bits) {
        case 8:
            // 8-bit sound is unsigned with its midpoint at 128: 0 gives -1.0 and 255 about 0.99.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(p[0] | (p[1] << 8)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word, so the sample's sign bit becomes the
            // word's and the 32-bit divisor fits: 0x800000 gives -1.0.
            int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) |
                                             (static_cast<uint32_t>(p[1]) << 16) |
                                             (static_cast<uint32_t>(p[2]) << 24));
            return static_cast<float>(v / 2147483648.0);
        }
        // Only 32 bits get here, since ConvertToStereo refuses other depths before decoding.
        default: {
            uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
            if (enc == Encoding::Float) {
                float v;
                std::memcpy(&v, &u, 4);
                if (!(v == v)) return 0.0f;  // NaN would poison the whole mix
                return v;
            }
            return static_cast<float>(static_cast<int32_t>(u) / 2147483648.0);
        }
    }
}

}  // namespace

ConvertError ConvertToStereo(const WaveFormat& f, const uint8_t* bytes, size_t size,
                             uint32_t outRate, std::vector<float>* out) {
    Encoding enc;
    if (!ResolveEncoding(f, &enc)) return ConvertError::NotPcm;
    const uint16_t bits = f.bitsPerSample;
    bool bits_ok =
        enc == Encoding::Float ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bits_ok || (f.channels != 1 && f.channels != 2) ||
        f.blockAlign != f.channels * (bits / 8)) {
        return ConvertError::BadLayout;
    }
    if (f.samplesPerSec == 0 || f.samplesPerSec > 768000 || outRate == 0) {
        return ConvertError::BadRate;
    }
    // A partial frame at the end is dropped.
    const uint64_t in_frames = size / f.blockAlign;
    if (in_frames == 0) return ConvertError::Empty;
    const uint64_t src_rate = f.samplesPerSec;
    // Rounds up so that the tail is kept: 100 frames from 44100 to 48000 Hz come to 108.8, so 109.
    const uint64_t out_frames = (in_frames * outRate + src_rate - 1) / src_rate;
    if (out_frames > kMaxConvertedFrames) return ConvertError::TooLong;

    const size_t step = bits / 8;
    auto frame_at = [&](uint64_t i, float* l, float* r) {
        const uint8_t* p = bytes + i * f.blockAlign;
        *l = DecodeSample(p, bits, enc);
        *r = f.channels == 2 ? DecodeSample(p + step, bits, enc) : *l;
    };

    try {
        out->assign(out_frames * 2, 0.0f);
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported the same way as exceeding the length limit.
        return ConvertError::TooLong;
    }
    float* o = out->data();
    if (src_rate == outRate) {
        for (uint64_t i = 0; i < in_frames; ++i) frame_at(i, &o[2 * i], &o[2 * i + 1]);
        return ConvertError::None;
    }
    // Linear interpolation, exact in integer positions: output frame j sits at input position
    // j * src / out.
    for (uint64_t j = 0; j < out_frames; ++j) {
        // From 22050 to 44100 Hz, j = 3 gives num 66150, so i = 1 and frac = 0.5: halfway between
        // input frames 1 and 2. The rounding up of out_frames still keeps i below in_frames, so
        // the first frame_at stays within the input; only i + 1 needs a check.
        uint64_t num = j * src_rate;
        uint64_t i = num / outRate;
        float frac = static_cast<float>(num % outRate) / static_cast<float>(outRate);
        float l0, r0, l1, r1;
        frame_at(i, &l0, &r0);
        if (i + 1 < in_frames) {
            frame_at(i + 1, &l1, &r1);
        } else {
            l1 = r1 = 0.0f;  // the sound fades into silence over its last interval
        }
        o[2 * j] = l0 + (l1 - l0) * frac;
        o[2 * j + 1] = r0 + (r1 - r0) * frac;
    }
    return ConvertError::None;
}

}  // namespace lumetra::tonewell
