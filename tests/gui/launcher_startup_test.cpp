// Start-up: user-folder repair, metronome log rotation, the missing layout file, exceptions in
// handlers, and the hidden tools and guidance windows.

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <memory>
#include <stdexcept>

#include "app/startup.h"
#include "curriculum/catalogue.h"
#include "engine/button_layout.h"
#include "engine/control_panel.h"
#include "engine/controller.h"
#include "engine/main_window.h"
#include "engine/speed_display.h"
#include "exercises/registry.h"
#include "guidance/lm_navi.h"
#include "launcher/top_panel.h"
#include "platform/picture_control.h"
#include "tests/gui/launcher_fixture.h"
#include "text/chase.h"
#include "tools/tools_window.h"

namespace lumetra {
namespace {

using testing_support::ReadLines;
using testing_support::WriteFile;
namespace fs = std::filesystem;

// Checks what a start leaves behind: settings written back to disk, the user folder chosen, the
// metronome log moved to its backup, and message boxes recorded by the simulated host. The folder
// tests put files under folder_, call LoadSettings where stored settings matter, and then build a
// TTopPanel before looking at the results. Those are read from the shared globals and, through
// StoredLine, from tav2012.ini itself. The last tests cover window sizes and places and the
// control panel's handling of single entries.
class StartupTest : public testing_support::StartFolderTest {
  protected:
    // Reads the file afresh on each call, so it sees what reached the disk and not what
    // SettingsStore holds. The first line that begins with the key and an equals sign wins: for
    // TW_X, the line TW_X=3 gives 3.
    std::string StoredLine(const char* key) {
        for (const auto& line : ReadLines(folder_ / "tav2012.ini")) {
            if (line.rfind(std::string(key) + "=", 0) == 0) {
                std::string v = line.substr(std::string(key).size() + 1);
                // ReadLines splits at the line feed in binary mode, so a line ended by CR LF still
                // carries its CR.
                if (!v.empty() && v.back() == '\r') v.pop_back();
                return v;
            }
        }
        // Tells an absent key from one that is present with nothing after the equals sign, which
        // gives an empty string.
        return "<missing>";
    }
};

TEST_F(StartupTest, FirstStartWithoutSettingsUserOrDataFolder) {
    WriteImages();
    LoadSettings();
    TTopPanel panel;
    EXPECT_TRUE(fs::is_directory(folder_ / "Data"));
    // The user folder falls back to the start folder itself, and the settings say so (relative
    // to it, so the run folder can be moved).
    EXPECT_EQ(SettingsStore.UserFolder, ".\\");
    EXPECT_EQ(StoredLine("userfolder"), ".\\");
    // No settings file existed before, so all 39 lines are new, and there is no earlier file to
    // keep as a backup.
    EXPECT_EQ(ReadLines(folder_ / "tav2012.ini").size(), 39u);
    EXPECT_FALSE(fs::exists(folder_ / "tav2012.~ini"));
    EXPECT_EQ(UserDataFile.parent_path(), folder_);
}

TEST_F(StartupTest, UserFolder999BecomesTheDefaultUserFolder) {
    WriteImages();
    fs::create_directories(folder_ / "user");
    for (const char* stored : {"999", "999\\"}) {
        // TW_X=3 is stored beside the folder to show that repairing the one setting keeps the
        // others when the file is written again.
        WriteFile(folder_ / "tav2012.ini", std::string("TW_X=3\r\nuserfolder=") + stored + "\r\n");
        LoadSettings();
        TTopPanel panel;
        EXPECT_EQ(SettingsStore.UserFolder, DefaultUserFolder()) << stored;
        EXPECT_EQ(StoredLine("userfolder"), DefaultUserFolder()) << stored;
        EXPECT_EQ(StoredLine("TW_X"), "3");
    }
}

TEST_F(StartupTest, AUserFolderThatCannotBeEnteredFallsBackToTheStartFolder) {
    WriteImages();
    // This folder is never created, and the start folder has no user folder of its own here, so
    // only the start folder is left to fall back to.
    WriteFile(folder_ / "tav2012.ini", "userfolder=" + (folder_ / "gone").string() + "\\\r\n");
    LoadSettings();
    TTopPanel panel;
    EXPECT_EQ(StoredLine("userfolder"), ".\\");
}

// A folder that is gone (the run folder was moved, or the settings come from Windows) while the
// start folder's own user folder holds the learner's files: those are the learner's.
TEST_F(StartupTest, AGoneUserFolderGivesWayToTheStartFoldersOwnUserFiles) {
    WriteImages();
    for (const std::string stored : {"/moved/away/mine/", "C:\\Lumetra\\user\\"}) {
        fs::create_directories(folder_ / "user");
        WriteFile(folder_ / "user" / "TAV2010.dat", "UD_STEP=7\r\n");
        WriteFile(folder_ / "tav2012.ini", "userfolder=" + stored + "\r\n");
        LoadSettings();
        TTopPanel panel;
        EXPECT_EQ(StoredLine("userfolder"), ".\\user\\") << stored;
        EXPECT_EQ(UserDataFile, folder_ / "user" / "TAV2010.dat") << stored;
        // The step comes from UD_STEP=7 in that file, so the user data was read from there and not
        // merely its path set.
        EXPECT_EQ(CurrentStep, 7) << stored;
    }
}

TEST_F(StartupTest, MetronomeLogIsRotatedKeepingOneOlderGeneration) {
    WriteImages();
    MakeUserFolder();
    WriteFile(folder_ / "Data" / "metro.dat", "newer");
    // Both generations exist, so the rotation has to replace an older backup and not just create
    // one.
    WriteFile(folder_ / "Data" / "metro.~dat", "older");
    { TTopPanel panel; }
    EXPECT_FALSE(fs::exists(folder_ / "Data" / "metro.dat"));
    EXPECT_EQ(ReadLines(folder_ / "Data" / "metro.~dat"), std::vector<std::string>{"newer"});
    // A start without a log keeps the backup.
    { TTopPanel panel; }
    EXPECT_EQ(ReadLines(folder_ / "Data" / "metro.~dat"), std::vector<std::string>{"newer"});
}

TEST_F(StartupTest, MissingLayoutFileShowsTheFatalBoxAndEndsWithCodeOne) {
    WriteImages(/*withLayout=*/false);
    MakeUserFolder();
    // RunTrainer hands back the exit code and does not end the process, so the recorded box can
    // still be examined.
    EXPECT_EQ(RunTrainer(*qApp, folder_), 1);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    const MessageBoxRecord& box = host_.MessageBoxes()[0];
    EXPECT_EQ(box.text, kLayoutFileMissingText);
    EXPECT_EQ(box.caption, "致命的エラー");
    EXPECT_EQ(box.icon, MsgIcon::Error);
}

TEST_F(StartupTest, AnExceptionEscapingAHandlerIsShownAndTheProgramGoesOn) {
    EXPECT_FALSE(
        GuardedDelivery([]() -> bool { throw std::runtime_error("ファイルが壊れています"); }));
    EXPECT_TRUE(GuardedDelivery([] { return true; }));
    // Only the throwing handler gives a box, and its text is a fixed one without the exception's
    // own message. The second call just passes on the handler's true.
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].text, "予期しないエラーが発生しました。");
    EXPECT_EQ(host_.MessageBoxes()[0].icon, MsgIcon::Error);
}

TEST_F(StartupTest, ToolsAndGuidanceWindowsAreHiddenFramelessWindowsOfTheirSize) {
    SettingsStore.Navi_X = 40;
    // -1 means no stored place on that axis: x stays 40 while y is centred on the screen.
    SettingsStore.Navi_Y = -1;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    TToolsWindow tools(QRect(100, 50, 1000, 700));
    TLMNavi navi;
    EXPECT_FALSE(tools.isVisible());
    EXPECT_FALSE(navi.isVisible());
    EXPECT_EQ(tools.size(), QSize(600, 517));
    EXPECT_EQ(navi.size(), QSize(750, 500));
    EXPECT_TRUE(tools.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(navi.windowFlags() & Qt::FramelessWindowHint);
    // Centred in the training rectangle: (1000 - 600) / 2 = 200 and (700 - 517) / 2 = 91, the half
    // dropped, each added to the rectangle's corner.
    EXPECT_EQ(tools.pos(), QPoint(100 + 200, 50 + 91));
    EXPECT_EQ(navi.pos(), QPoint(40, (screen.height() - 500) / 2));
}

TEST_F(StartupTest, TheControlPanelCountsScatterWordsAndLaysTheChaseOutAgain) {
    WriteFile(folder_ / "images" / "ControlPanel.btn",
              "close 194 12 24 24 CP_Close\r\nprev 14 446 97 34 CP_Prev\r\n"
              "stop 14 400 200 36 CP_Stop\r\nstart 14 346 200 48 CP_Start\r\n"
              "next 117 446 97 34 CP_Next\r\n");
    // Four words shown: the last line read closes the list.
    WriteFile(folder_ / "words.dat", "alpha\r\nbeta\r\ngamma\r\ndelta\r\nend\r\n");
    RegisterExercises();
    TMainWindow window;
    ConnectControlPanel(window);
    window.LayoutMainWindow();
    TControlPanel& panel = *window.controlPanel;

    // SetUp leaves MenuPosition at 0, so the entry to prepare goes into slot 0.
    StepMenu[0] = CatalogueRow(kKindScat);
    StepMenu[0].file = "words.dat";
    PrepareEntry();
    EXPECT_EQ(panel.Label1->text(), "4");

    StepMenu[0] = CatalogueRow(kKindChase);
    StepMenu[0].param(3) = 0;
    PrepareEntry();
    // Set after PrepareEntry to a value no size has, so the 2 expected below must come from the
    // click.
    Chase.chaseSize = -1;
    panel.BtnCSize->OnMouseDown(MouseButton::Left, ShiftState{}, 100, 5);  // the small size
    EXPECT_EQ(StepMenu[0].param(3), 2);
    EXPECT_EQ(Chase.chaseSize, 2);
    EXPECT_EQ(Chase.chasePerLine, CharactersPerLine(2));
}

TEST(WindowPlacement, StoredPlacesAndTheirFallbacks) {
    const QRect screen(0, 0, 1920, 1080), training(0, 0, 1688, 1080);
    EXPECT_EQ(TLMNavi::Placement(-1, -1, screen), QPoint(585, 290));
    // Kept although 3000 lies beyond the screen's width of 1920; the tools window below treats
    // such a place differently.
    EXPECT_EQ(TLMNavi::Placement(3000, 20, screen), QPoint(3000, 20));
    EXPECT_EQ(TToolsWindow::Placement(10, 20, screen, training), QPoint(10, 20));
    // Only x is missing, so only x is centred, and in the training area, not the screen: (1688 -
    // 600) / 2 = 544.
    EXPECT_EQ(TToolsWindow::Placement(-1, 20, screen, training), QPoint(544, 20));
    // Beyond the screen: both coordinates are dropped and the window is centred.
    EXPECT_EQ(TToolsWindow::Placement(1921, 20, screen, training), QPoint(544, 281));
    EXPECT_EQ(TToolsWindow::Placement(10, 1081, screen, training), QPoint(544, 281));
}

}  // namespace
}  // namespace lumetra
