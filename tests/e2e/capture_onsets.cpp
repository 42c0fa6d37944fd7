// Prints the onsets of the sounds in a capture of SDL's disk driver (48 kHz, stereo, 32-bit
// float), one per line in milliseconds from the start of the file: a sound starts where the
// level rises above the threshold after at least 30 ms below it.
// Usage: capture_onsets <capture.raw> [from-byte]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: capture_onsets <capture.raw> [from-byte]\n");
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const long from = argc > 2 ? std::atol(argv[2]) / 8 * 8 : 0;
    std::fseek(f, from, SEEK_SET);
    constexpr double kRate = 48000.0;
    constexpr float kThreshold = 0.02f;
    constexpr long kQuietFrames = 48000 * 30 / 1000;
    long frame = from / 8;
    long quiet = kQuietFrames;
    float buf[2 * 4096];
    size_t n;
    while ((n = std::fread(buf, sizeof(float) * 2, 4096, f)) > 0) {
        for (size_t i = 0; i < n; ++i, ++frame) {
            const float level = std::fmax(std::fabs(buf[2 * i]), std::fabs(buf[2 * i + 1]));
            if (level >= kThreshold) {
                if (quiet >= kQuietFrames) std::printf("%.1f\n", frame * 1000.0 / kRate);
                quiet = 0;
            } else {
                ++quiet;
            }
        }
    }
    std::fclose(f);
    return 0;
}
