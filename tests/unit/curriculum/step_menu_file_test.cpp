/*
 * Checks how one line of a step menu becomes a TrainingEntry and back, and how a twelve-entry menu
 * is loaded from disk and saved. The MenuLine tests call ParseMenuLine and FormatMenuLine
 * directly. The StepMenuFileTest tests put files under start_, call StartUp, run LoadStepMenu or
 * SaveStepMenu, and then look at the global StepMenu, the bytes of UserMenuFile and the message
 * boxes kept by sim_. StepMenu and CurrentStep are shared state, so a test that depends on a
 * particular value sets it after StartUp and before the load.
 */
#include "curriculum/step_menu_file.h"

#include <gtest/gtest.h>

#include "curriculum_fixture.h"
#include "platform/paths.h"

namespace lumetra::testing {
namespace {

using P = std::array<int32_t, 10>;

// Catalogue row 2 as stored: the kind, ten parameters, the name and the file, with a tab between
// fields. The file is empty, so the line ends in the tab that follows the name.
const char* const kEyeLine = "2\t0\t0\t-1\t-1\t-1\t-1\t-1\t1\t1\t2\t02_EyeBalls\t";

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// Twelve valid lines: position i holds a frame entry whose param1 is i % 2 and param9 is i % 10
// + 1.
std::vector<std::string> FrameMenu() {
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i)
        lines.push_back("3\t" + std::to_string(i % 2) + "\t-1\t-1\t-1\t-1\t-1\t-1\t0\t" +
                        std::to_string(i % 10 + 1) + "\t1\t03_Frame\t");
    return lines;
}

TEST(MenuLine, WrittenWithTabsAndReadBackAtAnyRunOfBlanks) {
    EXPECT_EQ(FormatMenuLine(KindCatalogue()[2]), kEyeLine);

    TrainingEntry e;
    // The result counts the fields read: one kind, ten parameters, a name and a file make 13.
    // Blanks separate fields, so a space inside the path is stored as % and turned back on
    // reading.
    EXPECT_EQ(
        ParseMenuLine(
            " 19 \t 15  80\t-1 -1 -1 -1 -1 -1 -1 -1 19_Hayamimi  C:\\Program%Files\\a.ogg ", e),
        13);
    EXPECT_EQ(e.kind, 19);
    EXPECT_EQ(e.params, (P{15, 80, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(e.name, "19_Hayamimi");
    EXPECT_EQ(e.file, "C:\\Program Files\\a.ogg");
    EXPECT_EQ(FormatMenuLine(e),
              "19\t15\t80\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t19_Hayamimi\tC:\\Program%Files\\a.ogg");
}

TEST(MenuLine, ALineThatEndsEarlyLeavesTheFieldsItDoesNotReach) {
    // Each field starts with a value that no case writes to it, so a field the line does not reach
    // shows up as unchanged. scripted is not part of a line and stays 1.
    TrainingEntry before;
    before.kind = 4;
    before.params = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    before.name = "old";
    before.file = "old.dat";
    before.scripted = 1;
    // The length of 10 is given because a string built from the plain literal would stop at the
    // NUL. The 3 and 4 after it must not be read.
    const std::string nul("7 1 2\0 3 4", 10);
    struct Case {
        const char* name;
        std::string line;
        int fields;
        TrainingEntry expected;
    };
    auto with = [&](auto change) {
        TrainingEntry e = before;
        change(e);
        return e;
    };
    Case cases[] = {
        {"empty line", "", 0, before},
        {"blanks only", " \t \r", 0, before},
        {"letters", "kind=2", 0, before},
        {"empty file field", kEyeLine, 12, with([](TrainingEntry& e) {
             // file is not set here: nothing follows the last tab of kEyeLine, so the entry keeps
             // old.dat and the count is 12, not 13.
             e.kind = 2;
             e.params = {0, 0, -1, -1, -1, -1, -1, 1, 1, 2};
             e.name = "02_EyeBalls";
         })},
        {"digits run into letters", "5 12abc 3", 2, with([](TrainingEntry& e) {
             // 12 is taken, but the next number would have to start at abc, so reading stops after
             // 2 fields and the final 3 is not reached.
             e.kind = 5;
             e.param(1) = 12;
         })},
        {"NUL ends the line", nul, 3, with([](TrainingEntry& e) {
             e.kind = 7;
             e.param(1) = 1;
             e.param(2) = 2;
         })},
        {"lone sign", "6 - 4", 1, with([](TrainingEntry& e) { e.kind = 6; })},
        {"beyond 32 bits", "99999999999 -99999999999", 2, with([](TrainingEntry& e) {
             // Numbers beyond the range are clamped to the nearest 32-bit limit and still count as
             // fields.
             e.kind = INT32_MAX;
             e.param(1) = INT32_MIN;
         })},
    };
    for (const auto& c : cases) {
        TrainingEntry e = before;
        EXPECT_EQ(ParseMenuLine(c.line, e), c.fields) << c.name;
        EXPECT_EQ(e, c.expected) << c.name;
    }
}

TEST(MenuLine, AnOverlongNameIsCutWithoutSplittingACharacter) {
    TrainingEntry e;
    // 48 single bytes leave one byte under the 49-byte limit, and the next character needs two.
    // Keeping its first half would leave a broken character, so the name ends at 48. The dropped
    // bytes still belong to the name field, so f.wav arrives as the file.
    std::string name(48, 'n');
    name += sjis::FromUtf8("名前");  // a double-byte character across the 49-byte limit
    ParseMenuLine("1 0 -1 -1 -1 -1 -1 -1 -1 -1 -1 " + name + " f.wav", e);
    EXPECT_EQ(e.name, std::string(48, 'n'));
    EXPECT_EQ(e.file, "f.wav");
}

using StepMenuFileTest = CurriculumTest;

TEST_F(StepMenuFileTest, FirstStartWithTheStepFileReadsItAndWritesNothing) {
    WriteBytes(start_ / "step01.sr6", Lines(FrameMenu()));
    StartUp();
    LoadStepMenu(0);
    EXPECT_TRUE(sim_.MessageBoxes().empty());
    EXPECT_FALSE(fs::exists(UserMenuFile));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(StepMenu[i].kind, 3);
        EXPECT_EQ(StepMenu[i].param(1), i % 2);
        EXPECT_EQ(StepMenu[i].param(9), i % 10 + 1);
    }
}

TEST_F(StepMenuFileTest, FirstStartWithNeitherFileWarnsAndWritesTheDefaultMenu) {
    StartUp();
    LoadStepMenu(0);
    ASSERT_EQ(sim_.MessageBoxes().size(), 1u);
    const auto& box = sim_.MessageBoxes()[0];
    EXPECT_EQ(box.text,
              "カリキュラムファイル step01.sr6 が見つかりませんでした。\n"
              "内部データを使用して続行します。");
    EXPECT_EQ(box.caption, "確認");
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);

    // The loaded entries have been normalised, so the built-in menu goes through NormaliseEntry
    // before the two are compared.
    StepMenuType expected = DefaultMenu();
    for (auto& e : expected) NormaliseEntry(e);
    EXPECT_EQ(StepMenu, expected);
    const auto lines = SplitLines(ReadBytes(UserMenuFile));
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[6], kEyeLine);
    EXPECT_EQ(UserMenuFile, start_ / "user" / "TAV2010.sr6");
}

TEST_F(StepMenuFileTest, TheBoxNamesTheStepFileOfTheCurrentStep) {
    StartUp();
    // With the argument 0, the file name comes from CurrentStep: 12 gives step12.sr6, as 1 gives
    // step01.sr6.
    CurrentStep = 12;
    LoadStepMenu(0);
    ASSERT_EQ(sim_.MessageBoxes().size(), 1u);
    EXPECT_NE(sim_.MessageBoxes()[0].text.find("step12.sr6"), std::string::npos);
}

TEST_F(StepMenuFileTest, FileChoiceAndWhetherTheLoadWritesTheUserMenu) {
    // Gives twelve entries of one kind, so the kind found in StepMenu tells which file was read: 3
    // for step01, 6 for step05, 4 for the user's menu. A save writes tabs where this text has
    // blanks, so a rewrite shows in the bytes even when the entries stay the same.
    auto menuOf = [](int kind) {
        std::vector<std::string> lines;
        for (int i = 0; i < 12; ++i)
            lines.push_back(std::to_string(kind) + " 0 -1 -1 -1 -1 -1 -1 0 3 1 x");
        return Lines(lines);
    };
    WriteBytes(start_ / "step01.sr6", menuOf(3));
    WriteBytes(start_ / "step05.sr6", menuOf(6));
    StartUp();

    struct Case {
        const char* name;
        bool userMenu;  // whether the user's menu file (of kind 4 entries) exists before the load
        int32_t step;
        int expectedKind;
        bool userMenuWritten;
    } cases[] = {
        {"0 reads the user menu", true, 0, 4, false},
        {"0 without user menu reads the current step", false, 0, 3, false},
        {"a step reads its file and saves it", true, 5, 6, true},
        // Any value other than 0 saves after the load, as a step change does.
        {"-3 chooses like 0 and saves", true, -3, 4, true},
    };
    for (const auto& c : cases) {
        // A case that saves leaves a user menu behind, which the next case must not read.
        fs::remove(UserMenuFile);
        if (c.userMenu) WriteBytes(UserMenuFile, menuOf(4));
        const std::string before = ReadBytes(UserMenuFile);
        LoadStepMenu(c.step);
        EXPECT_EQ(StepMenu[11].kind, c.expectedKind) << c.name;
        EXPECT_EQ(ReadBytes(UserMenuFile) != before, c.userMenuWritten) << c.name;
    }
    EXPECT_TRUE(sim_.MessageBoxes().empty());
}

TEST_F(StepMenuFileTest, AShortFileReplacesOnlyTheFirstEntries) {
    StartUp();
    // Fills the menu with a kind that the two-line file does not hold and marks the last entry
    // with a 9, so the untouched positions can be told from the replaced ones.
    StepMenu.fill(KindCatalogue()[7]);
    StepMenu[11].param(9) = 9;
    WriteBytes(UserMenuFile, "30\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\tx\tf\r\n" + std::string(kEyeLine));
    LoadStepMenu(0);
    EXPECT_EQ(StepMenu[0], KindCatalogue()[2]);  // kind 30 reads as the eye-movement defaults
    EXPECT_EQ(StepMenu[1], KindCatalogue()[2]);
    EXPECT_EQ(StepMenu[2].kind, 7);
    EXPECT_EQ(StepMenu[11].param(9), 9);
}

TEST_F(StepMenuFileTest, ScriptedIsNeitherStoredNorRead) {
    StartUp();
    StepMenu.fill(KindCatalogue()[2]);
    // Entry 3 is saved with the flag set and then cleared in memory; a stored flag would come back
    // as 1. Entry 4 is set after the save; a load that touched the flag would reset it to 0.
    StepMenu[3].scripted = 1;
    ASSERT_TRUE(SaveStepMenu());
    StepMenu[3].scripted = 0;
    StepMenu[4].scripted = 1;
    LoadStepMenu(0);
    EXPECT_EQ(StepMenu[3].scripted, 0);
    EXPECT_EQ(StepMenu[4].scripted, 1);
}

TEST_F(StepMenuFileTest, ARecordingPathWithSpacesSurvivesASaveAndLoad) {
    StartUp();
    // The Windows-era absolute name is relative here; give it a file so the entry keeps it.
    fs::create_directories(start_ / "C:" / "Program Files");
    WriteBytes(start_ / "C:" / "Program Files" / "a.ogg", "");
    StepMenu.fill(KindCatalogue()[21]);
    StepMenu[11] = KindCatalogue()[19];
    StepMenu[11].file = "C:\\Program Files\\a.ogg";
    ASSERT_TRUE(SaveStepMenu());
    EXPECT_EQ(SplitLines(ReadBytes(UserMenuFile))[11],
              "19\t10\t120\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t19_Hayamimi\tC:\\Program%Files\\a.ogg");
    EXPECT_EQ(StepMenu[11].file, "C:\\Program Files\\a.ogg");
    // Cleared so that the path checked below has to come from the file.
    StepMenu[11].file.clear();
    LoadStepMenu(0);
    EXPECT_EQ(StepMenu[11].file, "C:\\Program Files\\a.ogg");
}

TEST_F(StepMenuFileTest, ALineLongerThan199BytesIsReadWhole) {
    StartUp();
    // The stored path is 9 + 220 + 9 = 238 bytes long, so the line passes 199 bytes inside its
    // last field. The file talk.ogg is created because an entry keeps its path when the file
    // exists.
    const std::string folder = "contents/" + std::string(220, 'r');
    fs::create_directories(start_ / folder);
    WriteBytes(start_ / folder / "talk.ogg", "");
    const std::string stored = "contents\\" + std::string(220, 'r') + "\\talk.ogg";
    auto lines = FrameMenu();
    lines[3] = "19\t20\t150\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t19_Hayamimi\t" + stored;
    ASSERT_GT(lines[3].size(), 199u);
    WriteBytes(UserMenuFile, Lines(lines));
    LoadStepMenu(0);
    EXPECT_EQ(StepMenu[3].file, stored);
    EXPECT_EQ(StepMenu[3].param(1), 20);
    EXPECT_EQ(StepMenu[4].kind, 3);
    EXPECT_EQ(StepMenu[4].param(9), 5);
    ASSERT_TRUE(SaveStepMenu());
    EXPECT_EQ(SplitLines(ReadBytes(UserMenuFile))[3], lines[3]);
}

TEST_F(StepMenuFileTest, SaveWritesTwelveCrlfLines) {
    StartUp();
    StepMenu = DefaultMenu();
    ASSERT_TRUE(SaveStepMenu());
    const std::string bytes = ReadBytes(UserMenuFile);
    const auto lines = SplitLines(bytes);
    ASSERT_EQ(lines.size(), 12u);
    size_t crlf = 0;
    for (size_t i = bytes.find("\r\n"); i != std::string::npos; i = bytes.find("\r\n", i + 2))
        ++crlf;
    EXPECT_EQ(crlf, 12u);
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
    EXPECT_EQ(lines[8], "21\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t00_Reset\t");
}

TEST_F(StepMenuFileTest, AnUnwritableUserMenuIsNotReported) {
    StartUp();
    fs::create_directory(UserMenuFile);  // a folder where the file should be
    WriteBytes(start_ / "step01.sr6", Lines(FrameMenu()));
    StepMenu = DefaultMenu();
    // The failure is told by the return value alone, whereas SaveUserData also shows an error box.
    EXPECT_FALSE(SaveStepMenu());
    LoadStepMenu(0);  // the folder is no menu file: the step file of the current step is read
    EXPECT_EQ(StepMenu[0].kind, 3);
    LoadStepMenu(1);
    EXPECT_TRUE(sim_.MessageBoxes().empty());
    EXPECT_TRUE(fs::is_directory(UserMenuFile));
}

// A menu file without a single entry of a real kind is no menu: a user menu like that gives
// way to the day's own menu without a word and is left as it is until the next save; a step
// file like that is reported like a missing one and the built-in menu is used and saved.
TEST_F(StepMenuFileTest, AMenuWithoutAUsableEntryCountsAsMissing) {
    std::string noNumbers;  // binary bytes in which no line can start with a number
    for (int i = 0; i < 4096; ++i) {
        // 7919 is odd, so the low byte runs through all 256 values before it repeats, and 4096
        // bytes make 16 such rounds, starting with 13 (CR). Digits and signs become x because a
        // line starting with one could be read as a kind.
        const char c = static_cast<char>((i * 7919 + 13) & 0xFF);
        noNumbers += (c >= '0' && c <= '9') || c == '+' || c == '-' ? 'x' : c;
    }
    std::string utf16 = "\xFF\xFE";  // a menu saved as UTF-16 by an editor
    // Each ASCII character is followed by a zero byte, as in little-endian UTF-16. The first line
    // starts with the mark FF FE, which is no number. The second comes after the zero byte of the
    // LF, so it starts with a NUL, which ends the line before its first field.
    for (char c : std::string(kEyeLine) + "\r\n" + kEyeLine + "\r\n") {
        utf16 += c;
        utf16 += '\0';
    }
    const std::string emptySlot = "21\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t-1\t00_Reset\t";
    std::vector<std::string> allEmpty(12, emptySlot);
    allEmpty[3] = "0 0 0 0 0 0 0 0 0 0 0 none x";
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"only line ends", "\r\n\r\n\n"},
        {"blanks and letters", "  \t\r\nkind=5\r\nmenu\r\n"},
        {"binary bytes", noNumbers},
        {"UTF-16 text", utf16},
        {"only empty slots and kind 0", Lines(allEmpty)},
    };
    StartUp();
    WriteBytes(start_ / "step01.sr6", Lines(FrameMenu()));
    StepMenuType dayMenu = StepMenu;
    for (const auto& c : cases) {
        // As the user menu at start-up (nothing loaded before): day 1's menu instead, unsaved.
        const size_t boxes = sim_.MessageBoxes().size();
        StepMenu = StepMenuType{};
        WriteBytes(UserMenuFile, c.bytes);
        LoadStepMenu(0);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(StepMenu[i].kind, 3) << c.name << " position " << i;
            EXPECT_EQ(StepMenu[i].param(9), i % 10 + 1) << c.name << " position " << i;
        }
        // Kept now because LoadStepMenu(7) replaces StepMenu; the check after the loop starts from
        // this copy.
        dayMenu = StepMenu;
        EXPECT_EQ(ReadBytes(UserMenuFile), c.bytes) << c.name;
        EXPECT_EQ(sim_.MessageBoxes().size(), boxes) << c.name;

        // As the step file of a step change: the warning, then the built-in menu, saved.
        WriteBytes(start_ / "step07.sr6", c.bytes);
        LoadStepMenu(7);
        ASSERT_EQ(sim_.MessageBoxes().size(), boxes + 1) << c.name;
        EXPECT_EQ(sim_.MessageBoxes()[boxes].text,
                  "カリキュラムファイル step07.sr6 が見つかりませんでした。\n"
                  "内部データを使用して続行します。")
            << c.name;
        StepMenuType expected = DefaultMenu();
        for (auto& e : expected) NormaliseEntry(e);
        EXPECT_EQ(StepMenu, expected) << c.name;
        EXPECT_EQ(SplitLines(ReadBytes(UserMenuFile)).size(), 12u) << c.name;
    }
    // One usable line is a menu: it replaces its position, the others keep what they held.
    StepMenu = dayMenu;
    // The blank first line still takes position 0, so the eye line lands at position 1 and entry 0
    // keeps kind 3.
    WriteBytes(UserMenuFile, "\r\n" + std::string(kEyeLine) + "\r\n");
    const size_t boxes = sim_.MessageBoxes().size();
    LoadStepMenu(0);
    EXPECT_EQ(StepMenu[0].kind, 3);
    EXPECT_EQ(StepMenu[1].kind, 2);
    EXPECT_EQ(StepMenu[2].kind, 3);
    EXPECT_EQ(sim_.MessageBoxes().size(), boxes);
}

TEST_F(StepMenuFileTest, MalformedFilesNeverBreakTheMenu) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) & 0xFF);
    std::string huge(10u << 20, '7');
    std::string brokenSjis = "1 0 -1 -1 -1 -1 -1 -1 -1 -1 -1 \x81 \x82\x20\xFF\xFC\r\n";
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"binary garbage", garbage},
        {"no line end", "5 0 10 0 -1 -1 -1 -1 10 3 0 05_Chase"},
        {"a 10 MB line", "19 10 120 -1 -1 -1 -1 -1 -1 -1 -1 n " + huge + "\n" + kEyeLine},
        {"a 10 MB number", huge},
        {"broken Shift-JIS", brokenSjis + brokenSjis},
        {"only line ends", "\n\r\n\r\r\n"},
    };
    StartUp();
    // Files that hold no usable entry give way to the day's menu.
    WriteBytes(start_ / "step01.sr6", Lines(FrameMenu()));
    for (const auto& c : cases) {
        StepMenu = DefaultMenu();
        WriteBytes(UserMenuFile, c.bytes);
        LoadStepMenu(0);
        // Whatever the file holds, the kind must index the catalogue and the name must be the
        // catalogue's. The 10 MB line names its entry n, for example, and that name must not
        // survive the load.
        for (const auto& e : StepMenu) {
            EXPECT_GE(e.kind, 0) << c.name;
            EXPECT_LT(e.kind, kKindCount) << c.name;
            EXPECT_EQ(e.name, KindCatalogue()[e.kind].name) << c.name;
        }
        EXPECT_TRUE(SaveStepMenu()) << c.name;
        EXPECT_EQ(SplitLines(ReadBytes(UserMenuFile)).size(), 12u) << c.name;
    }
    EXPECT_TRUE(sim_.MessageBoxes().empty());
}

}  // namespace
}  // namespace lumetra::testing
