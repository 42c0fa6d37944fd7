// Flash recall: the words flashed, their timing and clicks, judging in order and the goals.

#include <set>

#include "tests/gui/kimorimi_fixture.h"

namespace lumetra::kimorimi_tests {
namespace {

// Steers a whole run through two hooks of the fixture: answer supplies the text for the i-th
// question, or nothing for Escape, and atSignal schedules events relative to the start signal. Run
// returns when the training is over, and the checks follow.
class FlashRecallTest : public BrainFixture {
  protected:
    // chosen holds indexes into ScatWords in the order shown, so it leads from the place in the
    // run to the word.
    std::string Word(int32_t i) const {
        return sjis::ToUtf8(
            ScatWords[static_cast<size_t>(FlashRecall.chosen[static_cast<size_t>(i)])]);
    }
    // Answers right except at the given indexes.
    void AnswerAllBut(std::set<int32_t> wrong) {
        // Takes its own copy of the set, because the function is called long after AnswerAllBut
        // has returned.
        answer = [this, wrong](int32_t i) -> std::optional<std::string> {
            if (wrong.count(i)) return std::string("ちがう");
            return Word(i);
        };
    }
};

TEST_F(FlashRecallTest, LevelOneFlashesTenDifferentWordsForTenSeconds) {
    CopyShipped(kFlashWordFile);
    std::vector<std::string> seen;
    answer = [&](int32_t i) -> std::optional<std::string> {
        seen.push_back(Word(i));
        return Word(i);
    };
    QRect during, between;
    atSignal = [&] {
        // The first flash begins 4500 ms after the signal and lasts 10000 ms. One sample falls in
        // its middle, the other halfway through the 500 ms of darkness after it.
        sim.ScheduleAfter(4500 + 5000, [&] { during = InkOnScreen(); });
        sim.ScheduleAfter(4500 + 10000 + 250, [&] { between = InkOnScreen(); });
    };
    Run(2, 1);
    ASSERT_EQ(dialogMs.size(), 10u);
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 10u);
    // The word sits in the middle of the screen, and the screen is dark between two words.
    ASSERT_FALSE(during.isEmpty());
    EXPECT_NEAR(during.center().x(), ScreenWidth / 2, ScreenGrid.cellSize / 2 + 2);
    EXPECT_NEAR(during.center().y(), ScreenHeight / 2, ScreenGrid.cellSize / 2 + 2);
    EXPECT_TRUE(between.isEmpty());
    // The questions start after the last pause: 4500 + 10 x 10500 = 109500 ms.
    EXPECT_EQ(dialogMs[0] - signalMs, 4500u + 10u * (10000u + 500u));
    EXPECT_EQ(Count(7), 10);
    EXPECT_EQ(UserData.UD_IMAG, 2);
    EXPECT_EQ(messages, std::vector<std::string>{"Next:LEVEL 2!!"});
    EXPECT_EQ(ResultLine.type, 3);
    EXPECT_EQ(ResultLine.record, 10);
    EXPECT_EQ(ResultLine.target, 10);
    EXPECT_EQ(ResultLine.verdict, 1);
    EXPECT_EQ(TrainingRunning, 0);
    EXPECT_FALSE(ScreenShown());
}

// The click cuts the first flash to 1000 ms but not the pause after it, and the other nine keep
// their full time: 4500 + 1500 + 94500 = 100500 ms.
TEST_F(FlashRecallTest, ClickOnTheScreenEndsAFlash) {
    CopyShipped(kFlashWordFile);
    AnswerAllBut({});
    // One second into the first flash the learner clicks the screen.
    atSignal = [this] {
        sim.ScheduleAfter(4500 + 1000, [this] {
            const QPoint at((window->pnlScreen->width()) / 2, (window->pnlScreen->height()) / 2);
            QTest::mouseClick(window->pnlScreen, Qt::LeftButton, {}, at);
        });
    };
    Run(2, 1);
    ASSERT_FALSE(dialogMs.empty());
    EXPECT_EQ(dialogMs[0] - signalMs, 4500u + 1000u + 500u + 9u * 10500u);
}

// The first two answers are swapped. Both words were shown, yet both count as wrong and the right
// word is displayed for each. Eight of ten miss the goal of level 1.
TEST_F(FlashRecallTest, AnswersCountOnlyInTheOrderShown) {
    CopyShipped(kFlashWordFile);
    answer = [this](int32_t i) -> std::optional<std::string> {
        if (i == 0) return Word(1);
        if (i == 1) return Word(0);
        return Word(i);
    };
    Run(2, 1);
    EXPECT_EQ(Count(7), 8);
    EXPECT_EQ(Count(6), 2);
    ASSERT_EQ(sim.MessageBoxes().size(), 2u);
    EXPECT_EQ(sim.MessageBoxes()[0].caption, "正解確認");
    EXPECT_EQ(sim.MessageBoxes()[0].text, Word(0));
    EXPECT_EQ(sim.MessageBoxes()[1].text, Word(1));
    EXPECT_EQ(UserData.UD_IMAG, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ResultLine.record, 8);
    EXPECT_EQ(ResultLine.verdict, 0);
}

// Both sides of two goals with 90 words: level 26 is passed with 85 right but not with 84, and
// level 27 needs all 90.
TEST_F(FlashRecallTest, GoalsOfTheHighLevels) {
    CopyShipped(kFlashWordFile);
    struct Case {
        int32_t level, wrong, after;
    };
    for (const Case c : {Case{26, 5, 27}, Case{26, 6, 26}, Case{27, 0, 28}, Case{27, 1, 27}}) {
        SCOPED_TRACE(testing::Message() << c.level << " wrong " << c.wrong);
        // The times pile up over the runs of this loop, so the count of 90 holds only from an
        // empty list.
        dialogMs.clear();
        std::set<int32_t> wrong;
        // Spreads the wrong answers over the run: 1, 4, 7 and so on.
        for (int32_t i = 0; i < c.wrong; ++i) wrong.insert(3 * i + 1);
        AnswerAllBut(wrong);
        Run(2, c.level);
        EXPECT_EQ(dialogMs.size(), 90u);
        EXPECT_EQ(std::set<int32_t>(FlashRecall.chosen.begin(), FlashRecall.chosen.end()).size(),
                  90u);
        EXPECT_EQ(UserData.UD_IMAG, c.after);
        EXPECT_EQ(ResultLine.record, 90 - c.wrong);
        EXPECT_EQ(ResultLine.target, FlashLevel(c.level).goal);
    }
}

TEST_F(FlashRecallTest, RunBelowOwnLevelGivesNoVerdictUp) {
    CopyShipped(kFlashWordFile);
    atSignal = [this] { Entry().param(1) = 2; };  // played at 2, stored level 4
    AnswerAllBut({});
    Run(2, 4);
    // Twenty words and all of them right, so it is the lower level played that withholds the rise,
    // not the score.
    EXPECT_EQ(Count(7), 20);
    EXPECT_EQ(ResultLine.verdict, 0);
    EXPECT_EQ(UserData.UD_IMAG, 4);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FlashRecallTest, EscapeEndsTheTraining) {
    CopyShipped(kFlashWordFile);
    answer = [this](int32_t i) -> std::optional<std::string> {
        if (i < 3) return Word(i);
        // No answer stands for Escape, here at the fourth question. The three right answers before
        // it are still recorded.
        return std::nullopt;
    };
    Run(2, 1);
    EXPECT_EQ(dialogMs.size(), 4u);
    EXPECT_EQ(TrainingRunning, 0);
    EXPECT_EQ(ResultLine.record, 3);
    EXPECT_EQ(UserData.UD_IMAG, 1);
}

TEST_F(FlashRecallTest, MissingWordFileWarnsAndEndsTheTraining) {
    Run(2, 1);
    EXPECT_TRUE(OneMessageBox("flash.dat", "データに異常があります！"));
    EXPECT_TRUE(dialogMs.empty());
    EXPECT_EQ(TrainingRunning, 0);
}

TEST_F(FlashRecallTest, ShortWordListShowsEachWordOnce) {
    // Six words read, the last closes the list: five can be shown.
    WriteSjis(kFlashWordFile, {"いぬ", "ねこ", "とり", "さる", "うま", "おわり"});
    AnswerAllBut({});
    Run(2, 1);
    EXPECT_EQ(dialogMs.size(), 5u);
    // Index 5, the closing line, must never be chosen, even though level 1 asks for ten words.
    EXPECT_EQ(std::set<int32_t>(FlashRecall.chosen.begin(), FlashRecall.chosen.end()),
              (std::set<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Count(7), 5);
    EXPECT_EQ(TrainingRunning, 0);
}

TEST_F(FlashRecallTest, ShippedWordListIsLongEnough) {
    const int32_t words = CountScatWords(fs::path(LUMETRA_DIST_DIR) / kFlashWordFile);
    EXPECT_GE(words, 150);
    // Loads the list itself to look for duplicates, which the count alone would not show.
    LoadScatWords(std::string(LUMETRA_DIST_DIR) + "/" + kFlashWordFile);
    EXPECT_EQ(std::set<std::string>(ScatWords.begin(), ScatWords.end()).size(), ScatWords.size());
    // The list is global, so it is emptied for the tests that follow.
    ScatWords.clear();
}

}  // namespace
}  // namespace lumetra::kimorimi_tests
