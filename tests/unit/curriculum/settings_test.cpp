#include "app/settings/settings.h"

#include <gtest/gtest.h>

#include "curriculum/step_menu_file.h"
#include "curriculum_fixture.h"
#include "platform/paths.h"

namespace lumetra::testing {
namespace {

using SettingsTest = CurriculumTest;

// The file of a save with every default and the user folder "U\", in table order.
std::vector<std::string> DefaultFileLines(const std::string& userFolder) {
    return {"tenidou_wait0=360", "tenidou_wait1=320", "tenidou_wait2=280",
            "tenidou_wait3=260", "tenidou_wait4=230", "tenidou_wait5=210",
            "tenidou_wait6=180", "tenidou_wait7=160", "tenidou_wait8=140",
            "tenidou_wait9=120", "line_wait0=100",    "line_wait1=85",
            "line_wait2=70",     "line_wait3=57",     "line_wait4=45",
            "line_wait5=35",     "line_wait6=25",     "line_wait7=17",
            "line_wait8=10",     "line_wait9=5",      "block_wait0=600",
            "block_wait1=500",   "block_wait2=400",   "block_wait3=350",
            "block_wait4=300",   "block_wait5=250",   "block_wait6=200",
            "block_wait7=150",   "block_wait8=100",   "block_wait9=50",
            "_ChaseText=1",      "_TestBUT=0",        "userfolder=" + userFolder,
            "TW_X=-1",           "TW_Y=-1",           "Navi_X=-1",
            "Navi_Y=-1",         "BookW_posX=-1",     "BookW_posY=-1"};
}

TEST_F(SettingsTest, NoFileGivesEveryDefaultAndNoBackup) {
    LoadSettings();
    EXPECT_EQ(ContentsFolder, start_ / "contents");
    EXPECT_EQ(SettingsStore.WaitTable[0][0], 360);
    EXPECT_EQ(SettingsStore.WaitTable[1][9], 5);
    EXPECT_EQ(SettingsStore.WaitTable[2][0], 600);
    EXPECT_EQ(SettingsStore.TW_X, -1);
    // Kept relative to the start folder, so a moved or copied run folder keeps its own.
    EXPECT_EQ(SettingsStore.UserFolder, ".\\user\\");
    EXPECT_EQ(UserFolderPath(), start_ / "user/");
    EXPECT_FALSE(fs::exists(start_ / "tav2012.~ini"));
    EXPECT_FALSE(fs::exists(start_ / "tav2012.ini"));
    EXPECT_TRUE(sim_.MessageBoxes().empty());
}

TEST_F(SettingsTest, SaveWritesTheThirtyNineKeysInTableOrderAndDropsUnknownOnes) {
    WriteBytes(start_ / "tav2012.ini", "unknown_key=7\r\nTW_X=40\r\nuserfolder=U\r\n");
    LoadSettings();
    ASSERT_TRUE(SaveSettings());

    auto expected = DefaultFileLines("U\\");
    expected[33] = "TW_X=40";
    EXPECT_EQ(SplitLines(ReadBytes(start_ / "tav2012.ini")), expected);
    EXPECT_NE(ReadBytes(start_ / "tav2012.ini").find("\r\n"), std::string::npos);
    // The backup made at start still holds the unknown key; the save did not touch it.
    EXPECT_EQ(ReadBytes(start_ / "tav2012.~ini"), "unknown_key=7\r\nTW_X=40\r\nuserfolder=U\r\n");
}

TEST_F(SettingsTest, ValuesAreLookedUpByKeyInAnyCaseWithDefaultsForBadValues) {
    WriteBytes(start_ / "tav2012.ini",
               "tw_x=12\nLINE_WAIT9=fast\nline_wait0=\nblock_wait3=-7\n_chasetext=0\n"
               "navi_x=5000\nNavi_X=1\nbookw_posy=+3\ntenidou_wait1=99999999999\n");
    LoadSettings();
    EXPECT_EQ(SettingsStore.TW_X, 12);
    EXPECT_EQ(SettingsStore.WaitTable[1][9], 5);
    EXPECT_EQ(SettingsStore.WaitTable[1][0], 100);
    EXPECT_EQ(SettingsStore.WaitTable[2][3], -7);
    EXPECT_EQ(SettingsStore.ChaseText, 0);
    EXPECT_EQ(SettingsStore.Navi_X, 5000);  // the first line of a key wins
    EXPECT_EQ(SettingsStore.BookW_posY, 3);
    EXPECT_EQ(SettingsStore.WaitTable[0][1], 320);
}

TEST_F(SettingsTest, UserFolderAlwaysEndsInASeparator) {
    const std::string table = sjis::FromUtf8("表");  // 0x95 0x5C: the trail byte is a backslash
    const std::string longFolder = "/data/" + std::string(300, 'x') + "/";
    struct Case {
        const char* name;
        std::string stored;
        std::string expected;
    } cases[] = {
        {"empty", "", ".\\user\\"},
        {"no separator", "D:\\lumetra\\mine", "D:\\lumetra\\mine\\"},
        {"backslash", "D:\\mine\\", "D:\\mine\\"},
        {"slash", "/home/u/mine/", "/home/u/mine/"},
        {"double-byte end", "D:\\" + table, "D:\\" + table + "\\"},
        {"longer than 199 bytes", longFolder, longFolder},
    };
    for (const auto& c : cases) {
        WriteBytes(start_ / "tav2012.ini", "userfolder=" + c.stored + "\r\n");
        LoadSettings();
        EXPECT_EQ(SettingsStore.UserFolder, c.expected) << c.name;
        ASSERT_TRUE(SaveSettings()) << c.name;
        LoadSettings();
        EXPECT_EQ(SettingsStore.UserFolder, c.expected) << c.name << " after a save";
    }
}

TEST_F(SettingsTest, WindowPlacesSurviveASave) {
    LoadSettings();
    SettingsStore.TW_X = 1920;
    SettingsStore.Navi_Y = 0;
    SettingsStore.BookW_posX = -5;
    SettingsStore.WaitTable[2][9] = 33;
    ASSERT_TRUE(SaveSettings());
    SettingsStore = Settings{};
    LoadSettings();
    EXPECT_EQ(SettingsStore.TW_X, 1920);
    EXPECT_EQ(SettingsStore.Navi_Y, 0);
    EXPECT_EQ(SettingsStore.BookW_posX, -5);
    EXPECT_EQ(SettingsStore.WaitTable[2][9], 33);
}

TEST_F(SettingsTest, AFailedSaveShowsTheErrorBoxAndKeepsTheOldFile) {
    // A folder where the settings file should be: read as no file, and not writable.
    fs::create_directory(start_ / "tav2012.ini");
    LoadSettings();
    EXPECT_EQ(SettingsStore.TW_Y, -1);
    EXPECT_FALSE(fs::exists(start_ / "tav2012.~ini"));
    EXPECT_FALSE(SaveSettings());
    ASSERT_EQ(sim_.MessageBoxes().size(), 1u);
    const auto& box = sim_.MessageBoxes()[0];
    EXPECT_EQ(box.caption, "エラー");
    EXPECT_EQ(box.icon, MsgIcon::Error);
    EXPECT_NE(box.text.find("tav2012.ini"), std::string::npos) << box.text;
    EXPECT_TRUE(fs::is_directory(start_ / "tav2012.ini"));
}

TEST_F(SettingsTest, MalformedFilesGiveDefaultsForWhatTheyDoNotHold) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) & 0xFF);
    const std::string huge(10u << 20, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        int32_t twX;
        std::string userFolder;  // "" for the default folder
    } cases[] = {
        {"binary garbage", garbage, -1, ""},
        {"no line end", "TW_X=8", 8, ""},
        {"a 10 MB value", "userfolder=" + huge + "\r\nTW_X=3", 3, huge + "\\"},
        {"a 10 MB key", huge + "=1\nTW_X=4\n", 4, ""},
        {"broken Shift-JIS", "TW_X=\x82\r\nuserfolder=D:\\\x81\r\n", -1, "D:\\\x81\\"},
        {"only separators", "=\r\n==\r\n\r\r\n", -1, ""},
    };
    for (const auto& c : cases) {
        WriteBytes(start_ / "tav2012.ini", c.bytes);
        LoadSettings();
        EXPECT_EQ(SettingsStore.TW_X, c.twX) << c.name;
        EXPECT_EQ(SettingsStore.WaitTable[1][9], 5) << c.name;
        EXPECT_EQ(SettingsStore.UserFolder,
                  c.userFolder.empty() ? DefaultUserFolder() : c.userFolder)
            << c.name;
        ASSERT_TRUE(SaveSettings()) << c.name;
        EXPECT_EQ(SplitLines(ReadBytes(start_ / "tav2012.ini")).size(), 39u) << c.name;
        EXPECT_EQ(SplitLines(ReadBytes(start_ / "tav2012.~ini")), SplitLines(c.bytes)) << c.name;
    }
    EXPECT_TRUE(sim_.MessageBoxes().empty());
}

// A start folder with a Japanese name: every file the learner's state is saved to holds
// Shift-JIS bytes with CRLF ends, never the UTF-8 of the file system, and reads back.
TEST_F(SettingsTest, FilesUnderAJapaneseFolderAreShiftJisWithCrlf) {
    const fs::path folder = start_ / "練習";
    fs::create_directories(folder / "user");
    StartFolder = folder;
    StartUp();
    LoadUserData();
    const std::string stored = sjis::FromUtf8("練習");
    ASSERT_TRUE(SaveSettings());
    ASSERT_TRUE(SaveUserData());
    StepMenu = DefaultMenu();
    ASSERT_TRUE(SaveStepMenu());

    const struct {
        fs::path file;
        size_t lines;
    } files[] = {{folder / "tav2012.ini", 39}, {UserDataFile, 24}, {UserMenuFile, 12}};
    for (const auto& f : files) {
        const std::string bytes = ReadBytes(f.file);
        EXPECT_EQ(SplitLines(bytes).size(), f.lines) << f.file;
        size_t lf = 0;
        for (size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n') {
                ++lf;
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << f.file << " byte " << i;
            }
        EXPECT_EQ(lf, f.lines) << f.file;
        EXPECT_EQ(bytes.find("練習"), std::string::npos) << f.file;
        bool lossless = false;
        sjis::FromUtf8(sjis::ToUtf8(bytes), &lossless);
        EXPECT_TRUE(lossless) << f.file;
    }
    EXPECT_NE(ReadBytes(folder / "tav2012.ini").find("userfolder=.\\user\\\r\n"),
              std::string::npos);
    EXPECT_NE(ReadBytes(UserDataFile).find(stored), std::string::npos);  // "UD_TEXT"
    EXPECT_NE(ReadBytes(UserMenuFile).find(stored), std::string::npos);  // the recording's path

    SettingsStore = Settings{};
    UserData = UserDataRecord{};
    StartUp();
    LoadUserData();
    EXPECT_EQ(UserFolderPath(), folder / "user/");
    EXPECT_EQ(UserDataFile, folder / "user" / "TAV2010.dat");
    EXPECT_EQ(UserData.UD_TEXT, DefaultTextPath());
    EXPECT_EQ(UserData.UD_FONT, DefaultFontName());
}

// A run folder moved or copied elsewhere must go on with its own user folder: one in the start
// folder is kept relative to it, whatever form an earlier save wrote it in.
TEST_F(SettingsTest, UserFoldersInTheStartFolderAreKeptRelativeToIt) {
    const std::string start = *paths::ToStoredExactly(start_);
    struct Case {
        const char* name;
        std::string stored;
        std::string kept;
        fs::path folder;
    } cases[] = {
        {"absolute, inside", start + "/mine/", ".\\mine\\", start_ / "mine/"},
        {"this run folder's default, as the earlier build wrote it", start + "\\user\\",
         ".\\user\\", start_ / "user/"},
        {"another run folder's default, as the earlier build wrote it", "/elsewhere/run\\user\\",
         ".\\user\\", start_ / "user/"},
        {"another run folder itself, as the earlier build wrote it", "/elsewhere/run\\", ".\\",
         start_ / ""},
        {"relative", "mine\\", "mine\\", start_ / "mine/"},
        {"absolute, outside", "/home/u/mine/", "/home/u/mine/", "/home/u/mine/"},
        {"Windows drive", "C:\\Lumetra\\user\\", "C:\\Lumetra\\user\\", "C:/Lumetra/user/"},
    };
    for (const auto& c : cases) {
        WriteBytes(start_ / "tav2012.ini", "userfolder=" + c.stored + "\r\n");
        LoadSettings();
        EXPECT_EQ(SettingsStore.UserFolder, c.kept) << c.name;
        EXPECT_EQ(UserFolderPath(), c.folder) << c.name;
        ASSERT_TRUE(SaveSettings()) << c.name;
        EXPECT_NE(ReadBytes(start_ / "tav2012.ini").find("userfolder=" + c.kept + "\r\n"),
                  std::string::npos)
            << c.name;
    }
}

// A start folder whose name Shift-JIS cannot hold (a character outside CP932, or one that would
// read back as another): everything is still saved where it belongs, and what the files store
// names it relative to the start folder instead of with "?" in its place.
TEST_F(SettingsTest, AStartFolderShiftJisCannotNameStillSaves) {
    const fs::path folder = start_ / "café 한국〜run";
    fs::create_directories(folder / "user");
    fs::create_directories(folder / "contents");
    WriteBytes(folder / "contents" / "ごんぎつね.tav", "x");
    StartFolder = folder;
    StartUp();
    LoadUserData();
    ASSERT_TRUE(SaveSettings());
    ASSERT_TRUE(SaveUserData());
    StepMenu = DefaultMenu();
    ASSERT_TRUE(SaveStepMenu());
    EXPECT_TRUE(sim_.MessageBoxes().empty()) << BoxTexts(sim_)[0];

    EXPECT_EQ(UserDataFile, folder / "user" / "TAV2010.dat");
    EXPECT_EQ(UserData.UD_TEXT, ".\\contents\\" + sjis::FromUtf8("ごんぎつね.tav"));
    EXPECT_NE(ReadBytes(folder / "tav2012.ini").find("userfolder=.\\user\\\r\n"),
              std::string::npos);
    for (const fs::path& f : {folder / "tav2012.ini", UserDataFile, UserMenuFile})
        EXPECT_EQ(ReadBytes(f).find('?'), std::string::npos) << f;

    // Read back, the stored text still names the file.
    UserData = UserDataRecord{};
    StartUp();
    LoadUserData();
    EXPECT_EQ(UserData.UD_TEXT, ".\\contents\\" + sjis::FromUtf8("ごんぎつね.tav"));
    EXPECT_TRUE(paths::FileExists(paths::Join(StartFolder, UserData.UD_TEXT)));
}

TEST_F(SettingsTest, StartFolderDefaultsToTheRunFolder) {
    StartFolder.clear();
    LoadSettings();
    EXPECT_EQ(StartFolder, paths::RunFolder());
    EXPECT_EQ(ContentsFolder, paths::RunFolder() / "contents");
}

// An installed trainer's start folder is never written: the settings, the backup and the
// learner's files go to the learner's own folder, with the user folder kept relative to it;
// the shipped contents are still named in the start folder.
TEST_F(SettingsTest, AnInstalledStartFolderKeepsWhatItWritesInTheLearnersFolder) {
    const fs::path learner = start_ / "home" / "lumetra";
    fs::create_directories(learner / "user");
    paths::SetWritableFolder(start_, learner);
    const std::string shipped = "TW_X=5\r\n";
    WriteBytes(start_ / "tav2012.ini", shipped);
    WriteBytes(start_ / "contents" / "ごんぎつね.tav", "x");

    StartUp();
    EXPECT_EQ(SettingsStore.TW_X, -1);  // the learner's folder has no settings yet
    EXPECT_EQ(SettingsStore.UserFolder, ".\\user\\");
    EXPECT_EQ(UserFolderPath(), learner / "user/");
    LoadUserData();
    EXPECT_TRUE(paths::FileExists(paths::Join(StartFolder, UserData.UD_TEXT)));
    SettingsStore.TW_X = 7;
    ASSERT_TRUE(SaveSettings());
    ASSERT_TRUE(SaveUserData());
    StepMenu = DefaultMenu();
    ASSERT_TRUE(SaveStepMenu());

    EXPECT_EQ(SplitLines(ReadBytes(learner / "tav2012.ini")).size(), 39u);
    EXPECT_NE(ReadBytes(learner / "tav2012.ini").find("userfolder=.\\user\\\r\n"),
              std::string::npos);
    EXPECT_EQ(UserDataFile, learner / "user" / "TAV2010.dat");
    EXPECT_TRUE(fs::exists(UserDataFile));
    EXPECT_TRUE(fs::exists(UserMenuFile));
    EXPECT_EQ(ReadBytes(start_ / "tav2012.ini"), shipped);
    EXPECT_FALSE(fs::exists(start_ / "tav2012.~ini"));
    EXPECT_TRUE(fs::is_empty(start_ / "user"));

    // The next start reads the learner's settings back, an absolute user folder in the learner's
    // folder kept relative to it.
    WriteBytes(learner / "tav2012.ini",
               "TW_X=9\r\nuserfolder=" + *paths::ToStoredExactly(learner) + "/mine/\r\n");
    StartUp();
    EXPECT_EQ(SettingsStore.TW_X, 9);
    EXPECT_EQ(SettingsStore.UserFolder, ".\\mine\\");
    EXPECT_EQ(UserFolderPath(), learner / "mine/");
    EXPECT_TRUE(fs::exists(learner / "tav2012.~ini"));

    // A script the learner changes is saved to their own copy, which then wins over the shipped.
    WriteBytes(start_ / "Step01-smt.mt6", "shipped");
    EXPECT_EQ(LearnersCopyOrShipped("Step01-smt.mt6"), start_ / "Step01-smt.mt6");
    EXPECT_EQ(LearnersCopy("Step01-smt.mt6"), learner / "Step01-smt.mt6");
    WriteBytes(learner / "Step01-smt.mt6", "changed");
    EXPECT_EQ(LearnersCopyOrShipped("step01-SMT.mt6"), learner / "Step01-smt.mt6");
    paths::SetWritableFolder({}, {});
}

}  // namespace
}  // namespace lumetra::testing
