#pragma once
// Conversion of a WAV file's sound, once at load, to what the mixer plays: interleaved stereo
// 32-bit float frames at the device's rate. Mono is played on both sides at full level.

#include <cstdint>
#include <vector>

#include "libs/tonewell/wave_reader.h"

namespace lumetra::tonewell {

// The longest converted sound: 2^24 frames, about 5.8 minutes at 48 kHz (128 MiB).
inline constexpr uint64_t kMaxConvertedFrames = 1u << 24;

enum class ConvertError {
    None,
    NotPcm,     // a format tag other than PCM, IEEE float, or extensible PCM/float
    BadLayout,  // channels not 1 or 2, unsupported bit depth, block align not matching
    BadRate,    // sample rate 0 or above 768 000
    Empty,      // no whole frame of sound
    TooLong,    // more than kMaxConvertedFrames after conversion
};

// Converts bytes (the data chunk as Fill delivers it) of format to stereo float at outRate.
ConvertError ConvertToStereo(const WaveFormat& format, const uint8_t* bytes, size_t size,
                             uint32_t outRate, std::vector<float>* out);

}  // namespace lumetra::tonewell
