// The course as a learner meets it, day by day, in the built run folder: every entry's files are
// there and read as the exercises read them (texts through the text reader, word lists, scripts
// through the tools window's loader, recordings through the decoder, pictures, guidance pages),
// every menu line survives the menu normalisation unchanged, the day's time lies within the
// course's range, and the day's opening page lists that menu with that time.

#include <gtest/gtest.h>
#include <QImage>
#include <QString>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "content/guide/session_time.h"
#include "curriculum/catalogue.h"
#include "curriculum/step_menu_file.h"
#include "curriculum/user_data.h"
#include "exercises/flash_recall.h"
#include "exercises/kimorimi.h"
#include "exercises/memory.h"
#include "exercises/scatter.h"
#include "guidance/guide_pages.h"
#include "platform/host.h"
#include "platform/keyvalue.h"
#include "platform/media_player.h"
#include "platform/paths.h"
#include "platform/simulated_host.h"
#include "platform/sjis.h"
#include "text/training_text.h"
#include "tools/metronome_script.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

const fs::path kDist = LUMETRA_DIST_DIR;
constexpr int kDays = 31;

std::string ReadText(const fs::path& file) {
    return ReadFileBytes(file).value_or("");
}

std::vector<TrainingEntry> ShippedMenu(int day) {
    std::vector<TrainingEntry> menu;
    for (const std::string& line : SplitLines(ReadText(kDist / StepMenuFileName(day)))) {
        TrainingEntry e;
        ParseMenuLine(line, e);
        menu.push_back(e);
    }
    return menu;
}

StepMenuType AsStepMenu(const std::vector<TrainingEntry>& entries) {
    StepMenuType menu;
    for (size_t i = 0; i < menu.size() && i < entries.size(); ++i) menu[i] = entries[i];
    return menu;
}

fs::path DayPage(int day) {
    return GuideFile(OpeningPageAddress(day), StepMenuType{}, kDist / "guide");
}

// The run folder as the program sees it at start: its folders, the user's default data, the day
// as the current step, a simulated host that records every message box and file dialog.
class CourseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHost(&sim_);
        StartFolder = kDist;
        ContentsFolder = kDist / "contents";
        SettingsStore = Settings{};
        UserData = UserDataRecord{};
        UserData.UD_TEXT = DefaultTextPath();
        CurrentStep = 1;
    }
    void TearDown() override { SetHost(nullptr); }

    // Nothing the checks did asked the learner anything or warned.
    void ExpectNoQuestions() {
        for (const auto& b : sim_.MessageBoxes()) ADD_FAILURE() << "message box: " << b.text;
        EXPECT_TRUE(sim_.FileDialogs().empty()) << "a file had to be chosen";
    }

    SimulatedHost sim_;
};

// A text the training opens: it opens without a question and gives characters.
void ExpectTextReads(const std::string& stored, const std::string& where) {
    TextReader reader;
    ASSERT_TRUE(reader.OpenText(stored)) << where << ": " << sjis::ToUtf8(stored);
    int characters = 0;
    for (int i = 0; i < 2000 && characters < 200; ++i)
        if (reader.ReadChar() == kReadCharacter) ++characters;
    EXPECT_GE(characters, 200) << where << ": " << sjis::ToUtf8(stored) << " reads no text";
}

// A recording decodes into sound of some length.
void ExpectRecordingPlays(const fs::path& file, const std::string& where) {
#if LUMETRA_RECORDINGS_BUILT
    SoundDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(file, 22050, 1, &error)) << where << ": " << file << ": " << error;
    EXPECT_GT(decoder.DurationMs(), 10000) << where << ": " << file;
    std::array<int16_t, 4096> pcm{};
    EXPECT_GT(decoder.Read(pcm.data(), pcm.size()), 0u) << where << ": " << file;
#else
    (void)file;
    (void)where;  // espeak-ng or sox is missing: the build speaks no recordings
#endif
}

void ExpectPicture(const fs::path& file, const std::string& where) {
    QImage picture;
    EXPECT_TRUE(picture.load(QString::fromStdString(paths::Resolve(file).string())))
        << where << ": " << file;
}

// The question file of the kimorimi: eight blocks of a hundred lines, each line of block B holding
// the N big characters and the N small ones of the levels that read it.
void ExpectKimorimiQuestions(const std::string& where) {
    const auto lines = SplitLines(ReadText(kDist / kKimorimiFile));
    ASSERT_GE(lines.size(), 800u) << where;
    for (int level = 1; level <= 30; ++level) {
        const KimorimiLevelRow row = KimorimiLevel(level);
        for (int n = 100 * row.block + 1; n <= 100 * row.block + 100; ++n) {
            const std::string& line = lines[size_t(n - 1)];
            int doubleByte = 0;
            for (size_t i = 0; i < line.size() && i + 1 < kKimorimiLineBytes; i += 2)
                if (sjis::IsLeadByte(static_cast<unsigned char>(line[i]))) ++doubleByte;
            ASSERT_GE(doubleByte, 2 * row.count)
                << where << ": Kimorimi.dat line " << n << " for level " << level;
        }
    }
}

class CourseDay : public CourseTest, public ::testing::WithParamInterface<int> {};

TEST_P(CourseDay, EveryEntryStartsFromTheRunFolderAndThePageListsTheDay) {
    const int day = GetParam();
    CurrentStep = day;
    UserData.UD_STEP = day;
    const std::vector<TrainingEntry> menu = ShippedMenu(day);
    ASSERT_EQ(menu.size(), size_t(kMenuSize));

    int seconds = 0;
    std::vector<int> kinds;  // in the launcher's order
    for (size_t pos = 0; pos < menu.size(); ++pos) {
        const TrainingEntry& e = menu[pos];
        const std::string where = StepMenuFileName(day) + " line " + std::to_string(pos + 1);
        TrainingEntry normalised = e;
        NormaliseEntry(normalised);
        // Without its recording a listening entry is pointed at the default one.
        if (LUMETRA_RECORDINGS_BUILT || e.kind != kKindHayamimi) {
            EXPECT_EQ(FormatMenuLine(normalised), FormatMenuLine(e))
                << where << ": changed by the menu normalisation";
        }
        if (e.kind == kKindEmpty) continue;
        kinds.push_back(e.kind);

        const TrainingEntry& row = CatalogueRow(e.kind);
        ExpectPicture(kDist / "images" / (row.name + ".bmp"), where);  // the control panel's
        int scriptSeconds = 0;
        switch (e.kind) {
            case kKindImage:
                if (e.param(1) >= 2)
                    ExpectPicture(kDist / "images" / "zanzou.bmp", where);
                else
                    ExpectRecordingPlays(
                        ContentsFolder / (day <= 15 ? "ImTrn01.wav" : "ImTrn02.wav"), where);
                break;
            case kKindScat:
                if (e.param(1) == 0) {
                    EXPECT_GE(CountScatWords(paths::Join(StartFolder, e.file)), e.param(2))
                        << where << ": fewer words than one display shows";
                }
                ExpectTextReads(UserData.UD_TEXT, where);  // phrases of content 1
                break;
            case kKindChase:
            case kKindLineCatch:
            case kKindBlock:
                ExpectTextReads(UserData.UD_TEXT, where);
                break;
            case kKindBrain:
                // The learner may choose any of the three types on the training window.
                EXPECT_TRUE(LoadIllustList()) << where;
                ExpectKimorimiQuestions(where);
                EXPECT_GE(CountScatWords(kDist / kFlashWordFile), FlashLevel(30).words) << where;
                break;
            case kKindHayamimi: {
                const fs::path recording = paths::Join(StartFolder, e.file);
                ExpectRecordingPlays(recording, where);
                const fs::path text = fs::path(recording).replace_extension(".txt");
                if (paths::FileExists(text))
                    ExpectTextReads(paths::ToStored(text), where);  // shown while it plays
                break;
            }
            default:
                if (row.scripted == 1) {
                    const std::string name = EntryScriptName(e.file, day, row.file);
                    EXPECT_EQ(name, e.file) << where << ": not the day's own script";
                    MetronomeScript script;
                    ASSERT_GE(script.LoadScript(name), 0) << where << ": " << name;
                    EXPECT_GT(script.TotalMinutes(), 0) << where << ": " << name;
                    for (int i = 0; i <= script.endIndex; ++i) {
                        EXPECT_NE(script.lines[size_t(i)].command, kCmdUnknown) << name;
                        scriptSeconds += std::max(0, script.lines[size_t(i)].seconds);
                    }
                }
                break;
        }
        seconds += course::EntrySeconds(e, scriptSeconds);

        // The page of an entry of the first six rows.
        const int page = GuidePageNumber(int32_t(pos));
        if (page > 0) {
            const fs::path file =
                GuideFile(EntryPageAddress(day, page), AsStepMenu(menu), kDist / "guide");
            EXPECT_TRUE(fs::is_regular_file(file)) << where << ": " << file;
        }
    }
    const int minutes = course::RoundedMinutes(seconds);
    EXPECT_GE(minutes, course::kDayMinutesMin) << StepMenuFileName(day);
    EXPECT_LE(minutes, course::kDayMinutesMax) << StepMenuFileName(day);

    // The opening page of the day: the menu's entries in order, with the day's total.
    const std::string page = ReadText(DayPage(day));
    ASSERT_FALSE(page.empty()) << DayPage(day);
    EXPECT_NE(page.find("合計 約 " + std::to_string(minutes) + " 分"), std::string::npos)
        << DayPage(day) << " does not state " << minutes << " minutes";
    const std::regex row(R"re(<tr><td>\d+</td><td[^>]*><a href="\.\./kinds/([^"]+)">)re");
    std::vector<std::string> listed;
    for (std::sregex_iterator it(page.begin(), page.end(), row), end; it != end; ++it)
        listed.push_back((*it)[1]);
    std::vector<std::string> expected;
    for (int kind : kinds) expected.push_back(KindPageName(kind));
    EXPECT_EQ(listed, expected) << DayPage(day);
    ExpectNoQuestions();
}

INSTANTIATE_TEST_SUITE_P(Course, CourseDay, ::testing::Range(1, kDays + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Day%02d", info.param);
                             return std::string(name);
                         });

// The brain training's kimorimi and flash recall have their days: the menu always starts the
// brain training as its memory type, so the day's page asks for the type on the training window,
// and only pages of days with a brain entry ask.
TEST_F(CourseTest, KimorimiAndFlashRecallHaveTheirDays) {
    const std::string ask[] = {"「種類」で「キモリミ」を選んで",
                               "「種類」で「フラッシュ記憶」を選んで"};
    int days[2] = {0, 0};
    for (int day = 1; day <= kDays; ++day) {
        bool brain = false;
        for (const TrainingEntry& e : ShippedMenu(day)) brain = brain || e.kind == kKindBrain;
        const std::string page = ReadText(DayPage(day));
        for (int t = 0; t < 2; ++t) {
            if (page.find(ask[t]) == std::string::npos) continue;
            EXPECT_TRUE(brain) << "day " << day << " asks for a brain type it does not hold";
            ++days[t];
        }
    }
    EXPECT_GE(days[0], 3) << "kimorimi days";
    EXPECT_GE(days[1], 3) << "flash recall days";
}

// The course's own opening page (also the page the browser shows when it is hidden) has
// content, and every link of the opening pages leads to a shipped page.
TEST_F(CourseTest, TheOpeningPagesLinkOnlyToShippedPages) {
    const std::string course = ReadText(DayPage(0));
    EXPECT_NE(course.find("<h1>"), std::string::npos);
    EXPECT_NE(course.find("31 日間"), std::string::npos);
    const std::regex link(R"re(href="([^"]+)")re");
    for (int day = 0; day <= kDays; ++day) {
        const fs::path file = DayPage(day);
        const std::string page = ReadText(file);
        EXPECT_EQ(page.find("30 日間"), std::string::npos) << file << ": the course has 31 days";
        for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it)
            EXPECT_TRUE(fs::is_regular_file(file.parent_path() / (*it)[1].str()))
                << file << " links to " << (*it)[1];
    }
}

// Every shipped text can be chosen as the training text; each opens and reads.
TEST_F(CourseTest, EveryShippedTextReads) {
    int texts = 0;
    for (const auto& entry : fs::directory_iterator(ContentsFolder)) {
        if (entry.path().extension() != ".tav") continue;
        ++texts;
        ExpectTextReads(paths::ToStored(entry.path()), entry.path().filename().string());
    }
    EXPECT_GE(texts, 1);
    ExpectNoQuestions();
}

}  // namespace
}  // namespace lumetra
