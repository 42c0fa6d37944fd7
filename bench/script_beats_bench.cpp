// Beat spacing of the script player in the captured sound, and its CPU use, on the real Qt host
// with the real effects service (libtonelite.so and libtonewell.so of the run folder) on SDL's
// "disk" driver at its real-time pace.
//
// The tools window plays a script of 120 beats at tempo 240 ("MTRN 240 4 0 30", announcements
// off), twice: once with the player's own beat wait, once on a host whose WaitForMessages returns
// at once, so that every wait of the run becomes a loop that dispatches until its deadline.
// Each run prints
//   script-beats spacing_error_us_p99=N max_us=N cpu_pct=N
//   script-beats-busy spacing_error_us_p99=N max_us=N cpu_pct=N
// The beats are found as onsets in the captured file and placed on the device's own clock: the
// times at which the device pulled its periods are recorded (SDL's callback is wrapped for
// that), and a frame inside a pull lies between that pull and the next in proportion. The error
// of a beat is the distance of its spacing from the previous beat from 250 ms. CPU is the
// process's user and system time over the run as a percentage of one core (the user-interface
// thread's share is printed on stderr).
//
// Before each run the two beat sounds are played once, so the run does not include the loading
// of the samples into the front end's cache (the first training of a program run does).
//
// Run: build*/bin/script_beats_bench

#include <SDL.h>
#include <dlfcn.h>
#include <time.h>

#include <QApplication>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "bench/capture_stats.h"
#include "curriculum/user_data.h"
#include "engine/peer_slots.h"
#include "engine/timing/timing.h"
#include "platform/qt_host.h"
#include "sound/sound_effects.h"
#include "sound/sound_library.h"
#include "tools/tools_window.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBeats = 120;
constexpr double kSpacingNs = 250e6;
constexpr uint32_t kRate = 48000;

int64_t MonotonicNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

int64_t CpuNs(clockid_t which) {
    timespec ts;
    clock_gettime(which, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// ---- The device's pulls, recorded around the engine's SDL callback ----

struct Pull {
    int64_t ns;
    uint64_t frame;  // the first frame of the pull, counted from the device's opening
};
constexpr size_t kMaxPulls = 1 << 17;
std::vector<Pull> pulls(kMaxPulls);
std::atomic<size_t> pullCount{0};
uint64_t framesPulled = 0;  // audio thread only
SDL_AudioCallback engineCallback = nullptr;
void* engineUser = nullptr;
int bytesPerFrame = 8;

void SDLCALL RecordingCallback(void* user, Uint8* stream, int len) {
    const int64_t now = MonotonicNs();
    engineCallback(user, stream, len);
    const size_t i = pullCount.load(std::memory_order_relaxed);
    if (i < kMaxPulls) {
        pulls[i] = {now, framesPulled};
        pullCount.store(i + 1, std::memory_order_release);
    }
    framesPulled += static_cast<uint64_t>(len / bytesPerFrame);
}

}  // namespace

// The engine (loaded by the front end) opens its device through this definition, which the
// program exports: it hands SDL a callback that notes the time of every pull.
extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture,
                                                 const SDL_AudioSpec* desired,
                                                 SDL_AudioSpec* obtained, int allowed_changes) {
    using Fn = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_OpenAudioDevice"));
    if (!real) return 0;
    SDL_AudioSpec want = *desired;
    if (want.callback) {
        engineCallback = want.callback;
        engineUser = want.userdata;
        want.callback = &RecordingCallback;
        pullCount.store(0, std::memory_order_release);
        framesPulled = 0;
    }
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = real(device, iscapture, &want, &have, allowed_changes);
    if (obtained) *obtained = have;
    bytesPerFrame =
        std::max(1, have.channels * static_cast<int>(SDL_AUDIO_BITSIZE(have.format)) / 8);
    return id;
}

namespace {

// ---- A host whose waits never block ----

class BusyHost : public lumetra::Host {
  public:
    explicit BusyHost(lumetra::Host& inner) : inner_(inner) {}
    uint32_t TickMs() override { return inner_.TickMs(); }
    bool PerfCount(int64_t* count) override { return inner_.PerfCount(count); }
    int64_t PerfFrequency() override { return inner_.PerfFrequency(); }
    int64_t NowSeconds() override { return inner_.NowSeconds(); }
    void ProcessMessages() override { inner_.ProcessMessages(); }
    void WaitForMessages(int64_t) override {}
    void Post(std::function<void()> task) override { inner_.Post(std::move(task)); }
    TimerId StartTimer(uint32_t ms, std::function<void()> cb) override {
        return inner_.StartTimer(ms, std::move(cb));
    }
    void StopTimer(TimerId id) override { inner_.StopTimer(id); }
    lumetra::MsgResult MessageBox(const std::string& t, const std::string& c, lumetra::MsgIcon i,
                                  lumetra::MsgButtons b) override {
        return inner_.MessageBox(t, c, i, b);
    }
    std::optional<fs::path> FileDialog(const lumetra::FileDialogRequest& r) override {
        return inner_.FileDialog(r);
    }
    std::optional<lumetra::FontChoice> FontDialog(const lumetra::FontChoice& f) override {
        return inner_.FontDialog(f);
    }
    std::optional<uint32_t> ColourDialog(uint32_t c) override { return inner_.ColourDialog(c); }

  private:
    lumetra::Host& inner_;
};

// ---- Sounds and the script ----

// The click of a beat, as a WAV file.
void WriteClick(const fs::path& file, double hz) {
    const std::vector<uint8_t> b = lumetra::bench::ClickWav(kRate, hz);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

struct Figures {
    bool ok = false;
    double p99Us = 0, maxUs = 0, cpuPct = 0, uiCpuPct = 0;
    double callP99Us = 0, callMaxUs = 0, meanSignedUs = 0;
    size_t onsets = 0;
};

// The times of the beat calls (effects 2 and 3) during a run.
std::vector<int64_t> beatCalls;

// Waits on the real host, dispatching, for ms (no training runs, so the wait lasts).
void Settle(uint32_t ms) {
    lumetra::PumpWait(ms);
}

Figures RunOnce(const fs::path& folder, const fs::path& capture, lumetra::Host& runHost,
                lumetra::Host& realHost) {
    Figures fig;
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    lumetra::OpenSoundEffectsFrom(fs::path(LUMETRA_DIST_DIR) / "libtonelite.so");
    if (!lumetra::SoundEffectsBound()) {
        std::fprintf(stderr, "the effects service did not bind %s/libtonelite.so\n",
                     LUMETRA_DIST_DIR);
        return fig;
    }
    lumetra::SetHost(&realHost);
    Settle(300);  // the device running
    // The beat sounds into the front end's cache: two onsets before the run.
    lumetra::PlayEffect(2);
    Settle(300);
    lumetra::PlayEffect(3);
    Settle(500);

    auto tools = std::make_unique<lumetra::TToolsWindow>(QRect(0, 0, 1280, 800));
    if (tools->Script().LoadScript(folder / "beats.mt6") < 0) {
        std::fprintf(stderr, "cannot load the script\n");
        return fig;
    }
    tools->State().mode = lumetra::kToolScript;
    tools->ShowToolState();

    lumetra::SetHost(&runHost);
    const int64_t wall0 = MonotonicNs();
    const int64_t cpu0 = CpuNs(CLOCK_PROCESS_CPUTIME_ID);
    const int64_t ui0 = CpuNs(CLOCK_THREAD_CPUTIME_ID);
    beatCalls.clear();
    lumetra::TrainingRunning = 1;
    while (lumetra::TrainingRunning) tools->RunTool();
    const int64_t ui1 = CpuNs(CLOCK_THREAD_CPUTIME_ID);
    const int64_t cpu1 = CpuNs(CLOCK_PROCESS_CPUTIME_ID);
    const int64_t wall1 = MonotonicNs();
    lumetra::SetHost(&realHost);
    fig.cpuPct = 100.0 * static_cast<double>(cpu1 - cpu0) / static_cast<double>(wall1 - wall0);
    fig.uiCpuPct = 100.0 * static_cast<double>(ui1 - ui0) / static_cast<double>(wall1 - wall0);

    Settle(400);  // the last beat heard
    tools.reset();
    lumetra::SwitchSoundEffects(0);  // closes the device: the capture is complete
    const size_t pullsSeen = pullCount.load(std::memory_order_acquire);

    std::ifstream in(capture, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    const std::vector<double> onsets = lumetra::bench::FindOnsets(bytes, kRate);
    fig.onsets = onsets.size();
    // The two cache plays, the script's opening accent, then the beats.
    if (onsets.size() != 3 + kBeats) {
        std::fprintf(stderr, "found %zu onsets, expected %d\n", onsets.size(), 3 + kBeats);
        return fig;
    }
    std::vector<double> times;
    for (size_t i = 3; i < onsets.size(); ++i) {
        const double t = lumetra::bench::DeviceTimeOf(pulls, pullsSeen, onsets[i]);
        if (t < 0) {
            std::fprintf(stderr, "onset %zu lies beyond the recorded pulls\n", i);
            return fig;
        }
        times.push_back(t);
    }
    std::vector<double> errorsUs;
    double signedSum = 0;
    for (size_t i = 1; i < times.size(); ++i) {
        errorsUs.push_back(std::fabs(times[i] - times[i - 1] - kSpacingNs) / 1e3);
        signedSum += (times[i] - times[i - 1] - kSpacingNs) / 1e3;
    }
    fig.meanSignedUs = signedSum / static_cast<double>(times.size() - 1);
    // The calls' own spacing, on the monotonic clock: the wait without the engine.
    std::vector<double> callErrorsUs;
    for (size_t i = beatCalls.size() - kBeats + 1; i < beatCalls.size(); ++i)
        callErrorsUs.push_back(
            std::fabs(static_cast<double>(beatCalls[i] - beatCalls[i - 1]) - kSpacingNs) / 1e3);
    fig.callP99Us = lumetra::bench::Percentile(callErrorsUs, 0.99);
    fig.callMaxUs = *std::max_element(callErrorsUs.begin(), callErrorsUs.end());
    fig.p99Us = lumetra::bench::Percentile(errorsUs, 0.99);
    fig.maxUs = *std::max_element(errorsUs.begin(), errorsUs.end());
    fig.ok = true;
    return fig;
}

void Print(const char* name, const Figures& f) {
    if (!f.ok) {
        std::printf("%s failed\n", name);
        return;
    }
    std::printf("%s spacing_error_us_p99=%.0f max_us=%.0f cpu_pct=%.1f\n", name, f.p99Us, f.maxUs,
                f.cpuPct);
    std::fprintf(stderr,
                 "# %s: user-interface thread cpu_pct=%.1f; mean spacing error %+.0f us; the "
                 "calls' own spacing error p99 %.0f us, max %.0f us\n",
                 name, f.uiCpuPct, f.meanSignedUs, f.callP99Us, f.callMaxUs);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const fs::path folder = fs::temp_directory_path() / "lumetra-script-beats";
    fs::remove_all(folder);
    fs::create_directories(folder / "user");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    unsetenv("SDL_DISKAUDIODELAY");  // the driver's real-time pace

    QApplication app(argc, argv);
    lumetra::QtHost qtHost;
    lumetra::SetHost(&qtHost);
    lumetra::StartFolder = folder;
    lumetra::UserToolsFile = folder / "user" / "TAV2010.mtd";
    // The accented and the plain beat; every other effect is missing, so silent.
    WriteClick(folder / "Pi.wav", 1500);
    WriteClick(folder / "Pu.wav", 1000);
    std::ofstream(folder / "beats.mt6", std::ios::binary)
        << "M_OF\t-1\t-1\t-1\t-1\t\r\nMTRN\t240\t4\t0\t30\t\r\nEND_\t-1\t-1\t-1\t-1\t\r\n";
    lumetra::PeerSlots.PlayEffect = [](int32_t n) {
        if (lumetra::TrainingRunning && (n == 2 || n == 3)) beatCalls.push_back(MonotonicNs());
        lumetra::PlayEffect(n);
    };
    lumetra::PeerSlots.StartSignal = [] { lumetra::StartSignal(); };

    SDL_version linked;
    SDL_GetVersion(&linked);
    std::fprintf(stderr, "# SDL %d.%d.%d, disk driver at real-time pace\n", linked.major,
                 linked.minor, linked.patch);

    const Figures waiting = RunOnce(folder, folder / "capture.raw", qtHost, qtHost);
    BusyHost busy(qtHost);
    const Figures spinning = RunOnce(folder, folder / "capture-busy.raw", busy, qtHost);
    Print("script-beats", waiting);
    Print("script-beats-busy", spinning);

    lumetra::PeerSlots = lumetra::PeerSlotTable{};
    lumetra::SetHost(nullptr);
    fs::remove_all(folder);
    return waiting.ok && spinning.ok ? 0 : 1;
}
