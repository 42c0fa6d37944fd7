// CPU cost of fast listening: a generated speech-like recording (30 s, 44.1 kHz, 16-bit) played
// through libAudioLib.so at 3x and 6x into SDL's "disk" driver without its real-time pacing, so
// the run takes a fraction of the recording's length. The CPU the process spent (decoding,
// speed change, device thread) is given as a share of one core over the playing time, that is
// over the output's own length:
//   listening speed=3 cpu_pct=N recording=mono
// once for a mono recording (most spoken material), once for a stereo one, and once for the
// course's own recording contents/013_Kenryoku.ogg of the run folder (generated at build time:
// mono Vorbis at 22.05 kHz, so decoding and resampling are part of the cost). Each figure is the
// median of five plays.

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "audiolib.h"

namespace {

constexpr int kRate = 44100;
constexpr double kSeconds = 30;

int64_t CpuMicros() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000000LL + ru.ru_utime.tv_usec +
           ru.ru_stime.tv_usec;
}

// Syllables of a voice: a glottal pulse train whose pitch glides between 110 and 190 Hz, through
// three formant resonators that move per syllable, under a syllable envelope with short pauses,
// plus a little breath noise. Stereo puts the voice slightly off centre with its own noise.
std::vector<int16_t> Voice(int channels) {
    std::mt19937 rng(2008);
    std::uniform_real_distribution<double> uni(0, 1);
    std::normal_distribution<double> noise(0, 1);
    const size_t frames = static_cast<size_t>(kSeconds * kRate);
    std::vector<int16_t> out(frames * static_cast<size_t>(channels));
    struct Resonator {
        double f = 500, bw = 80, y1 = 0, y2 = 0;
        double Step(double x) {
            const double r = std::exp(-std::numbers::pi * bw / kRate);
            const double c = 2 * r * std::cos(2 * std::numbers::pi * f / kRate);
            const double y = (1 - r) * x + c * y1 - r * r * y2;
            y2 = y1;
            y1 = y;
            return y;
        }
    };
    Resonator formant[3];
    const double vowels[5][3] = {{800, 1200, 2500},
                                 {350, 2000, 2800},
                                 {300, 1500, 2400},
                                 {500, 1800, 2600},
                                 {500, 900, 2400}};
    double phase = 0;
    size_t syllableEnd = 0, syllableStart = 0;
    bool pause = false;
    for (size_t i = 0; i < frames; ++i) {
        if (i >= syllableEnd) {
            syllableStart = i;
            pause = uni(rng) < 0.12;
            syllableEnd = i + static_cast<size_t>((pause ? 0.15 : 0.12 + 0.1 * uni(rng)) * kRate);
            const auto& v = vowels[static_cast<int>(uni(rng) * 5) % 5];
            for (int k = 0; k < 3; ++k) formant[k].f = v[k] * (0.9 + 0.2 * uni(rng));
        }
        const double t = static_cast<double>(i) / kRate;
        const double pitch = 150 + 40 * std::sin(2 * std::numbers::pi * 0.7 * t);
        phase += pitch / kRate;
        double pulse = 0;
        if (phase >= 1) {
            phase -= 1;
            pulse = 1;
        }
        const double x = pulse + 0.02 * noise(rng);
        double y = 0;
        for (auto& f : formant) y += f.Step(x);
        const double span = static_cast<double>(syllableEnd - syllableStart);
        const double env = pause ? 0 : std::sin(std::numbers::pi * (i - syllableStart) / span);
        const double s = std::clamp(y * env * 9000, -30000.0, 30000.0);
        if (channels == 1) {
            out[i] = static_cast<int16_t>(s);
        } else {
            out[2 * i] = static_cast<int16_t>(s * 0.9 + 30 * noise(rng));
            out[2 * i + 1] = static_cast<int16_t>(s * 0.7 + 30 * noise(rng));
        }
    }
    return out;
}

void Put(std::vector<char>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}

void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& s, int channels) {
    std::vector<char> b;
    const uint32_t data = static_cast<uint32_t>(s.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    Put(b, 36 + data, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(b, 16, 4);
    Put(b, 1, 2);
    Put(b, static_cast<uint32_t>(channels), 2);
    Put(b, kRate, 4);
    Put(b, static_cast<uint32_t>(kRate * 2 * channels), 4);
    Put(b, static_cast<uint32_t>(2 * channels), 2);
    Put(b, 16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put(b, data, 4);
    for (int16_t v : s) Put(b, static_cast<uint16_t>(v), 2);
    std::ofstream(path, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
}

std::mutex endLock;
std::condition_variable ended;
bool done = false;

void OnEnd(intptr_t, int32_t, void*) {
    std::lock_guard<std::mutex> hold(endLock);
    done = true;
    ended.notify_all();
}

// One play to the end; the CPU share over the output's length, or -1.
double PlayOnce(const std::string& file, int speed) {
    {
        std::lock_guard<std::mutex> hold(endLock);
        done = false;
    }
    if (AUD_SetFileName(file.c_str()) != AUD_OK || AUD_SetSpeed(speed * 10) != AUD_OK) return -1;
    const double seconds = AUD_GetPlaySec(0);
    if (seconds <= 0) return -1;
    const int64_t cpu0 = CpuMicros();
    if (AUD_Play(1, 0, 0) != AUD_OK) return -1;
    {
        std::unique_lock<std::mutex> hold(endLock);
        ended.wait(hold, [] { return done; });
    }
    AUD_Stop();
    const double cpuUs = static_cast<double>(CpuMicros() - cpu0);
    const double outputUs = seconds / speed * 1e6;
    return 100.0 * cpuUs / outputUs;
}

}  // namespace

int main() {
    const auto folder = std::filesystem::temp_directory_path() / "lumetra-listening-bench";
    std::filesystem::create_directories(folder);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    initSA();
    if (AUD_Create() != AUD_OK) return 1;
    AUD_SetNotify(&OnEnd, nullptr);
    WriteWav(folder / "mono.wav", Voice(1), 1);
    WriteWav(folder / "stereo.wav", Voice(2), 2);
    const std::pair<std::string, std::filesystem::path> recordings[] = {
        {"mono", folder / "mono.wav"},
        {"stereo", folder / "stereo.wav"},
        {"013_Kenryoku.ogg", std::filesystem::path(LUMETRA_DIST_DIR) / "contents/013_Kenryoku.ogg"},
    };
    int status = 0;
    for (const auto& [name, file] : recordings) {
        for (int speed : {3, 6}) {
            std::vector<double> runs;
            for (int i = 0; i < 5; ++i) runs.push_back(PlayOnce(file.string(), speed));
            std::sort(runs.begin(), runs.end());
            if (runs.front() < 0) {
                std::fprintf(stderr, "%s did not play\n", file.c_str());
                status = 1;
                continue;
            }
            std::printf("listening speed=%d cpu_pct=%.2f recording=%s\n", speed, runs[2],
                        name.c_str());
            std::fflush(stdout);
        }
    }
    AUD_SetNotify(nullptr, nullptr);
    AUD_Delete();
    std::filesystem::remove_all(folder);
    return status;
}
