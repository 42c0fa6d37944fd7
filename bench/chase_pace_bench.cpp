// The chase's pace on the Qt host: the real chase on the real screen writer and text reader,
// paced as the training loop paces it, for 60 seconds per speed level; the characters it wrote
// per minute against the pace the control panel shows for that level. One line per level:
//   chase-pace level=N nominal_cpm=N achieved_cpm=N error_pct=N
// Timing runs over whole pages (from the end of one page to the end of the page that ends after
// the time is up), so the page pause is counted as often as it falls due.
// Then line catch (variant 0) and running-text block on a text of phrases and sentences, whose
// steps carry what the text gives: the pace shown at the end (the mean of the steps drawn) against
// the characters drawn per minute over the same steps:
//   linecatch-pace level=N nominal_cpm=N achieved_cpm=N error_pct=N
//   block-pace level=N nominal_cpm=N achieved_cpm=N error_pct=N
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
#include "text/block.h"
#include "text/chase.h"
#include "text/line_catch.h"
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

// Phrases of 2 to 7 kana ending in 、, every third a sentence ending in 。.
std::filesystem::path WritePhrasedText() {
    const auto file = std::filesystem::temp_directory_path() / "lumetra-phrase-pace.tav";
    const std::string row =
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも";
    const int lengths[] = {3, 5, 4, 6, 2, 7, 4};
    std::string text;
    for (size_t i = 0, at = 0; text.size() < 400000; ++i) {
        for (int k = 0; k < lengths[i % 7]; ++k, at = (at + 3) % row.size())
            text += row.substr(at, 3);
        text += i % 3 == 2 ? "。" : "、";
    }
    std::ofstream(file, std::ios::binary) << sjis::FromUtf8(text);
    return file;
}

int64_t Now() {
    return host().NowCount();
}

void Report(const char* name, int level, double nominal, double achieved) {
    std::printf("%s-pace level=%d nominal_cpm=%.0f achieved_cpm=%.0f error_pct=%.2f\n", name, level,
                nominal, achieved, nominal > 0 ? (achieved - nominal) * 100.0 / nominal : 0.0);
    std::fflush(stdout);
}

// Line catch or running text for seconds at a level, paced as the training loop paces them.
void RunMeasured(TrainingEntry& e, int level, int seconds) {
    const bool lineCatch = e.kind == kKindLineCatch;
    const auto step = [&](bool first) {
        return lineCatch ? LineCatchStep(e.param(1), 0, first)
                         : BlockStep(e.param(1), CharactersPerLine(0), first, e.param(2));
    };
    TrainingClock.SelectRow(e.kind);
    step(true);
    TrainingClock.Start();
    const int64_t start = Now();
    const int64_t end = start + static_cast<int64_t>(seconds) * host().PerfFrequency();
    while (Now() < end) {
        host().ProcessMessages();
        if (step(false)) TrainingClock.PacedWait(level);
    }
    const double ms =
        static_cast<double>(Now() - start) * 1000.0 / static_cast<double>(host().PerfFrequency());
    const int64_t chars = lineCatch ? LineCatch.paceCharacters : Block.paceCharacters;
    const auto nominal = progress::PaceAtLevel(e, level);
    Report(lineCatch ? "linecatch" : "block", level, nominal ? *nominal : 0,
           static_cast<double>(chars) * 60000.0 / ms);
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
        Report("chase", level, nominal ? *nominal : 0, static_cast<double>(chars) * 60000.0 / ms);
    }
    TrainingText.CloseText();
    std::filesystem::remove(textFile);

    const auto phrasedFile = WritePhrasedText();
    for (const auto& [kind, textVariant] : {std::pair{kKindLineCatch, 0}, {kKindBlock, 1}}) {
        e = CatalogueRow(kind);
        e.param(1) = textVariant;
        e.param(3) = 0;
        for (int level : levels) {
            if (!TrainingText.OpenText(phrasedFile.string())) return 1;
            RunMeasured(e, level, seconds);
            TrainingText.CloseText();
        }
    }
    TrainingRunning = 0;
    std::filesystem::remove(phrasedFile);
    return 0;
}
