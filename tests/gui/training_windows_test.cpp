// The training and tools windows made on first use: what only asks or hides makes nothing, what
// uses a window makes it connected and prepared, making the training window leaves the tools
// window's values alone, and the end destroys the tools window before the training window.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/startup.h"
#include "app/training_windows.h"
#include "curriculum/catalogue.h"
#include "engine/control_panel.h"
#include "engine/controller.h"
#include "engine/launcher_slots.h"
#include "engine/main_window.h"
#include "launcher/top_panel.h"
#include "tests/gui/launcher_fixture.h"
#include "tools/tools_window.h"

namespace lumetra {
namespace {

// Ordinary kinds on rows 0..5 of section A, scripted ones on 6..8 (section B).
constexpr int kMenu[12] = {1, 2, 3, 4, 5, 6, 10, 11, 12, 7, 8, 9};
constexpr int kScriptedRow = 6;

class TrainingWindowsTest : public testing_support::StartFolderTest {
  protected:
    void SetUp() override {
        StartFolderTest::SetUp();
        WriteImages();
        MakeUserFolder();
        testing_support::WriteFile(folder_ / "images" / "ControlPanel.btn",
                                   "close 194 12 24 24 CP_Close\r\nprev 14 446 97 34 CP_Prev\r\n"
                                   "stop 14 400 200 36 CP_Stop\r\nstart 14 346 200 48 CP_Start\r\n"
                                   "next 117 446 97 34 CP_Next\r\n");
        launcher_ = std::make_unique<TTopPanel>();
        windows_ = std::make_unique<TrainingWindows>(*launcher_);
        for (int i = 0; i < 12; ++i) StepMenu[i] = CatalogueRow(kMenu[i]);
        MenuPosition = 0;
        launcher_->DrawMenuList();
        launcher_->show();
    }
    void TearDown() override {
        windows_.reset();
        launcher_.reset();
        LauncherSlots = {};
        StartFolderTest::TearDown();
    }

    // A click on a row of the launcher's list, as the learner selects an entry.
    void Select(int position) {
        const int section = position < kSectionBFirst ? 0 : position < kSectionCFirst ? 1 : 2;
        const int first = section == 0 ? 0 : section == 1 ? kSectionBFirst : kSectionCFirst;
        launcher_->imgTrNamesMouseDown(section, MouseButton::Left, ShiftState{}, 5,
                                       (position - first) * 14 + 4);
    }

    std::unique_ptr<TTopPanel> launcher_;
    std::unique_ptr<TrainingWindows> windows_;
};

TEST_F(TrainingWindowsTest, AskingHidingAndStoringMakeNoWindow) {
    TopPanelPeers& p = launcher_->Peers();
    EXPECT_FALSE(p.TrainingWindowVisible());
    EXPECT_FALSE(p.ToolsWindowVisible());
    Select(2);  // visibility asked, tools refreshed for an ordinary kind, information panel
    EXPECT_EQ(MenuPosition, 2);
    QTest::keyClick(launcher_.get(), Qt::Key_Escape);  // hides both windows
    p.StoreToolSettings();
    p.LayoutMainWindow();
    p.PrepareEntry();
    p.FinishTraining();
    LauncherSlots.HideToolsWindow();
    LauncherSlots.StoreToolSettings();
    EXPECT_EQ(windows_->MadeTraining(), nullptr);
    EXPECT_EQ(windows_->MadeTools(), nullptr);
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_EQ(ToolsWindow(), nullptr);
}

TEST_F(TrainingWindowsTest, TheStartButtonMakesTheTrainingWindowLaidOutAndPrepared) {
    Select(3);
    launcher_->ButtonClick(1);  // an ordinary kind: the training window comes to the front
    TMainWindow* w = windows_->MadeTraining();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(MainWindow(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry(), w->screen()->geometry());
    EXPECT_GT(ScreenWidth, 0);
    EXPECT_EQ(PreparedPosition, 3);
    ASSERT_NE(w->controlPanel, nullptr);
    EXPECT_TRUE(w->controlPanel->Hooks().ScatWordCount);
    EXPECT_EQ(windows_->MadeTools(), nullptr);

    // Made once: hiding and showing again keeps the window; a later selection prepares it.
    QTest::keyClick(launcher_.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    launcher_->ButtonClick(1);
    EXPECT_EQ(windows_->MadeTraining(), w);
    Select(4);
    EXPECT_EQ(PreparedPosition, 4);
}

TEST_F(TrainingWindowsTest, AScriptedEntryMakesTheToolsWindowWhoseTypedValuesOutliveTheTraining) {
    Select(kScriptedRow);
    TToolsWindow* t = windows_->MadeTools();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(ToolsWindow(), t);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(windows_->MadeTraining(), nullptr);
    // Attached to the launcher: its tool fields show the tools window's values.
    auto* tempo = launcher_->findChild<QLineEdit*>("edtTempo");
    ASSERT_NE(tempo, nullptr);
    EXPECT_EQ(tempo->text(), t->CTempo->text());

    // A key in the tools window goes on to the training window, made for it; making it must not
    // load the entry's tools again over what the learner typed.
    t->CTempo->setText("123");
    t->FormKeyDown(Qt::Key_Right, Qt::NoModifier);
    ASSERT_NE(windows_->MadeTraining(), nullptr);
    EXPECT_EQ(PreparedPosition, kScriptedRow);
    EXPECT_FALSE(windows_->MadeTraining()->isVisible());
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->CTempo->text(), "123");
    // Once made, the training window's preparation of a scripted entry loads its tools as ever.
    PrepareEntry();
    EXPECT_TRUE(t->isVisible());
    EXPECT_NE(t->CTempo->text(), "123");
}

TEST_F(TrainingWindowsTest, CloseDestroysToolsThenTrainingAndMakesNothingAfterwards) {
    Select(kScriptedRow);
    launcher_->Peers().ShowTrainingWindow();
    ASSERT_NE(windows_->MadeTools(), nullptr);
    ASSERT_NE(windows_->MadeTraining(), nullptr);
    std::vector<std::string> destroyed;
    QObject::connect(windows_->MadeTools(), &QObject::destroyed,
                     [&] { destroyed.push_back("tools"); });
    QObject::connect(windows_->MadeTraining(), &QObject::destroyed,
                     [&] { destroyed.push_back("training"); });
    windows_->Close();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"tools", "training"}));
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_EQ(ToolsWindow(), nullptr);

    // The launcher goes on alone: its clicks and keys reach no window and make none.
    Select(kScriptedRow + 1);
    launcher_->ButtonClick(1);
    QTest::keyClick(launcher_.get(), Qt::Key_Return);
    EXPECT_FALSE(LauncherSlots.PrepareTools);
    EXPECT_EQ(windows_->Training(), nullptr);
    EXPECT_EQ(windows_->Tools(), nullptr);
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_EQ(ToolsWindow(), nullptr);
}

// The training window is made later, but a control panel without its layout file still ends the
// start with the fatal box, before the launcher is shown.
TEST_F(TrainingWindowsTest, AMissingControlPanelLayoutEndsTheStart) {
    windows_.reset();
    launcher_.reset();
    std::filesystem::remove(folder_ / "images" / "ControlPanel.btn");
    // A process of its own, started afresh: the fatal end runs the exit handlers, which would
    // hang on the threads of a forked copy.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    static std::filesystem::path childFolder;
    childFolder = folder_;
    EXPECT_EXIT(
        {
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(childFolder, ec);
            });
            // A start that went on would end at its first pass of the loop, with code 0.
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            RunTrainer(*qApp, folder_);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace lumetra
