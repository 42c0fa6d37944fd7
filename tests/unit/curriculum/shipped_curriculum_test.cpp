// The course as shipped in the run folder: one menu file per day, each a valid menu that a first
// start or a step change reads without a warning and writes back unchanged, together a graded
// month that reaches every kind of the catalogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "curriculum/step_menu_file.h"
#include "curriculum_fixture.h"
#include "platform/paths.h"

namespace lumetra::testing {
namespace {

const fs::path kDist = LUMETRA_DIST_DIR;
constexpr int kDays = 31;

struct Range {
    int lo, hi;
};

// The values every exercise accepts for the parameters it uses; a parameter the kind does not
// use must be -1. Times are in minutes (0: 30 seconds), speed levels 1..10, speed modes 0..2.
bool ParamsInRange(const TrainingEntry& e, std::string& why) {
    const Range kTime{0, 30}, kLevel{1, 10}, kMode{0, 2};
    std::array<std::optional<Range>, 10> ok{};
    auto timed = [&] {
        ok[7] = kTime;
        ok[8] = kLevel;
        ok[9] = kMode;
    };
    switch (e.kind) {
        case kKindImage:
            ok[0] = Range{0, 2};
            break;
        case kKindEyeBalls:
            ok[0] = Range{0, 0};
            ok[1] = Range{0, 2};
            timed();
            break;
        case kKindFrame:
            ok[0] = Range{0, 1};
            timed();
            break;
        case kKindScat:
            ok[0] = Range{0, 2};
            ok[1] = Range{4, 15};
            timed();
            break;
        // The control panel offers the chase two variants.
        case kKindChase:
            ok[0] = Range{0, 1};
            ok[1] = Range{5, 50};
            ok[2] = Range{0, 2};
            timed();
            break;
        case kKindLineCatch:
            ok[0] = Range{0, 2};
            ok[2] = Range{0, 2};
            ok[3] = Range{0, 3};
            timed();
            break;
        case kKindBlock:
            ok[0] = Range{0, 2};
            ok[1] = Range{1, 20};
            ok[2] = Range{0, 2};
            ok[3] = Range{0, 3};
            timed();
            break;
        case kKindNumber:
            ok[0] = Range{1, 10};
            break;
        case kKindBrain:
            ok[0] = Range{1, 30};
            ok[1] = Range{0, 0};
            break;
        case kKindHayamimi:
            ok[0] = Range{5, 60};
            ok[1] = Range{0, 200};
            break;
        case kKindTests:
            ok[0] = Range{0, 0};
            for (int i = 1; i < 7; i += 2) ok[i] = Range{30, 600};
            for (int i = 2; i < 7; i += 2) ok[i] = Range{0, 7};
            break;
        default:
            if (e.kind >= kKindConcent && e.kind <= kKind3bas) {
                ok[0] = Range{3, 3};
                ok[1] = Range{10, 24000};
            }
            break;
    }
    for (int i = 0; i < 10; ++i) {
        const int32_t v = e.params[i];
        const bool good = ok[i] ? v >= ok[i]->lo && v <= ok[i]->hi : v == -1;
        if (!good) {
            why = "param" + std::to_string(i + 1) + " = " + std::to_string(v);
            return false;
        }
    }
    return true;
}

std::string DayFile(int day) {
    char name[16];
    std::snprintf(name, sizeof name, "step%02d.sr6", day);
    return name;
}

// The script of a scripted entry on a day: "StepNN-xxx.mt6", the day's own of its kind.
std::string DayScript(int day, const TrainingEntry& row) {
    char name[32];
    std::snprintf(name, sizeof name, "Step%02d-%s.mt6", day, row.file.c_str());
    return name;
}

// The file an entry names: present in the run folder where the exercise opens it, or the day's
// own script of a scripted kind. Empty when the kind names none.
bool NamedFileIsShipped(const TrainingEntry& e, int day, std::string& why) {
    const TrainingEntry& row = KindCatalogue()[e.kind];
    auto exists = [&](const fs::path& base) {
        if (paths::FileExists(paths::Join(base, e.file))) return true;
        why = "missing " + sjis::ToUtf8(e.file);
        return false;
    };
    if (row.scripted) {
        if (e.file != DayScript(day, row)) {
            why = "script " + sjis::ToUtf8(e.file) + " instead of " + DayScript(day, row);
            return false;
        }
        return exists(kDist);
    }
    switch (e.kind) {
        case kKindScat:
            return e.param(1) != 0 || exists(kDist);  // words of the word file
        case kKindImage:
            return e.param(1) != 1 || exists(kDist / "contents");  // own recording
        case kKindHayamimi:
            return exists(kDist);
        default:
            if (e.file.empty()) return true;
            why = "a file for a kind that names none";
            return false;
    }
}

// The entries of a day as its shipped menu file holds them, empty slots included.
std::vector<TrainingEntry> DayMenu(int day) {
    std::vector<TrainingEntry> menu;
    for (const auto& l : SplitLines(ReadFileBytes(kDist / DayFile(day)).value_or(""))) {
        TrainingEntry e;
        ParseMenuLine(l, e);
        menu.push_back(e);
    }
    return menu;
}

// The kinds of a day, empty slots left out, sorted.
std::vector<int> DayKinds(int day) {
    std::vector<int> kinds;
    for (const TrainingEntry& e : DayMenu(day))
        if (e.kind != kKindEmpty) kinds.push_back(e.kind);
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

TEST(ShippedCurriculum, EveryDayHoldsTwelveValidEntries) {
    for (int day = 1; day <= kDays; ++day) {
        const fs::path file = kDist / DayFile(day);
        const auto bytes = ReadFileBytes(file);
        ASSERT_TRUE(bytes) << file;
        EXPECT_EQ(bytes->find('\n'), bytes->find("\r\n") + 1) << file << ": CRLF line ends";
        const auto lines = SplitLines(*bytes);
        ASSERT_EQ(lines.size(), 12u) << file;
        int used = 0;
        for (int pos = 0; pos < 12; ++pos) {
            const std::string where = DayFile(day) + " line " + std::to_string(pos + 1);
            TrainingEntry e;
            const int fields = ParseMenuLine(lines[pos], e);
            ASSERT_TRUE(e.kind >= 1 && e.kind <= kKindEmpty) << where << ": kind " << e.kind;
            const TrainingEntry& row = KindCatalogue()[e.kind];
            EXPECT_EQ(fields, row.file.empty() ? 12 : 13) << where;
            EXPECT_EQ(e.name, row.name) << where;
            std::string why;
            EXPECT_TRUE(ParamsInRange(e, why)) << where << ": " << why;
            EXPECT_TRUE(NamedFileIsShipped(e, day, why)) << where << ": " << why;
            if (e.kind != kKindEmpty) ++used;
        }
        EXPECT_GE(used, 6) << DayFile(day) << ": a day of the course is a full session";
    }
}

// The reading test opens every week and closes the course, so the report shows the progress
// week by week; every check measures the same time.
TEST(ShippedCurriculum, TheReadingTestsComeOnARegularRhythm) {
    const std::set<int> kTestDays = {1, 8, 15, 22, 29, 31};
    for (int day = 1; day <= kDays; ++day) {
        int tests = 0;
        for (const TrainingEntry& e : DayMenu(day)) {
            if (e.kind != kKindTests) continue;
            ++tests;
            EXPECT_EQ(e.param(2), 60) << DayFile(day) << ": every check measures the same time";
        }
        EXPECT_EQ(tests, kTestDays.count(day) ? 1 : 0) << DayFile(day);
    }
}

// Every kind of the catalogue is reachable from the course; each metronome drill is practised
// on three days at least; fast listening begins in the second week.
TEST(ShippedCurriculum, EveryKindHasItsDays) {
    std::map<int, std::vector<int>> days;  // kind -> the days that hold it
    for (int day = 1; day <= kDays; ++day) {
        const std::vector<int> kinds = DayKinds(day);
        for (int kind : std::set<int>(kinds.begin(), kinds.end())) days[kind].push_back(day);
    }
    for (int kind = kKindImage; kind <= kKindTests; ++kind) {
        EXPECT_FALSE(days[kind].empty()) << "kind " << kind << " on no day";
        if (kind >= kKindConcent && kind <= kKind3bas) {
            EXPECT_GE(days[kind].size(), 3u) << "kind " << kind;
        }
    }
    ASSERT_FALSE(days[kKindHayamimi].empty());
    EXPECT_GE(days[kKindHayamimi].front(), 8) << "fast listening before the second week";
}

// What the month raises never falls back from one day that holds it to the next: the speed
// levels of the timed kinds, the words of a scatter display, the speed of fast listening; and
// the listening speed ends at least at twice its start.
TEST(ShippedCurriculum, TheMonthRises) {
    std::map<std::pair<int, int>, std::pair<int, int>> last;  // (kind, what) -> (day, value)
    std::vector<int> listening;
    auto rising = [&](int kind, int what, int day, int value) {
        const auto key = std::make_pair(kind, what);
        if (const auto it = last.find(key); it != last.end()) {
            EXPECT_GE(value, it->second.second)
                << "kind " << kind << " falls from day " << it->second.first << " to day " << day;
        }
        last[key] = {day, value};
    };
    for (int day = 1; day <= kDays; ++day)
        for (const TrainingEntry& e : DayMenu(day)) {
            // A scatter display of words, phrases or numbers has a speed of its own.
            const int content = e.kind == kKindScat ? e.param(1) : 0;
            if (e.kind >= kKindFrame && e.kind <= kKindBlock)
                rising(e.kind, 100 * content + 9, day, e.param(9));
            if (e.kind == kKindScat && content == 0) rising(e.kind, 2, day, e.param(2));
            if (e.kind == kKindHayamimi) {
                rising(e.kind, 1, day, e.param(1));
                listening.push_back(e.param(1));
            }
        }
    ASSERT_GE(listening.size(), 2u);
    EXPECT_GE(listening.back(), 2 * listening.front());
}

// Days differ: the same weekday of two weeks in a row never brings the same set of exercises.
TEST(ShippedCurriculum, NoTwoConsecutiveWeeksRepeatAMenu) {
    for (int day = 1; day + 7 <= kDays; ++day)
        EXPECT_NE(DayKinds(day), DayKinds(day + 7)) << DayFile(day) << " and " << DayFile(day + 7);
}

// The launcher lets the learner click a section's rows only up to the last filled entry that
// an empty slot follows, so an entry behind a gap could never be picked from the list.
TEST(ShippedCurriculum, EverySectionIsFilledFromItsFirstRow) {
    constexpr int kSections[][2] = {{0, 6}, {6, 9}, {9, 12}};
    for (int day = 1; day <= kDays; ++day) {
        const auto menu = DayMenu(day);
        ASSERT_EQ(menu.size(), 12u) << DayFile(day);
        for (const auto& [first, end] : kSections) {
            bool gap = false;
            for (int pos = first; pos < end; ++pos) {
                if (menu[pos].kind == kKindEmpty) {
                    gap = true;
                } else {
                    EXPECT_FALSE(gap)
                        << DayFile(day) << " line " << pos + 1 << ": an entry behind an empty slot";
                }
            }
        }
    }
}

class ShippedCurriculumLoad : public CurriculumTest {
  protected:
    void SetUp() override {
        CurriculumTest::SetUp();
        StartUp();  // the user's files in the temporary folder
        StartFolder = kDist;
        ContentsFolder = kDist / "contents";
    }
};

TEST_F(ShippedCurriculumLoad, AFirstStartReadsDayOneWithoutAWarning) {
    ASSERT_FALSE(fs::exists(UserMenuFile));
    LoadStepMenu(0);
    EXPECT_TRUE(BoxTexts(sim_).empty());
    EXPECT_FALSE(fs::exists(UserMenuFile));
    EXPECT_EQ(StepMenu[0].kind, kKindEyeBalls);
}

TEST_F(ShippedCurriculumLoad, EveryDayIsWrittenBackByteForByte) {
    // The shipped lines are in the form the normalisation gives, so a step change stores them
    // unchanged in the user's menu.
    if (!fs::exists(kDist / "contents" / "013_Kenryoku.ogg"))
        GTEST_SKIP() << "the listening recording is not built (espeak-ng or sox missing)";
    for (int day = 1; day <= kDays; ++day) {
        CurrentStep = day;
        StepMenu = StepMenuType{};
        LoadStepMenu(day);
        EXPECT_EQ(ReadBytes(UserMenuFile), ReadBytes(kDist / DayFile(day))) << DayFile(day);
    }
    EXPECT_TRUE(BoxTexts(sim_).empty());
}

}  // namespace
}  // namespace lumetra::testing
