// The number grid: grids by level, symbols, clicks in order, time and the run of successes.
#include <set>

#include "number_grid_fixture.h"

namespace lumetra::number_grid_tests {
namespace {

TEST(NumberGridTables, SizesAndSymbolKindsByLevel) {
    struct Case {
        int32_t level, subStep, size, kind;
    };
    const Case cases[] = {{1, 0, 4, 0}, {1, 2, 4, 1}, {3, 2, 4, 2}, {4, 1, 5, 0},  {7, 0, 5, 1},
                          {7, 2, 5, 3}, {8, 2, 6, 2}, {9, 0, 6, 3}, {10, 0, 7, 1}, {10, 2, 7, 2},
                          {0, 0, 4, 0}, {11, 1, 7, 2}};  // outside 1..10: nearest
    for (const Case& c : cases) {
        EXPECT_EQ(GridSizeByLevel(c.level), c.size) << c.level;
        EXPECT_EQ(SymbolKindFor(c.level, c.subStep), c.kind) << c.level << "/" << c.subStep;
    }
}

TEST(NumberGridTables, SymbolTexts) {
    EXPECT_EQ(SymbolText(kGridNumbers, 0), "1");
    EXPECT_EQ(SymbolText(kGridDividedNumbers, 15), "16");
    EXPECT_EQ(SymbolText(kGridKana, 0), "あ");
    EXPECT_EQ(SymbolText(kGridKana, 48), "！");
    // The chain closes on itself: from symbol 39 on it runs るたあ, あい, いか.
    EXPECT_EQ(SymbolText(kGridWords, 39), "るたあ");
    EXPECT_EQ(SymbolText(kGridWords, 40), "あい");
    EXPECT_EQ(SymbolText(kGridWords, 41), "いか");
    for (int32_t k = 0; k < kWordChainSize; ++k) {
        const std::u32string word = QString::fromUtf8(WordChain[size_t(k)]).toStdU32String();
        const std::u32string next =
            QString::fromUtf8(WordChain[size_t((k + 1) % kWordChainSize)]).toStdU32String();
        EXPECT_EQ(word.back(), next.front()) << k;
    }
}

TEST(NumberGridTables, CellSizeShrinksOnlyWhenTheGridDoesNotFit) {
    EXPECT_EQ(GridCellSizeFor(7, 800, 600), 64);
    EXPECT_EQ(GridCellSizeFor(7, 400, 600), (400 - 10) / 7);
    // A wide but low screen gets cells that fit its height, not 64-pixel ones off its edge.
    EXPECT_EQ(GridCellSizeFor(7, 600, 300), (300 - 10) / 7);
}

using NumberGridRunTest = GridFixture;

TEST_F(NumberGridRunTest, LevelOneThirdGridIsDividedNumbersOneToSixteen) {
    NumberGrid.lastLevel = 1;
    NumberGrid.successRun = 2;
    RunGrid(500, 300);
    // Built as a 4 x 4 grid of divided-cell numbers, every symbol in its own cell.
    EXPECT_EQ(NumberGrid.size, 4);
    EXPECT_EQ(NumberGrid.symbolKind, kGridDividedNumbers);
    EXPECT_EQ(NumberGrid.firstSymbol, 0);
    std::set<int32_t> cells;
    for (int32_t k = 0; k < 16; ++k) {
        cells.insert(NumberGrid.cellOfSymbol[size_t(k)]);
        EXPECT_EQ(NumberGrid.symbolOfCell[size_t(NumberGrid.cellOfSymbol[size_t(k)])], k);
        EXPECT_GE(NumberGrid.styleOfSymbol[size_t(k)], 1);
        EXPECT_LE(NumberGrid.styleOfSymbol[size_t(k)], 9);
    }
    EXPECT_EQ(cells.size(), 16u);
    // Centred on the training screen in 64-pixel cells.
    EXPECT_EQ(NumberGrid.originX, (ScreenWidth - 256) / 2);
    EXPECT_EQ(NumberGrid.originY, (ScreenHeight - 256) / 2);
}

TEST_F(NumberGridRunTest, GridDrawsItsFramesAndNumbersInWhite) {
    sim.ScheduleAfter(kCountInMs + 50, [this] {
        const NumberGridState& g = NumberGrid;
        // The outer frame's corner and a point inside a cell's text area.
        EXPECT_EQ(ScreenImage.pixel(g.originX, g.originY), qRgb(255, 255, 255));
        EXPECT_EQ(ScreenImage.pixel(g.originX + 4 * g.cellSize, g.originY + 4 * g.cellSize),
                  qRgb(255, 255, 255));
        int white = 0;  // bright pixels of the symbol
        for (int y = g.originY + 2; y < g.originY + g.cellSize - 1; ++y)
            for (int x = g.originX + 2; x < g.originX + g.cellSize - 1; ++x)
                white += qGray(ScreenImage.pixel(x, y)) > 128;
        EXPECT_GT(white, 20);  // the symbol of the first cell
        EXPECT_TRUE(ScreenShown());
        FinishTraining();
    });
    window->StartTraining();
}

TEST_F(NumberGridRunTest, ClicksInOrderFinishInTimeWithTheTimeToATenth) {
    // The time is the count of 100 ms passes of the run's loop, not the clock: a pass in which a
    // right click is handled (with its 200 ms pause) counts once, and the pass of the last click
    // not at all. With the first click at F ms (a multiple of 100) and one every P ms, the 16
    // symbols of level 1 take F / 100 + 15 * c - 1 tenths, c being the passes of one period:
    // 1 for P up to 300, (P - 200) / 100 above.
    struct Case {
        const char* what;
        uint64_t first, period;
        int32_t ticks;
        bool inTime;
    };
    const Case cases[] = {
        {"quick", 700, 300, 7 + 15 - 1, true},
        // 17.5 s on the clock, but the pauses after the clicks are not the learner's.
        {"slow on the clock, in time by the passes", 10000, 500, 100 + 45 - 1, true},
        {"one tenth inside the limit", 14500, 300, 145 + 15 - 1, true},
        {"at the limit", 14600, 300, 146 + 15 - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetNumberGrid();
        effects.clear();
        const uint64_t started = sim.NowMs();
        // The learner's time stays on the progress line for two seconds after the finish.
        const uint64_t lastClick = kCountInMs + c.first + 15 * c.period;
        const uint64_t finished = lastClick + 200 + (c.inTime ? 1000 : 0);
        bool shownAfterFinish = false;
        std::string lineAfterFinish;
        sim.ScheduleAfter(finished + 1900, [&] {
            shownAfterFinish = !TrainingRunning && window->lblBrainMess->isVisible();
            lineAfterFinish = ProgressText();
        });
        RunGrid(c.first, c.period);
        EXPECT_FALSE(TrainingRunning);
        EXPECT_EQ(NumberGrid.nextSymbol, 16);
        EXPECT_EQ(NumberGrid.ticks, c.ticks);
        // The time as the last click showed it, with the run of successes as it now stands.
        const std::string time =
            std::to_string(c.ticks / 10) + "." + std::to_string(c.ticks % 10) + " 秒";
        EXPECT_TRUE(shownAfterFinish);
        EXPECT_EQ(lineAfterFinish,
                  "残り： 0［経過時間：" + time + "］：連続成功 " + (c.inTime ? "1" : "0") + " 回");
        EXPECT_FALSE(window->lblBrainMess->isVisible());
        EXPECT_EQ(sim.NowMs() - started, finished + 2000);
        ASSERT_FALSE(effects.empty());
        EXPECT_EQ(effects.front(), 1);  // the count-in
        // The clicks, and the one warning once the time is past the limit (never at it).
        EXPECT_EQ(Count(effects, 2), 16 + (c.ticks > 160 ? 1 : 0));
        EXPECT_EQ(effects.back(), c.inTime ? 7 : 6);  // PinPon : BuBuu
        EXPECT_EQ(NumberGrid.successRun, c.inTime ? 1 : 0);
        EXPECT_EQ(NumberGrid.newGrid, c.inTime);
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(NumberGridRunTest, ClicksOutOfOrderOrOutsideTheGridDoNothing) {
    sim.ScheduleAfter(kCountInMs + 100, [this] {
        const int32_t before = static_cast<int32_t>(effects.size());
        NumberGridClick(CentreOf(5).x(), CentreOf(5).y());            // not the next symbol
        NumberGridClick(NumberGrid.originX - 1, NumberGrid.originY);  // left of the grid
        NumberGridClick(NumberGrid.originX + 4 * NumberGrid.cellSize + 2, CentreOf(0).y());
        EXPECT_EQ(NumberGrid.nextSymbol, 0);
        EXPECT_EQ(static_cast<int32_t>(effects.size()), before);
        // The "GOOD" pointer shows over the screen while a right answer sounds.
        bool goodCursor = false;
        sim.ScheduleAfter(100, [this, &goodCursor] {
            goodCursor = window->pnlScreen->testAttribute(Qt::WA_SetCursor);
        });
        MouseOn(0);  // through the screen panel, as the learner clicks
        EXPECT_TRUE(goodCursor);
        EXPECT_FALSE(window->pnlScreen->testAttribute(Qt::WA_SetCursor));
        EXPECT_EQ(NumberGrid.nextSymbol, 1);
        EXPECT_EQ(effects.back(), 2);
        FinishTraining();
    });
    window->StartTraining();
}

TEST_F(NumberGridRunTest, ProgressLineCountsDownAndShowsTheTime) {
    sim.ScheduleAfter(kCountInMs + 1250, [this] {
        EXPECT_EQ(ProgressText(), "残り： 16［経過時間：1.2 秒］：連続成功 0 回");
        NumberGridClick(CentreOf(0).x(), CentreOf(0).y());
    });
    // Twelve passes before the click, one with it (to 1450 ms), six after it by 2080 ms.
    sim.ScheduleAfter(kCountInMs + 2080, [this] {
        EXPECT_EQ(ProgressText(), "残り： 15［経過時間：1.9 秒］：連続成功 0 回");
        EXPECT_TRUE(window->lblBrainMess->isVisible());
        FinishTraining();
    });
    window->StartTraining();
}

TEST_F(NumberGridRunTest, TooSlowRepeatsTheGridAndItsSuccessDoesNotCount) {
    NumberGrid.successRun = 0;
    // The first click after 16.5 s: past the limit of 160 tenths.
    RunGrid(16500, 250);
    EXPECT_EQ(effects.back(), 6);          // BuBuu
    EXPECT_EQ(Count(effects, 2), 16 + 1);  // the clicks and the one warning at the limit
    EXPECT_TRUE(NumberGrid.repeatAfterFailure);
    EXPECT_FALSE(NumberGrid.newGrid);
    const auto layout = NumberGrid.cellOfSymbol;
    const auto styles = NumberGrid.styleOfSymbol;

    // The same grid again, now in time: PinPon, but the run of successes stays at 0.
    effects.clear();
    RunGrid(300, 250);
    EXPECT_EQ(NumberGrid.cellOfSymbol, layout);
    EXPECT_EQ(NumberGrid.styleOfSymbol, styles);
    EXPECT_EQ(effects.back(), 7);
    EXPECT_EQ(NumberGrid.successRun, 0);
    EXPECT_FALSE(NumberGrid.repeatAfterFailure);
    EXPECT_TRUE(NumberGrid.newGrid);
}

TEST_F(NumberGridRunTest, EscapeLeavesTheGridAndBreaksTheRun) {
    NumberGrid.lastLevel = 1;
    NumberGrid.successRun = 2;
    sim.ScheduleAfter(kCountInMs + 800, [this] {
        NumberGridClick(CentreOf(0).x(), CentreOf(0).y());
        QTest::keyClick(window.get(), Qt::Key_Escape);
    });
    window->StartTraining();
    EXPECT_FALSE(TrainingRunning);
    EXPECT_EQ(NumberGrid.successRun, 0);
    EXPECT_FALSE(NumberGrid.newGrid);
    EXPECT_EQ(Count(effects, 7), 0);
    EXPECT_EQ(Count(effects, 6), 0);
    const auto layout = NumberGrid.cellOfSymbol;
    RunGrid(300, 250);  // shown again unchanged, from its first symbol
    EXPECT_EQ(NumberGrid.cellOfSymbol, layout);
    EXPECT_EQ(NumberGrid.nextSymbol, 16);
}

TEST_F(NumberGridRunTest, ThreeInTimeAtTheOwnLevelRaiseItAndTheNextGridIsBigger) {
    UserData.UD_SIYA = 3;
    Entry().param(1) = 3;
    for (int run = 0; run < 3; ++run) RunGrid(300, 250);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Next:LEVEL 4!!");
    EXPECT_EQ(UserData.UD_SIYA, 4);
    EXPECT_EQ(Entry().param(1), 4);
    EXPECT_EQ(NumberGrid.successRun, 0);
    RunGrid(300, 250);
    EXPECT_EQ(NumberGrid.size, 5);
    EXPECT_EQ(NumberGrid.nextSymbol, 25);
}

TEST_F(NumberGridRunTest, ThreeInTimeBelowTheOwnLevelRaiseNothing) {
    UserData.UD_SIYA = 5;
    Entry().param(1) = 3;
    for (int run = 0; run < 3; ++run) RunGrid(300, 250);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(UserData.UD_SIYA, 5);
    EXPECT_EQ(Entry().param(1), 3);
    EXPECT_EQ(NumberGrid.successRun, 0);
}

TEST_F(NumberGridRunTest, WordChainStartsInTheTopLeftCell) {
    UserData.UD_SIYA = 9;
    Entry().param(1) = 9;  // sub-step 0 of level 9: the word chain on a 6 x 6 grid
    RunGrid(300, 250);
    EXPECT_EQ(NumberGrid.symbolKind, kGridWords);
    EXPECT_GE(NumberGrid.firstSymbol, 1);
    EXPECT_LE(NumberGrid.firstSymbol, 39);
    EXPECT_EQ(NumberGrid.cellOfSymbol[0], 0);
    EXPECT_EQ(NumberGrid.symbolOfCell[0], NumberGrid.firstSymbol);
    EXPECT_EQ(NumberGrid.nextSymbol, NumberGrid.firstSymbol + 36);
    EXPECT_EQ(NumberGrid.styleOfSymbol[0], 11);
}

TEST_F(NumberGridRunTest, KanaGridOfLevelTenHoldsTheWholeTable) {
    UserData.UD_SIYA = 10;
    Entry().param(1) = 10;
    NumberGrid.lastLevel = 10;
    NumberGrid.successRun = 1;  // sub-step 1 of level 10: kana
    sim.ScheduleAfter(kCountInMs + 100, [] { FinishTraining(); });
    window->StartTraining();
    EXPECT_EQ(NumberGrid.size, 7);
    EXPECT_EQ(NumberGrid.symbolKind, kGridKana);
    std::set<int32_t> cells(NumberGrid.cellOfSymbol.begin(), NumberGrid.cellOfSymbol.end());
    EXPECT_EQ(cells.size(), 49u);
    EXPECT_EQ(SymbolText(NumberGrid.symbolKind, NumberGrid.firstSymbol + 48), "！");
    for (int32_t k = 0; k < 49; ++k) EXPECT_EQ(NumberGrid.styleOfSymbol[size_t(k)], 10);
}

}  // namespace
}  // namespace lumetra::number_grid_tests
