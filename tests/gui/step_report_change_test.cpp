// The change of step through launcher button 4: the dialog, the new day's menu replacing the
// learner's working menu, and the launcher following.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <array>
#include <memory>

#include "curriculum/step_dialog.h"
#include "curriculum/step_menu_file.h"
#include "launcher/top_panel.h"
#include "tests/gui/launcher_fixture.h"

namespace lumetra {
namespace {

using testing_support::ReadLines;
using testing_support::WriteFile;

// Drives the step change from the button press to its results in memory and on disk. SetUp writes
// step files for days 1 and 2, and Make then creates the panel, after which the globals
// CurrentStep and StepMenu hold day 1. StepButton queues the typing and the closing key on the
// simulated host before it presses the button, because the press returns only once the dialog has
// closed. The tests then compare the globals, the user's files and the recorded peer calls. Both
// days hold the same twelve kinds in a different order, so only the order tells them apart.
constexpr std::array<int, 12> kDay1 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 10, 20};
constexpr std::array<int, 12> kDay2 = {7, 6, 5, 4, 3, 2, 9, 8, 1, 20, 10, 19};

class StepChangeTest : public testing_support::StartFolderTest {
  protected:
    void SetUp() override {
        StartFolderTest::SetUp();
        host_.SetExtraDispatch([] { QCoreApplication::processEvents(); });
        WriteImages();
        MakeUserFolder();
        WriteStep(1, kDay1);
        WriteStep(2, kDay2);
    }

    void WriteStep(int step, const std::array<int, 12>& kinds) {
        std::string bytes;
        for (int kind : kinds) bytes += FormatMenuLine(CatalogueRow(kind)) + "\r\n";
        WriteFile(folder_ / StepMenuFileName(step), bytes);
    }

    std::unique_ptr<TTopPanel> Make() {
        TopPanelPeers p;
        p.PlayEffect = [this](int e) { effects.push_back(e); };
        p.GuidanceVisible = [this] { return guidanceVisible; };
        // Records the flag as it stands at the moment of the call, which shows whether it was set
        // before the page was loaded.
        p.LoadGuidancePage = [this] { pagesAtOpening.push_back(OpeningPageFlag); };
        auto panel = std::make_unique<TTopPanel>(std::move(p));
        panel->show();
        return panel;
    }

    // Presses button 4; at 10 ms the dialog's box is set to `text` (unless null) and `key` is
    // pressed in it.
    void StepButton(TTopPanel& panel, const char* text, Qt::Key key = Qt::Key_Return) {
        // Must be queued before ButtonClick, which does not return until this key has closed the
        // dialog. An empty string still replaces the box's content; only null leaves the current
        // step in it.
        host_.ScheduleAfter(10, [&panel, text, key] {
            auto* d = panel.findChild<TMenuReset*>();
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(d->isVisible());
            if (text) d->edtSTEP->setText(QString::fromUtf8(text));
            QTest::keyClick(d->edtSTEP, key);
        });
        panel.ButtonClick(4);
        EXPECT_EQ(panel.findChild<TMenuReset*>(), nullptr);  // freed in every case
    }

    // Compares kinds only; a difference in an entry's other parameters goes unnoticed.
    std::array<int, 12> Kinds() const {
        std::array<int, 12> k{};
        for (int i = 0; i < 12; ++i) k[i] = StepMenu[i].kind;
        return k;
    }

    std::vector<int> effects;
    std::vector<int> pagesAtOpening;
    bool guidanceVisible = false;
};

TEST_F(StepChangeTest, ConfirmingTwoLoadsDayTwoIntoTheWorkingMenu) {
    auto panel = Make();
    ASSERT_EQ(CurrentStep, 1);
    ASSERT_EQ(Kinds(), kDay1);
    // The edit, the position and the flag are moved off their expected end values first, so the
    // checks below prove that the step change set them.
    StepMenu[3] = CatalogueRow(kKindScat + 1);  // a learner's edit of day 1
    MenuPosition = 5;
    guidanceVisible = true;
    OpeningPageFlag = 0;
    effects.clear();

    StepButton(*panel, "2");

    EXPECT_EQ(CurrentStep, 2);
    EXPECT_EQ(Kinds(), kDay2);
    EXPECT_EQ(MenuPosition, 0);
    // The user's menu file now holds day 2.
    const auto lines = ReadLines(UserMenuFile);
    ASSERT_EQ(lines.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        TrainingEntry e;
        ParseMenuLine(lines[i], e);
        EXPECT_EQ(e.kind, kDay2[i]) << i;
    }
    EXPECT_EQ(effects, std::vector<int>{4});
    EXPECT_EQ(OpeningPageFlag, 1);
    EXPECT_EQ(pagesAtOpening, std::vector<int>{1});  // the opening page of the new day
    EXPECT_TRUE(host_.MessageBoxes().empty());
    EXPECT_EQ(UserData.UD_STEP, 2);
    // The user data file holds the step beside its menu, so an unclean end cannot part them.
    const auto data = ReadLines(UserDataFile);
    ASSERT_FALSE(data.empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test on
    // the first line.
    EXPECT_EQ(data.front().rfind("UD_STEP=2", 0), 0u) << data.front();
}

TEST_F(StepChangeTest, EscapeLeavesEverythingAsItWas) {
    auto panel = Make();
    StepMenu[3] = CatalogueRow(kKindScat + 1);
    // Saves the edit first, so the file compared afterwards holds the learner's version and not
    // plain day 1.
    SaveStepMenu();
    const auto before = ReadLines(UserMenuFile);
    const auto menu = Kinds();
    MenuPosition = 4;
    OpeningPageFlag = 0;
    effects.clear();

    StepButton(*panel, "2", Qt::Key_Escape);

    EXPECT_EQ(CurrentStep, 1);
    EXPECT_EQ(Kinds(), menu);
    EXPECT_EQ(MenuPosition, 4);
    EXPECT_EQ(ReadLines(UserMenuFile), before);
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(OpeningPageFlag, 0);
}

// Empty text reads as the current step, so step 1 is loaded again from its step file over the
// edit, in memory and in the user's menu file.
TEST_F(StepChangeTest, AnEmptyBoxReloadsTheSameDayAndDropsTheLearnersEdits) {
    auto panel = Make();
    StepMenu[3] = CatalogueRow(kKindScat + 1);
    SaveStepMenu();
    StepButton(*panel, "");
    EXPECT_EQ(CurrentStep, 1);
    EXPECT_EQ(Kinds(), kDay1);
    TrainingEntry e;
    ParseMenuLine(ReadLines(UserMenuFile)[3], e);
    EXPECT_EQ(e.kind, kDay1[3]);
}

TEST_F(StepChangeTest, ZeroAndOutOfRangeStepsBecomeDayOne) {
    auto panel = Make();
    for (const char* typed : {"0", "-7"}) {
        SCOPED_TRACE(typed);
        // Starts from day 2, so that ending on day 1 is a real change: "-7" passes through the
        // dialog as typed and becomes 1 in the step change.
        CurrentStep = 2;
        LoadStepMenu(2);
        StepButton(*panel, typed);
        EXPECT_EQ(CurrentStep, 1);
        EXPECT_EQ(Kinds(), kDay1);
    }
    // Called directly because the dialog lowers larger numbers to 31 as keys are released, so 32
    // could not arrive through the box.
    ChangeStep(32);
    EXPECT_EQ(CurrentStep, 1);
}

TEST_F(StepChangeTest, DayThirtyOneIsAccepted) {
    auto panel = Make();
    WriteStep(31, kDay2);
    StepButton(*panel, "31");
    EXPECT_EQ(CurrentStep, 31);
    EXPECT_EQ(Kinds(), kDay2);
}

// SetUp writes files for steps 1 and 2 only, so step 3 has none. The step still changes, and the
// user's file still receives twelve lines.
TEST_F(StepChangeTest, AMissingStepFileWarnsAndGivesTheBuiltInMenuForTheNewDay) {
    auto panel = Make();
    host_.ClearRecords();
    StepButton(*panel, "3");
    EXPECT_EQ(CurrentStep, 3);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].caption, "確認");
    EXPECT_NE(host_.MessageBoxes()[0].text.find("step03.sr6"), std::string::npos);
    const auto defaults = DefaultMenu();
    for (int i = 0; i < 12; ++i) EXPECT_EQ(StepMenu[i].kind, defaults[i].kind) << i;
    EXPECT_EQ(ReadLines(UserMenuFile).size(), 12u);
}

TEST_F(StepChangeTest, TheButtonDoesNothingWhileATrainingRuns) {
    auto panel = Make();
    TrainingRunning = 1;
    effects.clear();
    // Pressed without StepButton: no dialog may open here, so no key is queued to close one.
    panel->ButtonClick(4);
    panel->ButtonClick(2);
    TrainingRunning = 0;
    EXPECT_EQ(CurrentStep, 1);
    EXPECT_TRUE(host_.MessageBoxes().empty());
    EXPECT_TRUE(effects.empty());
}

}  // namespace
}  // namespace lumetra
