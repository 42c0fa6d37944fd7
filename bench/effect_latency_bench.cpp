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
// against the median latency. SDL writes silence while the device is paused, so the capture may
// begin with a period or more written before the engine started: onsets are counted from the
// first frame the mixer rendered.
// spread splits the device jitter in two: placement, the onset's distance from the frame the
// device was taking at the call (what the engine decides), and pacing, how much longer or shorter
// the device then took for those frames than usual (the driver's own sleeps). The pull interval
// error is each interval's distance from the median interval. On stderr: the engine's placement
// replayed on the recorded pulls, and the parts of the worst beat.
// With --load N, N threads spin without pause throughout (bench/cpu_load.h) and the lines end
// with load=N.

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

#include "bench/capture_stats.h"
#include "bench/cpu_load.h"
#include "libs/tonewell/clock_map.h"
#include "libs/tonewell/engine.h"
#include "libs/tonewell/sdl_output.h"
#include "libs/tonewell/sound_device.h"

namespace {

using Clock = std::chrono::steady_clock;
using lumetra::bench::Percentile;
using lumetra::tonewell::ITonewellX;
using lumetra::tonewell::ITonewellXSample;

constexpr uint32_t kRate = 48000;  // what the engine asks of the device
constexpr auto kSpacing = std::chrono::milliseconds(500);

// The device's pulls, recorded on its thread.
struct Pull {
    int64_t ns;
    uint64_t frame;
    uint32_t frames;
};
constexpr size_t kMaxPulls = 1 << 17;
std::vector<Pull> pulls(kMaxPulls);
std::atomic<size_t> pullCount{0};

void RecordPull(int64_t ns, uint64_t frame, uint32_t frames) {
    const size_t i = pullCount.load(std::memory_order_relaxed);
    if (i < kMaxPulls) {
        pulls[i] = {ns, frame, frames};
        pullCount.store(i + 1, std::memory_order_release);
    }
}

double Ns(Clock::time_point t) {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
}

}  // namespace

int main(int argc, char** argv) {
    const int load = lumetra::bench::TakeLoadArgument(argc, argv);
    const lumetra::bench::CpuLoad spinning(load);
    const int plays = argc > 1 ? std::max(3, std::atoi(argv[1])) : 200;
    const auto folder = std::filesystem::temp_directory_path() / "lumetra-effect-latency";
    std::filesystem::create_directories(folder);
    const auto capture = folder / "capture.raw";
    const auto clickPath = folder / "click.wav";
    {
        const auto wav = lumetra::bench::ClickWav(kRate, 1000);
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
    std::vector<double> onsets = lumetra::bench::FindOnsets(bytes, kRate);
    // SDL writes silence to a paused device, so the capture may begin with periods written
    // before the engine started; the frames of the capture are the mixer's after them.
    if (pullsSeen == 0 || pullsSeen >= kMaxPulls) {
        std::fprintf(stderr, "%zu pulls recorded\n", pullsSeen);
        return 1;
    }
    const double lead =
        static_cast<double>(bytes.size() / 8) -
        static_cast<double>(pulls[pullsSeen - 1].frame + pulls[pullsSeen - 1].frames);
    if (lead < 0) {
        std::fprintf(stderr, "the capture is shorter than the frames rendered\n");
        return 1;
    }
    for (double& f : onsets) f -= lead;
    std::fprintf(stderr, "capture begins with %.0f frames of a paused device\n", lead);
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
        const double soundNs = lumetra::bench::DeviceTimeOf(pulls, pullsSeen, onsets[i]);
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
    // Where the spread comes from. placement: the onset's distance in frames from the frame the
    // device was at when Play was called (what the engine decides); pacing: how long the device
    // then took for those frames against their nominal length (the device's own pace).
    std::vector<double> placementUs, pacingUs, framesAhead, pullLateUs;
    const double nsPerFrame = 1e9 / kRate;
    for (size_t i = 0; i < calls.size(); ++i) {
        const double f = lumetra::bench::DeviceFrameAt(pulls, pullsSeen, calls[i]);
        if (f < 0) {
            std::fprintf(stderr, "call %zu lies beyond the recorded pulls\n", i);
            return 1;
        }
        framesAhead.push_back(onsets[i] - f);
    }
    const double medianAhead = Percentile(framesAhead, 0.5);
    for (size_t i = 0; i < calls.size(); ++i) {
        placementUs.push_back(std::fabs(framesAhead[i] - medianAhead) * nsPerFrame / 1e3);
        pacingUs.push_back(std::fabs(latencyMs[i] * 1e6 - framesAhead[i] * nsPerFrame -
                                     (medianMs * 1e6 - medianAhead * nsPerFrame)) /
                           1e3);
    }
    {
        std::vector<double> intervals;
        for (size_t k = 1; k < pullsSeen; ++k)
            intervals.push_back(static_cast<double>(pulls[k].ns - pulls[k - 1].ns));
        const double typical = Percentile(intervals, 0.5);
        for (double d : intervals) pullLateUs.push_back(std::fabs(d - typical) / 1e3);
    }
    // The engine's placement replayed on the recorded pulls: the frame a map fed with the pulls
    // before each call gives that call, plus the engine's latency, against the onset found.
    {
        lumetra::tonewell::ClockMap map(kRate);
        const uint32_t latencyFrames =
            lumetra::tonewell::SoundDevice::LatencyFor(kRate, pulls[0].frames);
        size_t k = 0;
        std::vector<double> missFrames;
        for (size_t i = 0; i < calls.size(); ++i) {
            while (k < pullsSeen && static_cast<double>(pulls[k].ns) <= calls[i]) {
                map.Update(pulls[k].ns, pulls[k].frame);
                ++k;
            }
            missFrames.push_back(
                onsets[i] -
                static_cast<double>(map.FrameAt(static_cast<int64_t>(calls[i])) + latencyFrames));
        }
        std::fprintf(
            stderr,
            "replayed map: onset - placed frame p50=%.0f min=%.0f max=%.0f; frames ahead of the "
            "call p50=%.0f; gain %.2f\n",
            Percentile(missFrames, 0.5), *std::min_element(missFrames.begin(), missFrames.end()),
            *std::max_element(missFrames.begin(), missFrames.end()), medianAhead, map.OffsetGain());
    }
    {
        size_t worst = 0;
        for (size_t i = 0; i < deviceJitterUs.size(); ++i)
            if (deviceJitterUs[i] > deviceJitterUs[worst]) worst = i;
        std::fprintf(stderr,
                     "worst beat %zu: %.0f us from the median, placement %.0f us, pacing %.0f us\n",
                     worst, deviceJitterUs[worst], placementUs[worst], pacingUs[worst]);
    }
    std::printf(
        "spread placement_us_p99=%.0f pacing_us_p99=%.0f pull_interval_error_us_p50=%.0f p99=%.0f "
        "load=%d\n",
        Percentile(placementUs, 0.99), Percentile(pacingUs, 0.99), Percentile(pullLateUs, 0.5),
        Percentile(pullLateUs, 0.99), load);
    std::printf("effect-latency median_ms=%.2f load=%d\n", medianMs, load);
    std::printf("beat-spacing jitter_us_p99=%.0f max_us=%.0f load=%d\n", Percentile(jitterUs, 0.99),
                *std::max_element(jitterUs.begin(), jitterUs.end()), load);
    std::printf("beat-spacing-device jitter_us_p99=%.0f max_us=%.0f load=%d\n",
                Percentile(deviceJitterUs, 0.99),
                *std::max_element(deviceJitterUs.begin(), deviceJitterUs.end()), load);
    return 0;
}
