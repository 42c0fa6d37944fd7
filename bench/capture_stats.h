#pragma once
// What the sound benchmarks share to measure beats in a sound captured by SDL's disk driver: the
// click they play, the onsets found in the capture, the device time of a frame from the pulls
// recorded on the device's thread, and percentiles.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace lumetra::bench {

// A mono 16-bit WAV file's bytes: 20 ms of a decaying tone of hz whose first sample is already
// at half scale, so its onset is one frame.
inline std::vector<uint8_t> ClickWav(uint32_t rate, double hz) {
    const auto put = [](std::vector<uint8_t>& b, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    const auto tag = [](std::vector<uint8_t>& b, const char* text) {
        for (const char* c = text; *c; ++c) b.push_back(static_cast<uint8_t>(*c));
    };
    std::vector<int16_t> s(rate / 50);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        s[i] = static_cast<int16_t>(16000 * std::cos(2 * 3.14159265358979 * hz * t) *
                                    std::exp(-t / 0.005));
    }
    std::vector<uint8_t> b;
    tag(b, "RIFF");
    put(b, static_cast<uint32_t>(36 + 2 * s.size()), 4);
    tag(b, "WAVEfmt ");
    put(b, 16, 4);
    put(b, 1, 2);  // PCM
    put(b, 1, 2);  // mono
    put(b, rate, 4);
    put(b, rate * 2, 4);
    put(b, 2, 2);
    put(b, 16, 2);
    tag(b, "data");
    put(b, static_cast<uint32_t>(2 * s.size()), 4);
    for (int16_t v : s) put(b, static_cast<uint16_t>(v), 2);
    return b;
}

// The onset frames in a capture of stereo 32-bit float frames: a frame louder than 0.05 on the
// left after a tenth of a second (at rate) of quiet, and the first loud frame.
inline std::vector<double> FindOnsets(const std::vector<char>& bytes, uint32_t rate) {
    const size_t frames = bytes.size() / 8;
    std::vector<double> onsets;
    size_t quietSince = 0;
    for (size_t f = 0; f < frames; ++f) {
        float l;
        std::memcpy(&l, &bytes[8 * f], 4);
        if (std::fabs(l) > 0.05f) {
            if (f - quietSince > rate / 10 || onsets.empty())
                onsets.push_back(static_cast<double>(f));
            quietSince = f;
        }
    }
    return onsets;
}

// The time (ns) at which the device took frame f, between the first count pulls around it (each
// with its time `ns` and first frame `frame`) in proportion; -1 beyond them.
template <typename Pull>
double DeviceTimeOf(const std::vector<Pull>& pulls, size_t count, double f) {
    count = std::min(count, pulls.size());
    for (size_t k = 0; k + 1 < count; ++k) {
        if (static_cast<double>(pulls[k + 1].frame) > f) {
            const double span = static_cast<double>(pulls[k + 1].frame - pulls[k].frame);
            return static_cast<double>(pulls[k].ns) +
                   (f - static_cast<double>(pulls[k].frame)) / span *
                       static_cast<double>(pulls[k + 1].ns - pulls[k].ns);
        }
    }
    return -1;
}

// The frame (fractional) the device was taking at time ns, between the first count pulls around
// it in proportion; -1 beyond them. The inverse of DeviceTimeOf.
template <typename Pull>
double DeviceFrameAt(const std::vector<Pull>& pulls, size_t count, double ns) {
    count = std::min(count, pulls.size());
    for (size_t k = 0; k + 1 < count; ++k) {
        if (static_cast<double>(pulls[k + 1].ns) > ns) {
            const double span = static_cast<double>(pulls[k + 1].ns - pulls[k].ns);
            return static_cast<double>(pulls[k].frame) +
                   (ns - static_cast<double>(pulls[k].ns)) / span *
                       static_cast<double>(pulls[k + 1].frame - pulls[k].frame);
        }
    }
    return -1;
}

// The p-th quantile (0 < p <= 1) of v, the nearest rank; v must not be empty.
inline double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(std::ceil(p * v.size())) - 1);
    return v[i];
}

}  // namespace lumetra::bench
