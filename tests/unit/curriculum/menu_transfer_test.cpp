/*
 * Checks the import and export of a training menu through simulated file dialogs. A test saves a
 * menu through the step menu functions, queues the path the dialog will answer with, runs the
 * transfer, then compares the files on disk with the global StepMenu. The answer has to be queued
 * before the call, since a dialog without one counts as cancelled. Import copies the chosen file
 * over the user's menu and reloads it, while export writes the menu held in memory and leaves the
 * user's file alone.
 */
#include "curriculum/menu_transfer.h"

#include <gtest/gtest.h>

#include "curriculum/step_menu_file.h"
#include "curriculum_fixture.h"

namespace lumetra::testing {
namespace {

class MenuTransferTest : public CurriculumTest {
  protected:
    // The base SetUp comes first because it resets the hooks and clears UserMenuFile: a redraw
    // hook set earlier would be lost, and StartUp then builds the path that SaveStepMenu writes
    // to.
    void SetUp() override {
        CurriculumTest::SetUp();
        StartUp();
        CurriculumSlots.DrawMenuList = [this] { ++redraws_; };
    }
    int redraws_ = 0;
};

// A menu that differs from the default in every section.
StepMenuType SampleMenu() {
    // Positions 0, 6 and 10 fall in the three sections 0-5, 6-8 and 9-11. param() counts from 1,
    // so param(9) is params[8], the speed level.
    StepMenuType m = DefaultMenu();
    m[0] = KindCatalogue()[3];
    m[0].param(9) = 6;
    m[6] = KindCatalogue()[7];
    m[6].param(2) = 4;
    m[10] = KindCatalogue()[4];
    m[10].file = "Words.dat";
    return m;
}

TEST_F(MenuTransferTest, ImportReplacesTheUserMenuAndRedrawsTheList) {
    StepMenu = SampleMenu();
    ASSERT_TRUE(SaveStepMenu());
    const std::string chosen = ReadBytes(UserMenuFile);
    // The rename leaves no user menu behind, so the default saved next makes a new one and the
    // import has different bytes to replace.
    fs::rename(UserMenuFile, start_ / "mine.sr6");
    StepMenu = DefaultMenu();
    ASSERT_TRUE(SaveStepMenu());

    sim_.QueueFileAnswer(start_ / "mine.sr6");
    EXPECT_TRUE(ImportMenuFile());
    ASSERT_EQ(sim_.FileDialogs().size(), 1u);
    const auto& req = sim_.FileDialogs()[0];
    EXPECT_EQ(req.mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(req.title, "メニューファイルの呼び出し");
    EXPECT_EQ(req.filter, "メニューファイル|*.sr6");
    EXPECT_EQ(req.startFolder, start_);
    EXPECT_EQ(req.fileName, "");
    EXPECT_TRUE(req.mustExist);

    EXPECT_EQ(ReadBytes(UserMenuFile), chosen);
    EXPECT_EQ(StepMenu[0].kind, 3);
    EXPECT_EQ(StepMenu[10].file, "Words.dat");
    EXPECT_EQ(redraws_, 1);
}

TEST_F(MenuTransferTest, CancelledDialogsChangeNothing) {
    StepMenu = SampleMenu();
    ASSERT_TRUE(SaveStepMenu());
    const std::string before = ReadBytes(UserMenuFile);
    EXPECT_FALSE(ImportMenuFile());
    EXPECT_FALSE(ExportMenuFile());
    EXPECT_EQ(ReadBytes(UserMenuFile), before);
    EXPECT_EQ(StepMenu[0].kind, 3);
    EXPECT_EQ(redraws_, 0);
    EXPECT_EQ(sim_.FileDialogs().size(), 2u);
}

TEST_F(MenuTransferTest, ImportedBytesOfAnyKindGiveAValidMenu) {
    std::string garbage;
    // 131 is odd, so the low byte runs through all 256 values before repeating: 7, 138, 13 and so
    // on. The 2048 bytes hold each value eight times, line ends and zeros included.
    for (int i = 0; i < 2048; ++i) garbage += static_cast<char>((i * 131 + 7) & 0xFF);
    struct Case {
        const char* name;
        std::string bytes;
        int32_t firstKind;
    } cases[] = {
        // Bytes without a usable entry are no menu: the day's own menu is shown instead.
        {"binary garbage", garbage, 6},
        {"no line end", "7 1 6 0 1 -1 -1 -1 10 2 1 07_Block", 7},
        {"a 10 MB line", std::string(10u << 20, '3') + "\n", 2},
        {"broken Shift-JIS", "4 0 4 -1 -1 -1 -1 -1 0 3 1 \x82 \x81\xFF\r\n", 4},
        {"empty file", "", 6},
    };
    // Twelve lines of kind 6, so the cases that expect 6 show that the day's file was read.
    std::string dayMenu;
    for (int i = 0; i < 12; ++i) dayMenu += "6 0 10 0 -1 -1 -1 -1 10 3 0 06_LineCatch\r\n";
    WriteBytes(start_ / "step01.sr6", dayMenu);
    for (const auto& c : cases) {
        StepMenu = DefaultMenu();
        WriteBytes(start_ / "in.sr6", c.bytes);
        sim_.QueueFileAnswer(start_ / "in.sr6");
        ASSERT_TRUE(ImportMenuFile()) << c.name;
        // The copy keeps the chosen bytes as they are; only the menu in memory is made valid.
        EXPECT_EQ(ReadBytes(UserMenuFile), c.bytes) << c.name;
        EXPECT_EQ(StepMenu[0].kind, c.firstKind) << c.name;
        for (const auto& e : StepMenu) EXPECT_EQ(e.name, KindCatalogue()[e.kind].name) << c.name;
    }
    EXPECT_TRUE(sim_.MessageBoxes().empty());
}

TEST_F(MenuTransferTest, AChosenFileThatCannotBeReadKeepsTheUserMenu) {
    StepMenu = SampleMenu();
    ASSERT_TRUE(SaveStepMenu());
    const std::string before = ReadBytes(UserMenuFile);
    // One path exists but is a folder, the other does not exist at all.
    fs::create_directory(start_ / "folder.sr6");
    for (const fs::path& chosen : {start_ / "folder.sr6", start_ / "gone.sr6"}) {
        sim_.ClearRecords();
        StepMenu = DefaultMenu();
        sim_.QueueFileAnswer(chosen);
        // True although the read failed: the result tells that a file was chosen, and only a
        // cancelled dialog gives false.
        EXPECT_TRUE(ImportMenuFile());
        EXPECT_EQ(ReadBytes(UserMenuFile), before) << chosen;
        EXPECT_EQ(StepMenu[0].kind, 3) << chosen;  // read back from the user's menu
        ASSERT_EQ(sim_.MessageBoxes().size(), 1u) << chosen;
        EXPECT_EQ(sim_.MessageBoxes()[0].caption, "確認");
        EXPECT_NE(sim_.MessageBoxes()[0].text.find(chosen.filename().string()), std::string::npos);
    }
    EXPECT_EQ(redraws_, 2);
}

TEST_F(MenuTransferTest, ExportWritesTheChosenFileOnly) {
    CurrentStep = 7;
    StepMenu = SampleMenu();
    ASSERT_TRUE(SaveStepMenu());
    const std::string userBefore = ReadBytes(UserMenuFile);
    const fs::path userMenu = UserMenuFile;
    // Changed in memory only. The saved user menu still holds 4, so the 9 in the exported line
    // proves that export takes StepMenu and not the file.
    StepMenu[6].param(2) = 9;

    sim_.QueueFileAnswer(start_ / "week1.sr6");
    EXPECT_TRUE(ExportMenuFile());
    ASSERT_EQ(sim_.FileDialogs().size(), 1u);
    const auto& req = sim_.FileDialogs()[0];
    EXPECT_EQ(req.mode, FileDialogRequest::Mode::Save);
    EXPECT_EQ(req.title, "トレーニングメニューの保存");
    EXPECT_EQ(req.filter, "トレーニングメニューファイル (*.sr6)|*.sr6");
    EXPECT_EQ(req.startFolder, start_);
    // The suggested name is built from CurrentStep with two digits, 7 giving step07.
    EXPECT_EQ(req.fileName, "step07.sr6");
    EXPECT_TRUE(req.confirmOverwrite);

    EXPECT_EQ(UserMenuFile, userMenu);
    EXPECT_EQ(ReadBytes(UserMenuFile), userBefore);
    const auto lines = SplitLines(ReadBytes(start_ / "week1.sr6"));
    ASSERT_EQ(lines.size(), 12u);
    // The columns are the kind, the ten parameters, the name and the file. An empty file still
    // leaves its tab at the end.
    EXPECT_EQ(lines[6], "7\t0\t9\t0\t1\t-1\t-1\t-1\t10\t2\t1\t07_Block\t");
}

TEST_F(MenuTransferTest, ExportThenImportGivesTheSameMenuApartFromScripted) {
    StepMenu = SampleMenu();
    // Import gives entries in normalised form, so the reference copy must be in that form too for
    // whole entries to compare equal.
    NormaliseStepMenu();
    const StepMenuType exported = StepMenu;
    sim_.QueueFileAnswer(start_ / "round.sr6");
    ASSERT_TRUE(ExportMenuFile());

    for (auto& e : StepMenu) e.scripted = 1 - e.scripted;
    sim_.QueueFileAnswer(start_ / "round.sr6");
    ASSERT_TRUE(ImportMenuFile());
    for (int i = 0; i < kMenuSize; ++i) {
        TrainingEntry got = StepMenu[i];
        // The menu line has no column for this flag, so it is evened out before the comparison.
        got.scripted = exported[i].scripted;
        EXPECT_EQ(got, exported[i]) << i;
    }
}

// Ctrl wins over Shift when both are held, and with neither no dialog opens.
TEST_F(MenuTransferTest, TheModifierKeysChooseTheDialog) {
    struct Case {
        bool ctrl, shift;
        size_t dialogs;
        FileDialogRequest::Mode mode;
    } cases[] = {
        {true, false, 1, FileDialogRequest::Mode::Open},
        {true, true, 1, FileDialogRequest::Mode::Open},
        {false, true, 1, FileDialogRequest::Mode::Save},
        {false, false, 0, FileDialogRequest::Mode::Open},
    };
    for (const auto& c : cases) {
        sim_.ClearRecords();
        MenuTransferOnMouseDown(c.ctrl, c.shift);
        ASSERT_EQ(sim_.FileDialogs().size(), c.dialogs) << c.ctrl << c.shift;
        // The mode in the row without a dialog is a filler, as there is no record to compare it
        // with.
        if (c.dialogs) {
            EXPECT_EQ(sim_.FileDialogs()[0].mode, c.mode) << c.ctrl << c.shift;
        }
    }
}

}  // namespace
}  // namespace lumetra::testing
