// Memory over many trainings: the training window and its exercises on the offscreen platform
// and the simulated host, in a copy of the run folder with its shipped content and settings.
// The first entry of each kind in the course's day menus is taken, and 100 trainings run those
// kinds in turn, each stopped by Escape after a few seconds of simulated time (the tools window's
// scripts are stood in for by a pause). The resident memory is read after each round of kinds:
//   training-memory first_mb=N last_mb=N growth_mb=N
// first_mb after the first round (every kind has loaded what it keeps), last_mb after the last.
// Each round's figure goes to stderr.

#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "app/startup.h"
#include "curriculum/catalogue.h"
#include "curriculum/step_menu_file.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/launcher_slots.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "engine/timing/timing.h"
#include "engine/training_timer.h"
#include "exercises/registry.h"
#include "platform/fonts.h"
#include "platform/simulated_host.h"
#include "text/training_text.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTrainings = 100;
constexpr uint64_t kTrainingMs = 4000;

double ResidentMb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace lumetra;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    // The program's libraries (fast listening's among them) are found beside the program: the
    // benchmark runs as a copy of itself inside a copy of the run folder.
    const char* copied = std::getenv("LUMETRA_MEMORY_BENCH_FOLDER");
    if (!copied) {
        char pattern[] = "/tmp/lumetra-training-memory-XXXXXX";
        if (!mkdtemp(pattern)) return 1;
        const fs::path run = fs::path(pattern) / "run";
        fs::copy(LUMETRA_DIST_DIR, run, fs::copy_options::recursive);
        for (const char* stale : {"tav2012.ini", "tav2012.~ini"}) fs::remove(run / stale);
        const fs::path self = run / "training_memory_bench";
        fs::copy_file("/proc/self/exe", self);
        setenv("LUMETRA_MEMORY_BENCH_FOLDER", run.c_str(), 1);
        execv(self.c_str(), argv);
        std::perror("execv");
        fs::remove_all(pattern);
        return 1;
    }
    const fs::path folder = copied;
    QApplication app(argc, argv);
    SimulatedHost sim;
    SetHost(&sim);
    StartFolder = folder;
    fs::current_path(folder);
    LoadSettings();
    LoadUserData();
    fonts::InstallFontSubstitutions();
    InstallTrainingTextHooks();
    RegisterExercises();
    LauncherSlots.RunTool = [] { PumpWait(700); };

    // The first entry of each kind, day by day.
    std::vector<TrainingEntry> entries;
    std::vector<bool> seen(kKindCount, false);
    for (int32_t day = 1; day <= 31; ++day) {
        LoadStepMenu(day);
        for (const TrainingEntry& e : StepMenu) {
            const int32_t kind = e.kind;
            if (kind < 1 || kind > 20 || seen[static_cast<size_t>(kind)]) continue;
            seen[static_cast<size_t>(kind)] = true;
            entries.push_back(e);
        }
    }
    if (entries.empty()) return 1;
    std::sort(entries.begin(), entries.end(),
              [](const TrainingEntry& a, const TrainingEntry& b) { return a.kind < b.kind; });

    auto window = std::make_unique<TMainWindow>();
    ConnectControlPanel(*window);
    window->show();
    window->LayoutMainWindow();

    std::vector<double> afterRound;
    for (int i = 0; i < kTrainings; ++i) {
        const TrainingEntry& e = entries[static_cast<size_t>(i) % entries.size()];
        MenuPosition = 0;
        StepMenu[0] = e;
        PrepareEntry();
        const uint64_t start = sim.NowMs();
        sim.ScheduleAfter(kTrainingMs, [&] { QTest::keyClick(window.get(), Qt::Key_Escape); });
        StartTraining();
        // Whatever is still scheduled (a stop that came after the training ended itself).
        sim.RunFor(kTrainingMs);
        TrainingRunning = 0;
        if (i < static_cast<int>(entries.size()))
            std::fprintf(stderr, "# kind %d: %.1f s, %zu boxes\n", e.kind,
                         static_cast<double>(sim.NowMs() - start) / 1000.0,
                         sim.MessageBoxes().size());
        for (const auto& b : sim.MessageBoxes())
            std::fprintf(stderr, "#   box: %s\n", b.text.c_str());
        sim.ClearRecords();  // the simulated host's own log of boxes is not the program's
        if ((i + 1) % static_cast<int>(entries.size()) == 0 || i + 1 == kTrainings) {
            afterRound.push_back(ResidentMb());
            std::fprintf(stderr, "# after %d trainings: %.1f MB\n", i + 1, afterRound.back());
        }
    }
    std::fprintf(stderr, "# %zu kinds:", entries.size());
    for (const auto& e : entries) std::fprintf(stderr, " %d", e.kind);
    std::fprintf(stderr, "\n");

    window.reset();
    StopTrainingTimer();
    ClearExercises();
    SetHost(nullptr);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder.parent_path());
    std::printf("training-memory first_mb=%.1f last_mb=%.1f growth_mb=%.1f\n", afterRound.front(),
                afterRound.back(), afterRound.back() - afterRound.front());
    return 0;
}
