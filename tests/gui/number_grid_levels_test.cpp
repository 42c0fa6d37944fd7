// The level rules shared by the level exercises: LevelUp, the level message dialog, the progress
// line and the result line.
#include "number_grid_fixture.h"

namespace lumetra::number_grid_tests {
namespace {

using LevelTest = GridFixture;

// LevelUp compares the entry's level, param(1), with the level stored for the user. Only when they
// are equal does it raise both and show a message; an entry below the stored level changes nothing
// and shows nothing.
TEST_F(LevelTest, LevelUpRaisesOnlyAtTheOwnLevelAndStopsAtTheTop) {
    struct Case {
        int32_t kind, subKind, index, stored, param1;
        const char* shown;  // nullptr: nothing shown
        int32_t storedAfter, param1After;
    };
    // The top is 10 for the number grid and 30 for the memory drill and flash recall. The step
    // from 9 to 10 shows the top-level text, and a further success at 10 shows the perfect text
    // and leaves both levels alone. The third drill goes from 10 to 11 as usual.
    const Case cases[] = {
        {kKindNumber, -1, kLevelNumberGrid, 3, 3, "Next:LEVEL 4!!", 4, 4},
        {kKindNumber, -1, kLevelNumberGrid, 9, 9, kMaxLevelText, 10, 10},
        {kKindNumber, -1, kLevelNumberGrid, 10, 10, kPerfectText, 10, 10},
        {kKindNumber, -1, kLevelNumberGrid, 4, 2, nullptr, 4, 2},
        {kKindBrain, 0, kLevelMemory, 4, 3, nullptr, 4, 3},
        {kKindBrain, 0, kLevelMemory, 29, 29, kMaxLevelText, 30, 30},
        {kKindBrain, 1, kLevelKimorimi, 10, 10, "Next:LEVEL 11!!", 11, 11},
        {kKindBrain, 2, kLevelFlashRecall, 30, 30, kPerfectText, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " stored " << c.stored);
        Entry() = CatalogueRow(c.kind);
        // A subKind of -1 keeps the catalogue row's own param(2).
        if (c.subKind >= 0) Entry().param(2) = c.subKind;
        Entry().param(1) = c.param1;
        *UserLevelAt(c.index) = c.stored;
        messages.clear();
        LevelUp(c.index);
        if (c.shown) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], c.shown);
        } else {
            EXPECT_TRUE(messages.empty());
        }
        EXPECT_EQ(*UserLevelAt(c.index), c.storedAfter);
        EXPECT_EQ(Entry().param(1), c.param1After);
    }
    // An index without a stored level gives a null pointer, so a caller must know its index is
    // valid before it writes through the result.
    EXPECT_EQ(UserLevelAt(4), nullptr);
}

TEST_F(LevelTest, MessageDialogStaysFiveSecondsWithItsMusic) {
    fs::copy_file(fs::path(LUMETRA_DIST_DIR) / "Music.wav", folder / "Music.wav");
    bool seen = false;
    // ShowLevelMessage returns only when the dialog has closed, so the checks are scheduled
    // beforehand and run half a second before the end.
    sim.ScheduleAfter(4500, [this, &seen] {
        auto* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        auto* dialog = qobject_cast<TMessDlg*>(dlg);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->size(), QSize(300, 100));
        EXPECT_EQ(dialog->lblMess1->text().toStdString(), "Next:LEVEL 2!!");
        EXPECT_EQ(dialog->lblMess1->geometry(), QRect(80, 64, 211, 32));
        // Neither a key nor a close request ends it early.
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        EXPECT_TRUE(dialog->isVisible());
        // Centred over the training screen.
        const QPoint panel = window->pnlScreen->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(dialog->x(), panel.x() + (window->pnlScreen->width() - 300) / 2);
        EXPECT_EQ(dialog->y(), panel.y() + (window->pnlScreen->height() - 100) / 2);
        // A failed ASSERT leaves only this callback, not the test, so the flag shows that the
        // checks ran to the end.
        seen = true;
    });
    const uint64_t start = sim.NowMs();
    ShowLevelMessage("Next:LEVEL 2!!");
    EXPECT_TRUE(seen);
    EXPECT_EQ(sim.NowMs() - start, 5000u);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].filename(), "Music.wav");
    EXPECT_EQ(musicStops, 1);  // what played before is stopped first
    EXPECT_EQ(sim.RunningTimers(), 0u);
}

// Music.wav is not copied into the folder here. The missing file must neither raise a message box
// nor change the five seconds.
TEST_F(LevelTest, MissingMusicPlaysNothingAndTheDialogStillCloses) {
    const uint64_t start = sim.NowMs();
    ShowLevelMessage(kPerfectText);
    EXPECT_EQ(sim.NowMs() - start, 5000u);
    EXPECT_TRUE(music.empty());
    EXPECT_TRUE(sim.MessageBoxes().empty());
}

TEST(LevelTexts, ProgressLinesByEntry) {
    TrainingEntry grid = CatalogueRow(kKindNumber);
    // The time arrives in tenths of a second, so 123 reads 12.3.
    EXPECT_EQ(BrainMessageText(grid, 7, 123, 2), "残り： 7［経過時間：12.3 秒］：連続成功 2 回");
    EXPECT_EQ(BrainMessageText(grid, 16, 0, 0), "残り： 16［経過時間：0.0 秒］：連続成功 0 回");
    TrainingEntry brain = CatalogueRow(kKindBrain);
    // For a brain entry param(2) chooses the wording and with it the meaning of the numbers:
    // points and turn for 0, right answers and questions for 1, and the same with a goal for 2. A
    // value of 3, like an entry of another kind, gives an empty line.
    brain.param(2) = 0;
    EXPECT_EQ(BrainMessageText(brain, 64, 3, 0), "平均獲得ポイント：64 pt（ 3 回目）");
    brain.param(2) = 1;
    EXPECT_EQ(BrainMessageText(brain, 4, 10, 0), "正解数：4 / 10");
    brain.param(2) = 2;
    EXPECT_EQ(BrainMessageText(brain, 5, 6, 8), "正解数：5 / 6（目標；8 ）");
    brain.param(2) = 3;
    EXPECT_EQ(BrainMessageText(brain, 1, 2, 3), "");
    EXPECT_EQ(BrainMessageText(CatalogueRow(kKindScat), 1, 2, 3), "");
}

TEST(LevelTexts, ResultLines) {
    struct Case {
        ResultLineRecord line;
        const char* text;
    };
    // The first field picks the wording and the fourth the ending: 0 keeps the level, 1 raises it,
    // -1 lowers it and 2 adds nothing. Type 2 shows a goal of 8 although its third field is 0, so
    // that goal does not come from the record, while types 0 and 3 print the third field. Type 4
    // has no text.
    const Case cases[] = {
        {{0, 42, 60, 0, 1}, "目標：60秒－記録：42秒　=>レベルキープ"},
        {{1, 75, 0, 1, 4}, "目標：75pt-記録75pt　=>レベルアップ"},
        {{2, 4, 0, -1, 2}, "目標：8問-記録 4問　=>レベルダウン"},
        {{3, 6, 8, 2, 5}, "目標：8問-記録 6問　"},
        {{4, 1, 1, 1, 1}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ResultLineText(c.line), c.text);
}

TEST_F(LevelTest, ResultLineIsShownInTheMiddleForThreeSeconds) {
    SetResultLine(2, 4, 0, -1, 3);
    // The screen is shown first so that the check below proves ShowResultLine hides it.
    ShowScreen(1);
    const uint64_t start = sim.NowMs();
    ShowResultLine();
    EXPECT_EQ(sim.NowMs() - start, 3000u);
    EXPECT_FALSE(ScreenShown());
    QLabel* l = window->lblNoDispMess1;
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(l->text().toStdString(), "目標：8問-記録 4問　=>レベルダウン");
    const QPoint centre = l->geometry().center();
    // Halving whole numbers can shift the centre by a pixel, hence the tolerance of 1.
    EXPECT_NEAR(centre.x(), 3 + ScreenWidth / 2, 1);
    EXPECT_NEAR(centre.y(), 3 + ScreenHeight / 2, 1);
}

TEST_F(LevelTest, ProgressLineOnlyWhileATrainingRuns) {
    // With no training running the call must leave the label hidden; the same call shows it once
    // the flag is set.
    ShowBrainMessage(3, 45, 1);
    EXPECT_FALSE(window->lblBrainMess->isVisible());
    TrainingRunning = 1;
    ShowBrainMessage(3, 45, 1);
    EXPECT_TRUE(window->lblBrainMess->isVisible());
    EXPECT_EQ(window->lblBrainMess->text().toStdString(),
              "残り： 3［経過時間：4.5 秒］：連続成功 1 回");
    // The flag is global and was set by hand, so it is cleared before the window is torn down.
    TrainingRunning = 0;
}

}  // namespace
}  // namespace lumetra::number_grid_tests
