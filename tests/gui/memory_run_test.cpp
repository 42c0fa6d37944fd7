// Whole memory runs through the training window: the flash, placing by the mouse, the ten turns,
// the score table and the level rules.
#include "memory_fixture.h"

namespace lumetra::memory_tests {
namespace {

using MemoryRun = MemoryFixture;

// Plays memory trainings from start to stop in virtual time and checks what the learner would see,
// what the state holds and which level is stored afterwards. StartTraining returns only when the
// training has ended, so each test first sets the level, then schedules its probes or hands a
// learner to Learn, and only then starts. The callbacks run inside that call and leave their
// findings in locals or in the fixture's lists, which are compared after it returns. Several tests
// run a table of cases in one window, so they reset the shared Memory state and the lists they
// count before each case.
QColor ScreenAt(QPoint p) {
    return ScreenImage.pixelColor(p);
}

// With no learner set, nobody answers the first turn, so the last probe has to stop the training
// itself or StartTraining would go on waiting.
TEST_F(MemoryRun, LevelOneFlashesAFullGridOfTheFirstTwoIllustrationsForHalfASecond) {
    UserData.UD_MEMO = 1;
    Entry().param(1) = 1;
    struct Seen {
        bool shownBefore = true, shownDuring = false, blankAfter = false;
        QColor during, after;
    } seen;
    // The training starts at virtual time 0; the first flash comes after the pause and the
    // count-in, and the grid is blanked 500 ms later.
    sim.ScheduleAt(kFlashAfterMs - 10, [&] { seen.shownBefore = ScreenShown(); });
    // The flash comes at 1000 + 4500 = 5500 ms and lasts until 6000 ms. The probes at 5490, 5990
    // and 6010 ms each lie 10 ms from one of these edges, so a shift of more than that in either
    // edge is noticed.
    sim.ScheduleAt(kFlashAfterMs + 490, [&] {
        seen.shownDuring = ScreenShown();
        seen.during = ScreenAt(CellCentre(4));
    });
    sim.ScheduleAt(kFlashAfterMs + 510, [&] {
        seen.blankAfter = ScreenShown();
        seen.after = ScreenAt(CellCentre(4));
        FinishTraining();
    });
    window->StartTraining();

    EXPECT_FALSE(seen.shownBefore);
    EXPECT_TRUE(seen.shownDuring);
    // Which of the two illustrations lands in the cell is not fixed, so either colour will do.
    EXPECT_TRUE(seen.during == SlotColour(0) || seen.during == SlotColour(1));
    EXPECT_TRUE(seen.blankAfter);
    EXPECT_EQ(seen.after, QColor(Qt::black));
    EXPECT_EQ(Memory.level.columns * Memory.level.rows, 9);
    // Blanking clears only the picture: Memory.shown still holds the illustrations, because the
    // answers are scored against it.
    for (int32_t c = 0; c < 9; ++c) {
        EXPECT_TRUE(Memory.shown[static_cast<size_t>(c)] == 0 ||
                    Memory.shown[static_cast<size_t>(c)] == 1);
    }
    EXPECT_EQ(effects, std::vector<int32_t>{1});  // the start signal
    // Stopped while answering turn 1: no table, no verdict.
    EXPECT_EQ(Memory.turn, 2);
    EXPECT_TRUE(tables.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(MemoryListPanel(), nullptr);
}

TEST_F(MemoryRun, TestButtonSettingHatchesTheEmptyCells) {
    SettingsStore.TestBut = 1;
    Entry().param(1) = 1;
    QImage cell;
    // 100 ms after the level-one flash has ended, so the illustrations are gone and only the
    // hatching is left in the cell.
    sim.ScheduleAt(kFlashAfterMs + 600, [&] {
        // The copy reaches 31 pixels to each side of the centre pixel, 31 + 1 + 31 = 63.
        const QPoint c = CellCentre(4) - QPoint(31, 31);
        cell = ScreenImage.copy(c.x(), c.y(), 63, 63);
        FinishTraining();
    });
    window->StartTraining();
    int white = 0, black = 0;
    // Every pixel that is not pure white counts as black. Had the probe not run, the image would
    // be empty, both counts would stay 0 and the first check would fail.
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            (cell.pixelColor(x, y) == QColor(Qt::white) ? white : black) += 1;
    EXPECT_GT(white, 100);  // the diagonal cross lines
    EXPECT_GT(black, white);
}

TEST_F(MemoryRun, SelectionRulesAndTheMovingBlock) {
    struct Case {
        int32_t level;
        int32_t low, span;  // numbers low + 10g .. low + 10g + span - 1 (g moving when span != 0)
        int32_t blocks;     // 0: fixed range
    };
    // Level 2 draws from 10 to 19 and level 5 from 0 to 39. Level 3 moves among four separate
    // blocks of ten; level 4 among three overlapping blocks of twenty, 0 to 19, 10 to 29 and 20 to
    // 39.
    const Case cases[] = {{2, 10, 10, 0}, {3, 0, 10, 4}, {4, 0, 20, 3}, {5, 0, 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The check of the first block expects g to start at 1, so what the previous case left in
        // Memory must not carry over.
        ResetMemory();
        UserData.UD_MEMO = c.level;
        Entry().param(1) = c.level;
        shownByTurn.clear();
        // Poll records the shown cells before it asks the learner, so the fourth turn is in
        // shownByTurn although it is stopped unanswered.
        Learn([](int32_t turn) {  // four turns, then stop while answering
            if (turn < 4) return true;
            FinishTraining();
            return false;
        });
        window->StartTraining();
        ASSERT_GE(shownByTurn.size(), 4u);
        int32_t previous = 1;  // g starts at 1
        std::vector<int32_t> all;
        for (const auto& shown : shownByTurn) {
            const auto cells = static_cast<size_t>(9);
            int32_t lo = 1000, hi = -1, filled = 0;
            for (size_t i = 0; i < cells; ++i) {
                if (shown[i] < 0) continue;
                ++filled;
                lo = std::min(lo, shown[i]);
                hi = std::max(hi, shown[i]);
                all.push_back(shown[i]);
            }
            EXPECT_EQ(filled, 9);
            if (c.blocks == 0) {
                EXPECT_GE(lo, c.low);
                EXPECT_LT(hi, c.low + c.span);
            } else {
                // The lowest number gives the block: at level 3 a lowest of 23 means g = 2, and
                // the highest must then stay below 30.
                const int32_t g = lo / 10;
                EXPECT_LT(hi, 10 * g + c.span) << "one block per turn";
                EXPECT_LT(g, c.blocks);
                EXPECT_NE(g, previous) << "the block moves every turn";
                previous = g;
            }
        }
        // Over the four turns more than two different illustrations must appear, which sets these
        // levels apart from level 1 with its fixed two.
        EXPECT_GT(std::set<int32_t>(all.begin(), all.end()).size(), 2u);
    }
}

TEST_F(MemoryRun, PerfectRunAtTheOwnLevelRaisesItAndShowsTheTable) {
    UserData.UD_MEMO = 6;
    Entry().param(1) = 6;
    Learn([](int32_t) {
        PutAllRight();
        return true;
    });
    window->StartTraining();

    // Memory.turn runs one ahead of the turn being answered, so ten finished turns leave it at 11.
    EXPECT_EQ(Memory.turn, 11);
    for (int32_t t = 1; t <= kMemoryTurns; ++t) {
        EXPECT_EQ(Memory.exact[static_cast<size_t>(t)], 9);
        EXPECT_EQ(Memory.near[static_cast<size_t>(t)], 0);
        EXPECT_EQ(Memory.score[static_cast<size_t>(t)], 75);  // 9 of 12 cells
    }
    EXPECT_EQ(Memory.average, 75);
    ASSERT_EQ(tables.size(), 1u);
    // The fixture reads exact[1] while the table is open, so the scores must still be in place at
    // that moment.
    EXPECT_EQ(tableExact[0], 9);
    EXPECT_EQ(messages, std::vector<std::string>{"Next:LEVEL 7!!"});
    EXPECT_EQ(UserData.UD_MEMO, 7);
    EXPECT_EQ(ResultLine.type, 1);
    EXPECT_EQ(ResultLine.record, 75);
    EXPECT_EQ(ResultLine.verdict, 1);
    EXPECT_EQ(window->lblNoDispMess1->text().toStdString(), ResultLineText(ResultLine));
    EXPECT_FALSE(TrainingRunning);
    EXPECT_EQ(Entry().param(1), 7);  // prepared again from the raised level
}

TEST_F(MemoryRun, LevelRulesAfterACompleteRun) {
    struct Case {
        const char* what;
        int32_t stored, param1;
        bool answerRight;
        int32_t verdict, storedAfter;
        size_t levelMessages;
    };
    // A perfect run at level 6 with 8 stored changes nothing. An unanswered run at 5 gives verdict
    // -1 and stores 4; at 1 the verdict is also -1, but the stored level stays at 1. None of the
    // three brings a message, not even the lowering.
    const Case cases[] = {
        {"perfect below the own level", 8, 6, true, 0, 8, 0},
        {"nothing placed lowers", 5, 5, false, -1, 4, 0},
        {"never below one", 1, 1, false, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetMemory();
        // Both lists grow from run to run, while the counts below are meant for one case.
        messages.clear();
        tables.clear();
        UserData.UD_MEMO = c.stored;
        Entry().param(1) = c.param1;
        const bool right = c.answerRight;
        Learn([right](int32_t) {
            if (right) PutAllRight();
            return true;
        });
        window->StartTraining();
        EXPECT_EQ(Memory.turn, 11);
        EXPECT_EQ(tables.size(), 1u);
        EXPECT_EQ(messages.size(), c.levelMessages);
        EXPECT_EQ(ResultLine.verdict, c.verdict);
        EXPECT_EQ(UserData.UD_MEMO, c.storedAfter);
    }
}

TEST_F(MemoryRun, MiddlingAverageKeepsTheLevel) {
    UserData.UD_MEMO = 1;
    Entry().param(1) = 1;
    // Level 1: all nine shown; five right give 100 * 100 / 180 = 55 points a turn.
    Learn([](int32_t) {
        int32_t n = 0;
        // The cell and the count advance together, so cells 0 to 4 are answered right and 5 to 8
        // stay empty.
        for (int32_t c = 0; c < 9 && n < 5; ++c, ++n) Put(Memory.shown[static_cast<size_t>(c)], c);
        return true;
    });
    window->StartTraining();
    // 10000 / 180 is 55.5, cut to 55 by the integer division; ten equal turns average the same.
    // That is neither enough to raise the level nor low enough to lower it.
    EXPECT_EQ(Memory.average, 55);
    EXPECT_EQ(ResultLine.verdict, 0);
    EXPECT_EQ(UserData.UD_MEMO, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MemoryRun, EscapeClosesTheTableAsItsCloseImageDoes) {
    bool closedByEscape = false;
    // Takes the place of the fixture's handler, which would close the table with a click before
    // Escape could be tried.
    MemScoreShown = [&](TMemScore& table) {
        QTest::keyClick(&table, Qt::Key_Escape);
        closedByEscape = table.Finished();
        // Closes the table by its image if Escape did not, so that the run can end and the check
        // below reports the failure.
        if (!closedByEscape) QTest::mouseClick(table.imgClose, Qt::LeftButton);
    };
    Learn([](int32_t) {
        PutAllRight();
        return true;
    });
    window->StartTraining();
    EXPECT_TRUE(closedByEscape);
    EXPECT_FALSE(TrainingRunning);
}

TEST_F(MemoryRun, StoppedBeforeTheTenthScoreShowsTheTableButNoVerdict) {
    // Every turn answered right, so a judged run would raise the level.
    struct Case {
        const char* what;
        int32_t stopTurn;   // the turn during whose answer the training stops
        bool afterScoring;  // stopped in the pause after that turn's score instead
        int32_t turnAfter;
        bool judged;
    };
    // Stopping while turn 10 is answered and stopping after its score both leave the turn at 11,
    // so the turn number alone cannot tell a judged run from an unjudged one.
    const Case cases[] = {
        {"answering turn 2", 2, false, 3, false},
        {"answering turn 10", 10, false, 11, false},
        {"after the tenth score", 10, true, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetMemory();
        messages.clear();
        tables.clear();
        UserData.UD_MEMO = 3;
        Entry().param(1) = 3;
        // The result line outlives a run; without this the verdict of an earlier case could pass
        // for this one's.
        ResultLine = ResultLineRecord{};
        Learn([this, &c](int32_t turn) {
            // Returning false keeps Poll from ending the turn, so the stop 100 ms later still
            // finds it waiting for answers and unscored.
            if (turn == c.stopTurn && !c.afterScoring) {
                sim.ScheduleAfter(100, [] { FinishTraining(); });
                return false;
            }
            // In the stopping turn this is reached only by the case that stops after scoring. Its
            // stop, 1000 ms on, falls in the middle of the two-second pause.
            PutAllRight();
            // The score comes at once, then a pause of two seconds.
            if (turn == c.stopTurn) sim.ScheduleAfter(1000, [] { FinishTraining(); });
            return true;
        });
        window->StartTraining();
        EXPECT_FALSE(TrainingRunning);
        EXPECT_EQ(Memory.turn, c.turnAfter);
        // One scored turn is enough for the table: stopping in turn 2 shows it, while a stop
        // during turn 1 shows none.
        EXPECT_EQ(tables.size(), 1u);
        EXPECT_EQ(messages.size(), c.judged ? 1u : 0u);
        EXPECT_EQ(UserData.UD_MEMO, c.judged ? 4 : 3);
        // Unjudged: the progress of the scored turns only, never shown as a result.
        EXPECT_EQ(ResultLine.verdict, c.judged ? 1 : 2);
        EXPECT_FALSE(window->lblNoDispMess1->isVisible());
        EXPECT_EQ(window->lblNoDispMess1->text().toStdString() == ResultLineText(ResultLine),
                  c.judged);
    }
}

TEST_F(MemoryRun, MouseOnTheScreenPlacesRemovesAndEndsTheTurn) {
    UserData.UD_MEMO = 6;
    Entry().param(1) = 6;  // 9 illustrations on 12 cells
    struct Seen {
        int32_t placedAtLimit = 0, placedAfterExtra = 0, placedAfterRemove = 0;
        int32_t placedAfterRefill = 0, answerOfRefilled = -1, placedOutside = 0;
        QColor removedInside, refilledInside;
    } seen;
    auto placedCount = [] {
        return static_cast<int32_t>(std::count(Memory.placed.begin(), Memory.placed.end(), 1));
    };
    Learn([&](int32_t turn) {
        if (turn > 1) return true;
        QWidget* panel = window->pnlScreen;
        // The pick stays in force from click to click, so illustration 7 goes into all nine cells.
        // The limit counts filled cells, not different illustrations.
        ListPick(2 + 7 * kIllustSlotPitch);
        for (int32_t c = 0; c < 9; ++c) QTest::mouseClick(panel, Qt::LeftButton, {}, PanelPoint(c));
        seen.placedAtLimit = placedCount();
        // Cell 10 is empty, but nine cells are filled already, as many as were shown, so the click
        // must change nothing.
        QTest::mouseClick(panel, Qt::LeftButton, {}, PanelPoint(10));  // the limit is met
        seen.placedAfterExtra = placedCount();
        QTest::mousePress(panel, Qt::RightButton, {}, PanelPoint(3));
        QTest::mouseRelease(panel, Qt::RightButton, {}, PanelPoint(3));
        seen.placedAfterRemove = placedCount();
        seen.removedInside = ScreenAt(CellCentre(3));
        ListPick(2 + 2 * kIllustSlotPitch);
        // Cell 0 is already filled: its answer changes from 7 to 2 and the count stays at 8.
        QTest::mouseClick(panel, Qt::LeftButton, {}, PanelPoint(0));  // refill, not a new one
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(3, 3));   // outside the grid
        // Read after both the refill and the click outside the grid, so one count of 8 covers the
        // two.
        seen.placedOutside = placedCount();
        // The removal made room for one more, so this empty cell is accepted and the count is 9
        // again.
        QTest::mouseClick(panel, Qt::LeftButton, {}, PanelPoint(11));
        seen.placedAfterRefill = placedCount();
        seen.answerOfRefilled = Memory.answer[0];
        seen.refilledInside = ScreenAt(CellCentre(0));
        // The learner returns false afterwards because true would make Poll end the turn and hide
        // a double click that did nothing.
        QTest::mouseDClick(panel, Qt::LeftButton, {}, PanelPoint(11));
        return false;  // the double click ends the turn
    });
    // Once turn 1 has ended, the pause after its score and the 5500 ms before the next flash keep
    // answering off beyond this moment. If it is still on, turn 1 was not ended.
    sim.ScheduleAt(kFlashAfterMs + 5000, [] {
        if (Memory.answering) ADD_FAILURE() << "the double click did not end the turn";
        FinishTraining();
    });
    window->StartTraining();
    EXPECT_EQ(seen.placedAtLimit, 9);
    EXPECT_EQ(seen.placedAfterExtra, 9);
    EXPECT_EQ(seen.placedAfterRemove, 8);
    EXPECT_EQ(seen.removedInside, QColor(Qt::black));
    EXPECT_EQ(seen.placedOutside, 8);
    EXPECT_EQ(seen.placedAfterRefill, 9);
    EXPECT_EQ(seen.answerOfRefilled, 2);
    EXPECT_EQ(seen.refilledInside, SlotColour(2));
    EXPECT_GE(Memory.turn, 2);
}

TEST_F(MemoryRun, MissingListWarnsAndTheRunStillGoes) {
    fs::remove_all(folder / "illust");
    Entry().param(1) = 1;
    // Stops during the flash, before the answering begins, which is why the turn is still 1 below
    // and not 2.
    sim.ScheduleAt(kFlashAfterMs + 100, [] { FinishTraining(); });
    window->StartTraining();
    EXPECT_TRUE(OneMessageBox(kIllustListError, "Error"));
    EXPECT_EQ(Memory.turn, 1);
    // The grid of the level is laid out even though there was no list to read.
    EXPECT_EQ(Memory.level.columns * Memory.level.rows, 9);
}

}  // namespace
}  // namespace lumetra::memory_tests
