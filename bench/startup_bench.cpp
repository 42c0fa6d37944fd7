// Start-up benchmark: starts TAV2008 from a fresh copy of the run folder with the start-up
// marker asked for, measures the time from the spawn to the marker ("launcher-shown" on its
// standard output, printed when the launcher is first painted) and reads the process's peak
// resident memory at that moment. Prints each run and then the median:
//   startup launcher_ms=N peak_rss_mb=N
// Uses the offscreen platform unless DISPLAY is set.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; StartOnce reads the list to hand the child the
// benchmark's own environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The result of one start. A negative ms says the launcher never appeared, and main leaves such a
// run out of both medians.
struct Run {
    double ms = -1;
    double peak_mb = -1;
};

// Scans /proc for the kernel's high-water mark of resident memory, which is given in kB: "VmHWM:
// 81920 kB" gives 80.0. atof skips the blanks and stops at the unit. Returns -1 when the file or
// the line is not there, so the process must still exist when this is called.
double PeakRssMb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return -1;
}

Run StartOnce(const fs::path& program) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe, which is how the marker
    // reaches the loop below.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("LUMETRA_STARTUP_MARKER=1");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        env.emplace_back("QT_QPA_PLATFORM=offscreen");
    // envp points into the strings of env, so env must be complete first: growing it later would
    // move the strings and leave these pointers dangling.
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};

    Run run;
    pid_t pid = 0;
    // Taken before the spawn, so that process creation and library loading count too.
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data()) != 0) {
        std::perror("posix_spawn");
        return run;
    }
    // With the parent's own write end closed, read returns 0 once the child is gone; otherwise a
    // child that died without the marker would leave the loop waiting forever.
    close(out[1]);
    std::string seen;
    char buf[256];
    // The text is collected because a marker may be split between two reads, such as "launcher-"
    // and "shown".
    while (seen.find("launcher-shown") == std::string::npos) {
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<size_t>(n));
    }
    if (seen.find("launcher-shown") != std::string::npos) {
        // The clock is read before /proc, so the memory reading adds nothing to the time.
        run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
        run.peak_mb = PeakRssMb(pid);
    }
    // The launcher would stay open by itself. waitpid then reaps the child, so no zombie is left
    // behind between runs.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(out[0]);
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// Takes a copy, so the caller's order stays. Seven values give the fourth smallest; an even count
// gives the upper of the two middle ones.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // An argument that is zero, negative or not a number gives one run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    // mkdtemp writes the folder's real name over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/lumetra-startup-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path copy = fs::path(pattern) / "run";
    fs::copy(LUMETRA_DIST_DIR, copy, fs::copy_options::recursive);
    for (const char* stale : {"tav2012.ini", "tav2012.~ini"}) fs::remove(copy / stale);

    std::vector<double> times, peaks;
    for (int i = 0; i < runs; ++i) {
        const Run r = StartOnce(copy / "TAV2008");
        if (r.ms < 0) {
            std::fprintf(stderr, "run %d: the launcher was not shown\n", i + 1);
            continue;
        }
        std::printf("run %d: launcher_ms=%.1f peak_rss_mb=%.1f\n", i + 1, r.ms, r.peak_mb);
        times.push_back(r.ms);
        peaks.push_back(r.peak_mb);
    }
    fs::remove_all(pattern);
    if (times.empty()) return 1;
    std::printf(
        "startup launcher_ms=%.0f peak_rss_mb=%.0f (median of %zu; targets 100 ms, 80 MB)\n",
        Median(times), Median(peaks), times.size());
    return 0;
}
