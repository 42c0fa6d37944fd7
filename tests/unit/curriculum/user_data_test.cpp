/*
 * Checks how the learner's settings travel between TAV2010.dat and the global UserData.
 * LoadUserData copies an existing file to the backup and fills the record, taking a default for
 * what is missing or unusable; SaveUserData writes the record back as 24 KEY=value lines in a
 * fixed order. UserReload loads the settings and the step menu and calls the curriculum slots. The
 * tests compare UserData, CurrentStep, the bytes on disk and the message boxes.
 */
#include "curriculum/user_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "curriculum/step_menu_file.h"
#include "curriculum_fixture.h"
#include "platform/paths.h"

namespace lumetra::testing {
namespace {

class UserDataTest : public CurriculumTest {
  protected:
    // StartUp has already run when a test begins, so a test that writes a settings file must call
    // LoadUserData or UserReload for it to take effect.
    void SetUp() override {
        CurriculumTest::SetUp();
        StartUp();
        file_ = start_ / "user" / "TAV2010.dat";
        backup_ = start_ / "user" / "TAV2010.~dat";
    }
    fs::path file_, backup_;
};

// The 24 lines a save of the defaults writes, in file order (Shift-JIS font and text).
std::vector<std::string> DefaultLines(const std::string& textPath) {
    // Tests rely on the positions: index 2 is UD_EYE2, 19 is UD_CHR1 and 23 is UD_TEXT. The text
    // path is passed in because it depends on the start folder.
    return {"UD_STEP=1",
            "UD_EYE1=1",
            "UD_EYE2=1",
            "UD_EYE3=1",
            "UD_EYEL=0",
            "UD_SIYA=1",
            "UD_MEMO=1",
            "UD_KIMO=1",
            "UD_IMAG=1",
            "UD_CALC=0",
            "UD_CALS=0",
            "UD_BKDR=1",
            "UD_BKJS=37",
            "UD_BKGY=14",
            "UD_BKDN=7",
            "UD_FCOL=16777215",
            "UD_BCOL=0",
            "UD_TIMS=0",
            "UD_TTMS=0",
            "UD_CHR1=15",
            "UD_CHR2=27",
            "UD_CHR3=39",
            "UD_FONT=" + sjis::FromUtf8("ＭＳ 明朝"),
            "UD_TEXT=" + textPath};
}

TEST_F(UserDataTest, PerUserFilesShareTheBaseNameInTheUserFolder) {
    EXPECT_EQ(UserFileBase, "TAV2010");
    EXPECT_EQ(UserDataFile, start_ / "user" / "TAV2010.dat");
    EXPECT_EQ(UserMenuFile, start_ / "user" / "TAV2010.sr6");
    EXPECT_EQ(UserToolsFile, start_ / "user" / "TAV2010.mtd");
    EXPECT_EQ(UserRecordFile, start_ / "user" / "TAV2010.lcs");

    // A Windows-style stored folder: its backslashes are separators.
    SettingsStore.UserFolder = paths::ToStored(start_) + "\\other\\";
    // BuildUserPaths sets the base name itself, so this value is lost and the new paths still use
    // TAV2010.
    UserFileBase = "changed";
    BuildUserPaths();
    EXPECT_EQ(UserFileBase, "TAV2010");
    EXPECT_EQ(UserDataFile, start_ / "other" / "TAV2010.dat");
    EXPECT_EQ(UserRecordFile, start_ / "other" / "TAV2010.lcs");
}

TEST_F(UserDataTest, NoFileGivesEveryDefaultAndASaveWritesTheTwentyFourKeysInOrder) {
    UserData.UD_STEP = 9;  // a previous user's state must not survive the load
    LoadUserData();
    // A fresh record already holds the numeric defaults, so the font and the text path are the two
    // fields to set before the whole record is compared.
    UserDataRecord expected;
    expected.UD_FONT = sjis::FromUtf8("ＭＳ 明朝");
    expected.UD_TEXT = paths::ToStored(start_) + "\\contents\\" + sjis::FromUtf8("ごんぎつね.tav");
    EXPECT_EQ(UserData, expected);
    EXPECT_FALSE(fs::exists(backup_));
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_TRUE(sim_.MessageBoxes().empty());

    ASSERT_TRUE(SaveUserData());
    const std::string bytes = ReadBytes(file_);
    EXPECT_EQ(SplitLines(bytes), DefaultLines(expected.UD_TEXT));
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_FALSE(fs::exists(backup_));  // a save makes no backup
}

TEST_F(UserDataTest, ValuesAreFoundInAnyCaseAndBadOnesTakeTheirDefaults) {
    WriteBytes(start_ / "contents" / "mine.tav", "x");
    // The word seven, the empty UD_MEMO and 99999999999 give the defaults 1, 1 and 27; the last is
    // not clamped as ParseMenuLine would do. +20 and -4 are accepted as numbers. mine.tav has to
    // exist, or UD_TEXT would fall back to the default text.
    WriteBytes(file_,
               "ud_eye2=4\r\nUD_SIYA=seven\r\nUD_MEMO=\r\nUD_KIMO=12\r\nud_kimo=3\r\n"
               "UD_FCOL=255\r\nUD_BCOL=0x10\r\nUD_CHR1=+20\r\nUD_CHR2=99999999999\r\n"
               "UD_TTMS=-4\r\nud_font=\r\nUD_TEXT=contents\\mine.tav\r\nunknown=1\r\n");
    LoadUserData();
    EXPECT_EQ(UserData.UD_EYE2, 4);
    EXPECT_EQ(UserData.UD_SIYA, 1);
    EXPECT_EQ(UserData.UD_MEMO, 1);
    EXPECT_EQ(UserData.UD_KIMO, 12);  // the first line of a key wins
    EXPECT_EQ(UserData.UD_FCOL, 255);
    EXPECT_EQ(UserData.UD_BCOL, 0);
    EXPECT_EQ(UserData.UD_CHR1, 20);
    EXPECT_EQ(UserData.UD_CHR2, 27);
    EXPECT_EQ(UserData.UD_TTMS, -4);
    EXPECT_EQ(UserData.UD_FONT, DefaultFontName());
    EXPECT_EQ(UserData.UD_TEXT, "contents\\mine.tav");

    // Unknown keys are not written back; every value read is.
    ASSERT_TRUE(SaveUserData());
    const auto lines = SplitLines(ReadBytes(file_));
    ASSERT_EQ(lines.size(), 24u);
    // The key was read as ud_eye2 and is written back in capitals.
    EXPECT_EQ(lines[2], "UD_EYE2=4");
    EXPECT_EQ(lines[19], "UD_CHR1=20");
    EXPECT_EQ(lines[23], "UD_TEXT=contents\\mine.tav");
}

// Steps from 1 to 31 are kept. 0, 32 and -5 become 1, and so do text, an empty value and a missing
// line.
TEST_F(UserDataTest, StoredStepsOutsideTheCourseReadAsDayOne) {
    struct Case {
        const char* stored;  // nullptr: no UD_STEP line
        int32_t expected;
    } cases[] = {
        {nullptr, 1}, {"0", 1},  {"1", 1},      {"30", 30}, {"31", 31},
        {"32", 1},    {"-5", 1}, {"twelve", 1}, {"", 1},
    };
    for (const auto& c : cases) {
        WriteBytes(file_, c.stored ? std::string("UD_STEP=") + c.stored + "\r\n" : "UD_EYE1=2\r\n");
        LoadUserData();
        EXPECT_EQ(CurrentStep, c.expected) << (c.stored ? c.stored : "missing");
        // CurrentStep is another name for UserData.UD_STEP, not a copy, so a load or an assignment
        // to UserData changes both.
        EXPECT_EQ(&CurrentStep, &UserData.UD_STEP);
    }
}

TEST_F(UserDataTest, TheTrainingTextFallsBackToTheDefaultWhenItIsGone) {
    const std::string fallback = DefaultTextPath();
    WriteBytes(start_ / "contents" / "here.tav", "x");
    const std::string absolute = paths::ToStored(start_ / "contents" / "here.tav");
    const std::string japanese = sjis::FromUtf8("contents\\読書.tav");
    WriteBytes(start_ / "contents" / "読書.tav", "x");
    // A path that leads to an existing file is kept in the spelling of the settings file:
    // CONTENTS\HERE.TAV finds here.tav on disk but stays in capitals. A folder does not count as a
    // text, although contents exists.
    struct Case {
        const char* name;
        std::string line;
        std::string expected;
    } cases[] = {
        {"missing", "", fallback},
        {"empty", "UD_TEXT=\r\n", fallback},
        {"file gone", "UD_TEXT=C:\\old\\gone.tav\r\n", fallback},
        {"a folder", "UD_TEXT=contents\r\n", fallback},
        {"full path", "UD_TEXT=" + absolute + "\r\n", absolute},
        {"relative with Japanese name", "UD_TEXT=" + japanese + "\r\n", japanese},
        {"other letter case", "UD_TEXT=CONTENTS\\HERE.TAV\r\n", "CONTENTS\\HERE.TAV"},
    };
    for (const auto& c : cases) {
        WriteBytes(file_, c.line);
        LoadUserData();
        EXPECT_EQ(UserData.UD_TEXT, c.expected) << c.name;
    }
}

TEST_F(UserDataTest, EveryLoadBacksUpTheFileAsItWasBefore) {
    WriteBytes(file_, "UD_STEP=4\r\nstray=1\r\n");
    LoadUserData();
    // The copy is byte for byte, so it holds the stray line that a save would drop. The save below
    // leaves the backup alone, and the next load replaces it.
    EXPECT_EQ(ReadBytes(backup_), "UD_STEP=4\r\nstray=1\r\n");
    CurrentStep = 5;
    ASSERT_TRUE(SaveUserData());
    EXPECT_EQ(ReadBytes(backup_), "UD_STEP=4\r\nstray=1\r\n");
    const std::string saved = ReadBytes(file_);
    LoadUserData();  // a reload: the backup now holds the state saved before it
    EXPECT_EQ(ReadBytes(backup_), saved);
    EXPECT_EQ(CurrentStep, 5);
}

TEST_F(UserDataTest, ASaveAndLoadKeepsEveryValue) {
    LoadUserData();
    UserDataRecord d = UserData;
    // The 22 numbers first get the distinct values 2 to 23, so two keys swapped between save and
    // load would show. UD_STEP gets 2, inside the range 1 to 31, or the load would put it back to
    // 1. UD_TEXT keeps the default path, which a load gives whether or not that file exists.
    int32_t v = 2;
    for (int32_t* p : {&d.UD_STEP, &d.UD_EYE1, &d.UD_EYE2, &d.UD_EYE3, &d.UD_EYEL, &d.UD_SIYA,
                       &d.UD_MEMO, &d.UD_KIMO, &d.UD_IMAG, &d.UD_CALC, &d.UD_CALS, &d.UD_BKDR,
                       &d.UD_BKJS, &d.UD_BKGY, &d.UD_BKDN, &d.UD_FCOL, &d.UD_BCOL, &d.UD_TIMS,
                       &d.UD_TTMS, &d.UD_CHR1, &d.UD_CHR2, &d.UD_CHR3})
        *p = v++;
    d.UD_BCOL = 0x123456;
    d.UD_FONT = sjis::FromUtf8("ＭＳ ゴシック");
    UserData = d;
    ASSERT_TRUE(SaveUserData());
    UserData = UserDataRecord{};
    LoadUserData();
    EXPECT_EQ(UserData, d);
}

TEST_F(UserDataTest, AFailedSaveShowsTheErrorBox) {
    fs::create_directory(file_);  // a folder where the file should be: read as no file
    LoadUserData();
    EXPECT_EQ(CurrentStep, 1);
    EXPECT_FALSE(fs::exists(backup_));
    // Unlike a failed SaveStepMenu, this failure is shown to the user as well as returned.
    EXPECT_FALSE(SaveUserData());
    ASSERT_EQ(sim_.MessageBoxes().size(), 1u);
    EXPECT_EQ(sim_.MessageBoxes()[0].caption, "エラー");
    EXPECT_EQ(sim_.MessageBoxes()[0].icon, MsgIcon::Error);
    EXPECT_NE(sim_.MessageBoxes()[0].text.find("TAV2010.dat"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(file_));
}

TEST_F(UserDataTest, MalformedFilesGiveDefaultsForWhatTheyDoNotHold) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) & 0xFF);
    const std::string huge(10u << 20, '9');
    // Each row gives the step and UD_SIYA its bytes must lead to; 1 is the default of both. The
    // NUL makes UD_STEP=3 unusable but not the line after it, and a CR or LF alone ends a line as
    // CRLF does. The length 22 keeps the NUL in the string, which then ends with the last CR.
    struct Case {
        const char* name;
        std::string bytes;
        int32_t step, siya;
    } cases[] = {
        {"binary garbage", garbage, 1, 1},
        {"no line end", "UD_SIYA=6", 1, 6},
        {"a 10 MB value", "UD_STEP=" + huge + "\r\nUD_SIYA=3", 1, 3},
        {"a 10 MB key", huge + "=4\nUD_STEP=2", 2, 1},
        {"broken Shift-JIS", "UD_FONT=\x82\r\nUD_STEP=\x81\x35\r\nUD_SIYA=5\xFF\r\n", 1, 1},
        {"NUL bytes", std::string("UD_STEP=3\0\r\nUD_SIYA=4\r\n", 22), 1, 4},
        {"lone CR ends", "UD_STEP=6\rUD_SIYA=2\r", 6, 2},
    };
    for (const auto& c : cases) {
        WriteBytes(file_, c.bytes);
        LoadUserData();
        EXPECT_EQ(CurrentStep, c.step) << c.name;
        EXPECT_EQ(UserData.UD_SIYA, c.siya) << c.name;
        EXPECT_FALSE(UserData.UD_FONT.empty()) << c.name;
        ASSERT_TRUE(SaveUserData()) << c.name;
        EXPECT_EQ(SplitLines(ReadBytes(file_)).size(), 24u) << c.name;
    }
}

TEST_F(UserDataTest, AnUnreadableFileGivesTheDefaults) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    WriteBytes(file_, "UD_STEP=9\r\n");
    fs::permissions(file_, fs::perms::none);
    LoadUserData();
    EXPECT_EQ(CurrentStep, 1);
    EXPECT_TRUE(sim_.MessageBoxes().empty());
}

TEST_F(UserDataTest, ReloadRebuildsTheLearnersStateInOrder) {
    // The recorded calls carry the state seen at that moment. Step 3 in the first shows that the
    // settings were loaded before the direction was set, and kind 7 shows that the menu was loaded
    // before its list was drawn. Another order would change these strings.
    std::vector<std::string> calls;
    CurriculumSlots.SetTextDirection = [&](int32_t d) {
        calls.push_back("direction " + std::to_string(d) + " step " + std::to_string(CurrentStep));
    };
    CurriculumSlots.ResetReportCounter = [&] { calls.push_back("report"); };
    CurriculumSlots.ResetBookCheckFigures = [&] { calls.push_back("book check"); };
    CurriculumSlots.DrawStepNumber = [&] { calls.push_back("step number"); };
    CurriculumSlots.DrawMenuList = [&] {
        calls.push_back("menu list kind " + std::to_string(StepMenu[0].kind));
    };
    CurriculumSlots.DrawDisplayPanel = [&] { calls.push_back("display"); };

    WriteBytes(file_, "UD_STEP=3\r\nUD_BKDR=0\r\n");
    // The user's own menu is read, not the step file of day 3.
    WriteBytes(start_ / "step03.sr6", "3 0 -1 -1 -1 -1 -1 -1 0 3 1 03_Frame x\r\n");
    WriteBytes(UserMenuFile, "7 0 6 0 1 -1 -1 -1 10 2 1 07_Block x\r\n");
    MenuPosition = 7;
    UserReload();

    EXPECT_EQ(calls, (std::vector<std::string>{"direction 0 step 3", "report", "book check",
                                               "step number", "menu list kind 7", "display"}));
    EXPECT_EQ(MenuPosition, 0);
    EXPECT_EQ(StepMenu[0].kind, 7);
    EXPECT_EQ(CurrentStep, 3);
    EXPECT_TRUE(fs::exists(backup_));

    // Without the user's menu the step file of the stored step is read.
    fs::remove(UserMenuFile);
    // CurrentStep is 3 from the settings file, so the menu now comes from step03.sr6, whose first
    // entry is of kind 3.
    UserReload();
    EXPECT_EQ(StepMenu[0].kind, 3);
    EXPECT_TRUE(sim_.MessageBoxes().empty());
}

}  // namespace
}  // namespace lumetra::testing
