// The course as shipped in the run folder: one menu file per day, each a valid menu that a first
// start or a step change reads without a warning and writes back unchanged.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>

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

// The file an entry names: present in the run folder where the exercise opens it, or the
// kind's script suffix. Empty when the kind names none.
bool NamedFileIsShipped(const TrainingEntry& e, std::string& why) {
    const TrainingEntry& row = KindCatalogue()[e.kind];
    auto exists = [&](const fs::path& base) {
        if (paths::FileExists(paths::Join(base, e.file))) return true;
        why = "missing " + sjis::ToUtf8(e.file);
        return false;
    };
    if (row.scripted) {
        if (e.file == row.file) return true;
        why = "script suffix " + sjis::ToUtf8(e.file) + " instead of " + row.file;
        return false;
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

std::string DayFile(int day) {
    char name[16];
    std::snprintf(name, sizeof name, "step%02d.sr6", day);
    return name;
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
            EXPECT_TRUE(NamedFileIsShipped(e, why)) << where << ": " << why;
            if (e.kind != kKindEmpty) ++used;
        }
        EXPECT_GE(used, 6) << DayFile(day) << ": a day of the course is a full session";
    }
}

TEST(ShippedCurriculum, TheReadingChecksOpenAndCloseTheCourse) {
    for (int day = 1; day <= kDays; ++day) {
        const auto lines = SplitLines(ReadFileBytes(kDist / DayFile(day)).value_or(""));
        int tests = 0;
        for (const auto& l : lines) {
            TrainingEntry e;
            ParseMenuLine(l, e);
            if (e.kind != kKindTests) continue;
            ++tests;
            EXPECT_EQ(e.param(2), 60) << DayFile(day) << ": every check measures the same time";
        }
        const bool checkDay = day == 1 || day == 10 || day == 20 || day == 31;
        EXPECT_EQ(tests, checkDay ? 1 : 0) << DayFile(day);
    }
}

// The launcher lets the learner click a section's rows only up to the last filled entry that
// an empty slot follows, so an entry behind a gap could never be picked from the list.
TEST(ShippedCurriculum, EverySectionIsFilledFromItsFirstRow) {
    constexpr int kSections[][2] = {{0, 6}, {6, 9}, {9, 12}};
    for (int day = 1; day <= kDays; ++day) {
        const auto lines = SplitLines(ReadFileBytes(kDist / DayFile(day)).value_or(""));
        ASSERT_EQ(lines.size(), 12u) << DayFile(day);
        for (const auto& [first, end] : kSections) {
            bool gap = false;
            for (int pos = first; pos < end; ++pos) {
                TrainingEntry e;
                ParseMenuLine(lines[pos], e);
                if (e.kind == kKindEmpty) {
                    gap = true;
                } else {
                    EXPECT_FALSE(gap) << DayFile(day) << " line " << pos + 1
                                      << ": an entry behind an empty slot";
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
