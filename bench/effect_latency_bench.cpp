// Latency and timing of Play on the engine of the run folder, through SDL's "disk" driver at
// its real-time pace (the driver sleeps one period between writes).
//
// Plays a short sound with a sharp onset N times (200 unless given), 500 ms apart on the
// monotonic clock, then finds each onset frame in the captured file and prints
//   effect-latency median_ms=N
//   beat-spacing jitter_us_p99=N max_us=N
//   beat-spacing-device jitter_us_p99=N max_us=N
// Latency is call to first sound, where a frame sounds when the device takes it: the times of
// the device's pulls are recorded, and a frame inside a pull is placed between that pull and the
// next in proportion.
// beat-spacing fits the onset frames to the call times by a straight line, which removes the
// device's constant rate difference from real time; jitter is each onset's distance from it.
// The disk driver paces itself by sleeps whose lengths vary, so its frames drift against real
// time (a random walk of about 0.1 ms per period); an engine that starts every sound at its
// call plus a fixed latency in the device's own time shows that drift here.
// beat-spacing-device measures the same onsets on the device's own pull times: each latency
// against the median latency.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "libs/tonewell/engine.h"
#include "libs/tonewell/sdl_output.h"

namespace {

using Clock = std::chrono::steady_clock;
using lumetra::tonewell::ITonewellX;
using lumetra::tonewell::ITonewellXSample;

constexpr uint32_t kRate = 48000;  // what the engine asks of the device
constexpr auto kSpacing = std::chrono::milliseconds(500);

// The device's pulls, recorded on its thread.
struct Pull {
    int64_t ns;
    uint64_t frame;
};
constexpr size_t kMaxPulls = 1 << 17;
std::vector<Pull> pulls(kMaxPulls);
std::atomic<size_t> pullCount{0};

void RecordPull(int64_t ns, uint64_t frame, uint32_t) {
    const size_t i = pullCount.load(std::memory_order_relaxed);
    if (i < kMaxPulls) {
        pulls[i] = {ns, frame};
        pullCount.store(i + 1, std::memory_order_release);
    }
}

// The time at which the device took frame f, between the pulls around it.
double DeviceTimeOf(double f, size_t count) {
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

double Ns(Clock::time_point t) {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
}

void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// 20 ms of a decaying 1 kHz tone whose first sample is already at half scale.
std::vector<uint8_t> ClickWav() {
    std::vector<int16_t> s(kRate / 50);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = static_cast<int16_t>(16000 * std::cos(2 * 3.14159265358979 * 1000 * t) *
                                    std::exp(-t / 0.005));
    }
    std::vector<uint8_t> b;
    for (char c : std::string("RIFF")) b.push_back(static_cast<uint8_t>(c));
    Put(b, static_cast<uint32_t>(36 + 2 * s.size()), 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, 1, 2);
    Put(b, kRate, 4);
    Put(b, kRate * 2, 4);
    Put(b, 2, 2);
    Put(b, 16, 2);
    for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
    Put(b, static_cast<uint32_t>(2 * s.size()), 4);
    for (int16_t v : s) Put(b, static_cast<uint16_t>(v), 2);
    return b;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(std::ceil(p * v.size())) - 1);
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    const int plays = argc > 1 ? std::max(3, std::atoi(argv[1])) : 200;
    const auto folder = std::filesystem::temp_directory_path() / "lumetra-effect-latency";
    std::filesystem::create_directories(folder);
    const auto capture = folder / "capture.raw";
    const auto clickPath = folder / "click.wav";
    {
        const auto wav = ClickWav();
        std::ofstream(clickPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()),
                   static_cast<std::streamsize>(wav.size()));
    }
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    unsetenv("SDL_DISKAUDIODELAY");

    // The engine of libtonewell.so, linked in so that the device's pulls can be watched.
    lumetra::tonewell::SetPullObserver(&RecordPull);
    ITonewellX* engine = lumetra::tonewell::NewEngine(&lumetra::tonewell::OpenSdlOutput, nullptr);
    static int window;
    if (engine->Initialize(&window) != 0) {
        std::fprintf(stderr, "the disk sound device did not open\n");
        return 1;
    }
    ITonewellXSample* click = nullptr;
    if (engine->CreateSample(&click, clickPath.c_str(), 1) != 0) {
        std::fprintf(stderr, "cannot load the click\n");
        return 1;
    }

    std::vector<double> calls;
    auto due = Clock::now() + kSpacing;
    for (int i = 0; i < plays; ++i) {
        std::this_thread::sleep_until(due);
        calls.push_back(Ns(Clock::now()));
        click->Play(1);
        due += kSpacing;
    }
    std::this_thread::sleep_until(due);
    click->Release();
    engine->Release();
    lumetra::tonewell::SetPullObserver(nullptr);
    const size_t pullsSeen = pullCount.load(std::memory_order_acquire);

    std::ifstream in(capture, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    std::filesystem::remove_all(folder);
    const size_t frames = bytes.size() / 8;
    std::vector<double> onsets;
    size_t quietSince = 0;
    for (size_t f = 0; f < frames; ++f) {
        float l;
        std::memcpy(&l, &bytes[8 * f], 4);
        if (std::fabs(l) > 0.05f) {
            if (f - quietSince > kRate / 10 || onsets.empty())
                onsets.push_back(static_cast<double>(f));
            quietSince = f;
        }
    }
    if (onsets.size() != calls.size()) {
        std::fprintf(stderr, "found %zu onsets for %zu plays\n", onsets.size(), calls.size());
        return 1;
    }

    // Least squares: onset = a + b * (call - call0).
    const double t0 = calls.front();
    double st = 0, sf = 0, stt = 0, stf = 0;
    const double n = static_cast<double>(calls.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        const double t = calls[i] - t0;
        st += t;
        sf += onsets[i];
        stt += t * t;
        stf += t * onsets[i];
    }
    const double b = (n * stf - st * sf) / (n * stt - st * st);  // frames per ns
    const double a = (sf - b * st) / n;

    std::vector<double> latencyMs, jitterUs;
    for (size_t i = 0; i < calls.size(); ++i) {
        const double t = calls[i] - t0;
        jitterUs.push_back(std::fabs(onsets[i] - (a + b * t)) / b / 1e3);
        const double soundNs = DeviceTimeOf(onsets[i], pullsSeen);
        if (soundNs < 0) {
            std::fprintf(stderr, "onset %zu lies beyond the recorded pulls\n", i);
            return 1;
        }
        latencyMs.push_back((soundNs - calls[i]) / 1e6);
    }
    const double medianMs = Percentile(latencyMs, 0.5);
    std::vector<double> deviceJitterUs;
    for (double l : latencyMs) deviceJitterUs.push_back(std::fabs(l - medianMs) * 1e3);
    std::fprintf(stderr, "device rate against real time: %.4f (%.0f frames/s)\n", b * 1e9 / kRate,
                 b * 1e9);
    std::printf("effect-latency median_ms=%.2f\n", medianMs);
    std::printf("beat-spacing jitter_us_p99=%.0f max_us=%.0f\n", Percentile(jitterUs, 0.99),
                *std::max_element(jitterUs.begin(), jitterUs.end()));
    std::printf("beat-spacing-device jitter_us_p99=%.0f max_us=%.0f\n",
                Percentile(deviceJitterUs, 0.99),
                *std::max_element(deviceJitterUs.begin(), deviceJitterUs.end()));
    return 0;
}
