// The chase's pace on the Qt host: the real chase on the real screen writer and text reader,
// paced as the training loop paces it, for 60 seconds per speed level; the characters it wrote
// per minute against the pace the control panel shows for that level. One line per level:
//   chase-pace level=N nominal_cpm=N achieved_cpm=N error_pct=N
// Timing runs over whole pages (from the end of one page to the end of the page that ends after
// the time is up), so the page pause is counted as often as it falls due.
//
// Usage: chase_pace_bench [--levels 1,5,10] [--seconds 60] [--variant 0]
// The default runs three levels for 60 s each. Draws offscreen unless QT_QPA_PLATFORM is set.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/timing/timing.h"
#include "platform/qt_host.h"
#include "platform/sjis.h"
#include "progress/training_recorder.h"
#include "text/chase.h"
#include "text/screen_writer.h"
#include "text/training_text.h"

namespace {

using namespace lumetra;

std::vector<int> ParseLevels(const char* s) {
    std::vector<int> levels;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');) levels.push_back(std::atoi(part.c_str()));
    return levels;
}

// A long text of kana with no line ends or marks: every step writes one character.
std::filesystem::path WriteText() {
    const auto file = std::filesystem::temp_directory_path() / "lumetra-chase-pace.tav";
    const std::string row =
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも";
    std::string text;
    while (text.size() < 400000) text += row;
    std::ofstream(file, std::ios::binary) << sjis::FromUtf8(text);
    return file;
}

int64_t Now() {
    return host().NowCount();
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::vector<int> levels{1, 5, 10};
    int seconds = 60;
    int variant = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--levels")) levels = ParseLevels(argv[i + 1]);
        if (!std::strcmp(argv[i], "--seconds")) seconds = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--variant")) variant = std::atoi(argv[i + 1]);
    }
    QApplication app(argc, argv);
    QtHost qtHost;
    SetHost(&qtHost);
    SettingsStore = DefaultSettings();
    UserData.UD_FONT = DefaultFontName();
    TrainingText.direction = 1;
    const auto textFile = WriteText();
    if (!TrainingText.OpenText(textFile.string())) {
        std::fprintf(stderr, "cannot open %s\n", textFile.c_str());
        return 1;
    }
    SetScreenSize(1000, 760);

    TrainingEntry& e = StepMenu[0];
    e = CatalogueRow(kKindChase);
    e.param(1) = variant;
    e.param(3) = 0;
    MenuPosition = 0;
    TrainingRunning = 1;
    TrainingClock.SelectRow(kKindChase);

    const int64_t freq = host().PerfFrequency();
    for (int level : levels) {
        ChasePrepare(e);
        const auto nominal = progress::PaceAtLevel(e, level);
        // Up to the end of a first page, so timing starts where a page pause falls due.
        TrainingClock.Start();
        do {
            host().ProcessMessages();
            ChaseStep(variant, level);
            TrainingClock.PacedWait(level);
        } while (Chase.chaseLine < Chase.chaseLines);

        const int64_t start = Now();
        const int64_t end = start + static_cast<int64_t>(seconds) * freq;
        int64_t chars = 0;
        bool timeUp = false;
        for (;;) {
            host().ProcessMessages();
            ChaseStep(variant, level);
            if (TrainingText.lead != -1) ++chars;
            TrainingClock.PacedWait(level);
            timeUp = timeUp || Now() >= end;
            if (timeUp && Chase.chaseLine >= Chase.chaseLines) break;
        }
        const double ms = static_cast<double>(Now() - start) * 1000.0 / static_cast<double>(freq);
        const double achieved = static_cast<double>(chars) * 60000.0 / ms;
        const double target = nominal ? *nominal : 0;
        std::printf("chase-pace level=%d nominal_cpm=%.0f achieved_cpm=%.0f error_pct=%.2f\n",
                    level, target, achieved,
                    target > 0 ? (achieved - target) * 100.0 / target : 0.0);
        std::fflush(stdout);
    }
    TrainingRunning = 0;
    TrainingText.CloseText();
    std::filesystem::remove(textFile);
    return 0;
}
