// Step-onset error and CPU use of the paced wait on the Qt host, next to a loop that dispatches
// without pause until the counter passes the deadline. 1000 steps at 20 ms and 1000 at 5 ms
// each; one line per method and interval:
//   paced-wait METHOD interval_ms=N load=N p50_us=N p99_us=N max_us=N cpu_pct=N
// The error of a step is the time from its deadline to the moment the wait returned. The busy
// loop runs against an absolute schedule (t0 + k * interval); the paced wait restarts its
// stopwatch when it returns, as in a training, so its deadline is the clock's start plus the
// interval and the accumulated drift is printed on stderr. CPU is the waiting thread's user and
// system time over the run as a percentage of one core. A one-second timer runs throughout, as the
// training tick does in a timed training.
//
// PacedWait runs as a training runs it, with the host told that a paced training runs (the UI
// thread then runs in the real-time class where the system allows: how is printed as
// priority=kernel|realtimekit|ordinary:REASON); PacedWait-ordinary is the same wait with the
// thread left in ordinary scheduling, as on a desktop that grants neither.
//
// With --load N the benchmark first starts N threads that spin without pause (as builds or a
// browser keep a laptop's cores busy) and adds load=N to each line.

#include <sys/resource.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "bench/cpu_load.h"
#include "engine/timing/timing.h"
#include "platform/qt_host.h"

namespace {

using lumetra::host;

constexpr int kSteps = 1000;
int loadThreads = 0;

int64_t CpuMicros() {
    rusage ru{};
    getrusage(RUSAGE_THREAD, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000000LL + ru.ru_utime.tv_usec +
           ru.ru_stime.tv_usec;
}

int64_t Now() {
    return host().NowCount();
}

struct Result {
    std::vector<double> errorsUs;
    double cpuPct = 0;
    double driftUs = 0;
};

double CountToUs(int64_t counts) {
    return static_cast<double>(counts) * 1e6 / static_cast<double>(host().PerfFrequency());
}

Result RunPaced(int intervalMs, bool pacing) {
    for (auto& row : lumetra::SettingsStore.WaitTable) row.fill(intervalMs - 1);  // more than N-1
    lumetra::TrainingRunning = 1;
    lumetra::TrainingClock.SelectRow(7);
    Result r;
    if (pacing) host().SetPacing(true);
    const int64_t cpu0 = CpuMicros();
    lumetra::TrainingClock.Start();
    const int64_t t0 = lumetra::TrainingClock.startCount;
    const int64_t step = host().CountAfterMs(0, static_cast<uint64_t>(intervalMs));
    for (int k = 0; k < kSteps; ++k) {
        const int64_t deadline = lumetra::TrainingClock.startCount + step;
        lumetra::TrainingClock.PacedWait(1);
        r.errorsUs.push_back(CountToUs(lumetra::TrainingClock.startCount - deadline));
    }
    const int64_t t1 = Now();
    r.cpuPct = 100.0 * static_cast<double>(CpuMicros() - cpu0) / CountToUs(t1 - t0);
    r.driftUs = CountToUs(lumetra::TrainingClock.startCount - (t0 + step * kSteps));
    lumetra::TrainingRunning = 0;
    if (pacing) host().SetPacing(false);
    return r;
}

Result RunBusy(int intervalMs) {
    Result r;
    const int64_t cpu0 = CpuMicros();
    const int64_t t0 = Now();
    const int64_t step = host().CountAfterMs(0, static_cast<uint64_t>(intervalMs));
    int64_t now = t0;
    for (int k = 1; k <= kSteps; ++k) {
        const int64_t deadline = t0 + step * k;
        do {
            host().ProcessMessages();
            now = Now();
        } while (now < deadline);
        r.errorsUs.push_back(CountToUs(now - deadline));
    }
    r.cpuPct = 100.0 * static_cast<double>(CpuMicros() - cpu0) / CountToUs(now - t0);
    return r;
}

std::string priority = "ordinary";

void Print(const char* method, int intervalMs, Result r) {
    std::sort(r.errorsUs.begin(), r.errorsUs.end());
    const size_t n = r.errorsUs.size();
    const double p50 = r.errorsUs[n / 2];
    const double p99 = r.errorsUs[std::min(n - 1, (n * 99 + 99) / 100 - 1)];
    std::printf(
        "paced-wait %s interval_ms=%d load=%d p50_us=%.1f p99_us=%.1f max_us=%.1f cpu_pct=%.1f "
        "priority=%s\n",
        method, intervalMs, loadThreads, p50, p99, r.errorsUs.back(), r.cpuPct,
        std::strcmp(method, "PacedWait") == 0 ? priority.c_str() : "ordinary");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    loadThreads = lumetra::bench::TakeLoadArgument(argc, argv);
    const lumetra::bench::CpuLoad load(loadThreads);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    lumetra::QtHost qtHost;
    lumetra::SetHost(&qtHost);
    int secondTicks = 0;
    const auto tick = host().StartTimer(1000, [&] { ++secondTicks; });

    for (int interval : {20, 5}) {
        const Result paced = RunPaced(interval, true);
        priority = qtHost.PacingHow();
        const Result ordinary = RunPaced(interval, false);
        const Result busy = RunBusy(interval);
        Print("PacedWait", interval, paced);
        Print("PacedWait-ordinary", interval, ordinary);
        Print("busy-dispatch", interval, busy);
        std::fprintf(stderr, "# PacedWait interval_ms=%d drift_us=%.1f over %d steps\n", interval,
                     paced.driftUs, kSteps);
    }
    host().StopTimer(tick);
    std::fprintf(stderr, "# one-second ticks dispatched: %d\n", secondTicks);
    lumetra::SetHost(nullptr);
    return 0;
}
