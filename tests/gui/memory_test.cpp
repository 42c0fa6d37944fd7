// The memory drill's pieces: the level table, the illustration list, the list strip and its
// slider, and the scoring of one turn.
#include "memory_fixture.h"

namespace lumetra::memory_tests {
namespace {

using MemoryPieces = MemoryFixture;

// Each row gives the grid, the number of pictures shown and the rule for one level. Levels 0 and
// 31 lie outside the table and must give the rows of levels 1 and 30, so a level out of range
// still yields a usable grid.
TEST(MemoryLevelTable, GridCountAndRuleByLevel) {
    struct Case {
        int32_t level, columns, rows, shown, rule;
    };
    const Case cases[] = {{1, 3, 3, 9, 1},   {5, 3, 3, 9, 5},   {6, 3, 4, 9, 1},
                          {7, 3, 4, 12, 2},  {12, 4, 4, 16, 4}, {17, 5, 4, 20, 3},
                          {24, 6, 4, 24, 3}, {27, 6, 5, 30, 1}, {30, 6, 6, 36, 5},
                          {0, 3, 3, 9, 1},   {31, 6, 6, 36, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const MemoryLevelRow row = MemoryLevel(c.level);
        EXPECT_EQ(row.columns, c.columns);
        EXPECT_EQ(row.rows, c.rows);
        EXPECT_EQ(row.shown, c.shown);
        EXPECT_EQ(row.rule, c.rule);
        // The pictures shown may not outnumber the cells, but they may be fewer: level 6 shows 9
        // on a 3 x 4 grid and leaves three cells empty.
        EXPECT_LE(row.shown, row.columns * row.rows);
    }
}

TEST_F(MemoryPieces, IllustrationListFillsSlotsInOrderAndReportsShortLists) {
    struct Case {
        const char* what;
        int32_t pictures;
        bool endMark;
        std::string extraFirst;  // a line naming a missing file, or a long line
        bool ok;
        int32_t filled;
    };
    // A list is complete when it reaches its end mark or fills all 40 slots, whichever comes
    // first. Five pictures without a mark therefore fail, yet those five stay loaded. A line
    // naming a missing file takes no slot, so "gone.bmp" before three pictures still fills three.
    const Case cases[] = {
        {"complete", 40, true, "", true, 40},
        {"end mark after three", 3, true, "", true, 3},
        {"missing file skipped", 3, true, "gone.bmp", true, 3},
        {"short without end mark", 5, false, "", false, 5},
        {"forty without end mark", 40, false, "", true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteIllustrations(c.pictures, c.endMark, c.extraFirst);
        // The case after the failing one expects no message box, so the box recorded for the
        // failure must be gone before the next load.
        sim.ClearRecords();
        EXPECT_EQ(LoadIllustList(), c.ok);
        EXPECT_EQ(Memory.slotsLoaded, c.filled);
        if (c.ok) {
            EXPECT_TRUE(sim.MessageBoxes().empty());
        } else {
            EXPECT_TRUE(OneMessageBox(kIllustListError, "Error", MsgIcon::Warning));
        }
        // Slot k holds picture k; slots after the last picture stay black.
        ASSERT_EQ(IllustStrip.size(), QSize(kStripWidth, kStripHeight));
        // Slot 2 can be checked in every case because no case fills fewer than three slots.
        EXPECT_EQ(IllustStrip.pixelColor(30, 2 * kIllustSlotPitch + 30), SlotColour(2));
        // A full strip has no black slot left to sample.
        if (c.filled < kIllustSlots) {
            EXPECT_EQ(IllustStrip.pixelColor(30, c.filled * kIllustSlotPitch + 30),
                      QColor(Qt::black));
        }
    }

    // The last case left 40 slots loaded, so the 0 below proves that a failed load resets the
    // count and does not keep the old one.
    fs::remove_all(folder / "illust");
    sim.ClearRecords();
    EXPECT_FALSE(LoadIllustList());
    EXPECT_EQ(Memory.slotsLoaded, 0);
    EXPECT_TRUE(OneMessageBox(kIllustListError, "Error"));
}

TEST_F(MemoryPieces, LongLinesAreReadInPiecesOf49Bytes) {
    // A 60-byte line: the first 49 bytes are one piece, the rest (a real file name) another.
    WriteIllustrations(2, true, std::string(49, 'x') + "p1.bmp");
    // The piece of 49 x's names no file and is skipped, while "p1.bmp" fills slot 0 ahead of the
    // two listed pictures, which makes three. A reader that dropped the rest of a long line would
    // load two and put another picture in slot 0.
    EXPECT_TRUE(LoadIllustList());
    EXPECT_EQ(Memory.slotsLoaded, 3);
    EXPECT_EQ(IllustStrip.pixelColor(30, 30), SlotColour(1));
}

TEST_F(MemoryPieces, ListPickMovesTheYellowFrameAndTheSliderScrollsTheStrip) {
    Entry().param(1) = 1;
    MemoryStart();
    ASSERT_NE(MemoryListPanel(), nullptr);
    EXPECT_TRUE(MemoryListPanel()->isVisible());
    EXPECT_EQ(MemoryListPanel()->x(), 3 + ScreenWidth - MemoryListPanel()->width() - 20);
    EXPECT_EQ(Memory.selected, 0);
    EXPECT_EQ(IllustStrip.pixelColor(0, 30), QColor(Qt::yellow));

    // The pick takes a height on the strip and finds the slot from it; this one lies a little
    // below the top of slot 5.
    ListPick(2 + 5 * kIllustSlotPitch + 10);
    EXPECT_EQ(Memory.selected, 5);
    // Moving the frame has to paint the old one black again, or two slots would look selected.
    EXPECT_EQ(IllustStrip.pixelColor(0, 30), QColor(Qt::black));
    EXPECT_EQ(IllustStrip.pixelColor(0, 5 * kIllustSlotPitch + 30), QColor(Qt::yellow));
    // The frame never covers a picture.
    EXPECT_EQ(IllustStrip.pixelColor(2, 5 * kIllustSlotPitch + 2), SlotColour(5));
    EXPECT_EQ(IllustStrip.pixelColor(64, 5 * kIllustSlotPitch + 64), SlotColour(5));
    // A height below the end of the strip picks the last slot, so the selection stays a valid
    // index.
    ListPick(kStripHeight + 500);
    EXPECT_EQ(Memory.selected, kIllustSlots - 1);

    // A press on the strip picks too.
    QWidget* strip = MemoryListPanel()->findChild<QWidget*>("imgImageList");
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(30, 3 * kIllustSlotPitch + 20));
    EXPECT_EQ(Memory.selected, 3);

    struct Drag {
        int32_t from, to, top, stripTop;
    };
    // The slider moves by the distance dragged, from where the previous drag left it, and stops at
    // 16 and 126. From 16 the first drag adds 55 and gives 71, halfway along the 110 pixels of
    // travel, so the strip moves half of its 2174 pixels, 1087. The second would reach 371 and
    // stops at 126; the third would reach -174 and stops at 16.
    const Drag drags[] = {{100, 155, 71, -1087}, {100, 400, 126, -2174}, {300, 0, 16, 0}};
    for (const Drag& d : drags) {
        SliderPress(d.from);
        SliderMove(d.to);
        SliderRelease();
        // Only the first drag can expose a slider that still follows: it would go on to 121, while
        // the other two are already held at an end.
        SliderMove(d.to + 50);  // ignored once released
        EXPECT_EQ(Memory.sliderTop, d.top);
        EXPECT_EQ(StripTopFor(Memory.sliderTop), d.stripTop);
        EXPECT_EQ(strip->y(), d.stripTop);
    }
    // At the lowest slider position the last part of the strip exactly fills the panel.
    EXPECT_EQ(StripTopFor(kSliderTopMax), -(kStripHeight - kListPanelHeight));

    // The wheel over the strip scrolls by 10 slider pixels a notch.
    QWheelEvent down(QPointF(30, 30), strip->mapToGlobal(QPointF(30, 30)), QPoint(),
                     QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Qt counts 120 units to a notch, so -240 is two notches down, 20 slider pixels from the top
    // position where the last drag ended.
    QApplication::sendEvent(strip, &down);
    EXPECT_EQ(Memory.sliderTop, kSliderTopMin + 20);

    MemoryFinish();
    EXPECT_EQ(MemoryListPanel(), nullptr);
    EXPECT_TRUE(IllustStrip.isNull());
    EXPECT_FALSE(window->pnlDispImage->isVisible());
    EXPECT_TRUE(window->pnlDispImage->findChildren<QWidget*>().isEmpty());
}

// An exact answer has the right illustration in the right cell. A near one has it in a
// neighbouring cell, diagonals included, and uses up the shown picture it matches. Exact matches
// are taken first: with 4 and 5 shown and 4 and 3 answered, cell 4 is spent, and 5 is two cells
// from 3, so 3 is wrong.
TEST_F(MemoryPieces, ScoringExactNearAndWrong) {
    Entry().param(1) = 1;
    MemoryStart();
    struct Case {
        const char* what;
        int32_t level;
        std::vector<std::pair<int32_t, int32_t>> shown;   // cell, illustration
        std::vector<std::pair<int32_t, int32_t>> answer;  // cell, illustration
        // The scores fit 20 points for an exact answer and 10 for a near one, as a percentage of
        // 20 per grid cell, rounded down. One exact answer on nine cells is 20 / 180, or 11, and a
        // near one 10 / 180, or 5. Level 6 has twelve cells but shows nine, so a perfect turn
        // gives 180 / 240, or 75.
        int32_t exact, near, score;
        std::vector<std::pair<int32_t, const char*>> marks;  // nothing else is marked
    };
    // Level 1: 3 x 3 (cells 0 1 2 / 3 4 5 / 6 7 8), 180 points possible.
    const Case cases[] = {
        {"exact", 1, {{4, 1}}, {{4, 1}}, 1, 0, 11, {{4, "○"}}},
        {"one off diagonally", 1, {{4, 1}}, {{0, 1}}, 0, 1, 5, {{0, "△"}}},
        {"one shown serves one near answer",
         1,
         {{4, 1}},
         {{3, 1}, {5, 1}},
         0,
         1,
         5,
         {{3, "△"}, {5, "×"}}},
        {"exact used first, near takes no exact",
         1,
         {{4, 1}, {5, 1}},
         {{4, 1}, {3, 1}},
         1,
         0,
         11,
         {{4, "○"}, {3, "×"}}},
        {"wrong illustration", 1, {{4, 1}}, {{4, 0}}, 0, 0, 0, {{4, "×"}}},
        {"two cells away", 1, {{0, 1}}, {{2, 1}}, 0, 0, 0, {{2, "×"}}},
        {"no wrap across rows", 1, {{2, 0}}, {{3, 0}}, 0, 0, 0, {{3, "×"}}},
        {"perfect level 6 turn",
         6,
         {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, 0}, {7, 1}, {8, 0}},
         {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}, {6, 0}, {7, 1}, {8, 0}},
         9,
         0,
         75,
         {}},
    };
    int32_t turn = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Turns count from 1, and the results are stored under that number.
        ++turn;
        Memory.level = MemoryLevel(c.level);
        // The case replaces the level that MemoryStart set up, so the grid must be centred again
        // for its own columns and rows.
        Memory.gridLeft = (ScreenWidth - Memory.level.columns * kMemoryCellSize - 1) / 2;
        Memory.gridTop = (ScreenHeight - Memory.level.rows * kMemoryCellSize - 1) / 2;
        // An empty cell is -1, because 0 is a valid illustration.
        Memory.shown.fill(-1);
        Memory.answer.fill(-1);
        for (auto [cell, k] : c.shown) Memory.shown[static_cast<size_t>(cell)] = k;
        for (auto [cell, k] : c.answer) Memory.answer[static_cast<size_t>(cell)] = k;
        // Red left from the previous case would be taken for a mark of this one.
        ScreenImage.fill(Qt::black);
        ScoreMemoryTurn(turn);
        EXPECT_EQ(Memory.exact[static_cast<size_t>(turn)], c.exact);
        EXPECT_EQ(Memory.near[static_cast<size_t>(turn)], c.near);
        EXPECT_EQ(Memory.score[static_cast<size_t>(turn)], c.score);
        // Scoring empties the answers for the next turn, which is why the checks below read
        // c.answer.
        EXPECT_TRUE(std::all_of(Memory.answer.begin(), Memory.answer.end(),
                                [](int32_t a) { return a == -1; }));
        // Each answered cell carries its mark, drawn in red; the others stay unmarked and black.
        for (int32_t cell = 0; cell < Memory.level.columns * Memory.level.rows; ++cell) {
            std::string expected;
            for (auto [at, text] : c.marks)
                if (at == cell) expected = text;
            // An answered cell without a listed mark is expected to be exact, which lets the
            // perfect turn leave its list empty.
            if (expected.empty() && std::any_of(c.answer.begin(), c.answer.end(),
                                                [cell](auto a) { return a.first == cell; }))
                expected = "○";
            EXPECT_EQ(std::string(Memory.mark[static_cast<size_t>(cell)]), expected)
                << "cell " << cell;
            const QPoint corner = CellCentre(cell) - QPoint(32, 32);
            const QImage inside = ScreenImage.copy(corner.x(), corner.y(), 65, 65);
            bool red = false;
            for (int y = 0; y < inside.height() && !red; ++y)
                for (int x = 0; x < inside.width() && !red; ++x) {
                    const QColor px = inside.pixelColor(x, y);
                    // One clearly red pixel is enough, so the check does not depend on the shape
                    // of the mark or its font.
                    red = px.red() > 100 && px.green() < 60 && px.blue() < 60;
                }
            EXPECT_EQ(red, !expected.empty()) << "cell " << cell;
        }
    }
    // The average runs over the turns so far.
    int32_t sum = 0;
    for (int32_t t = 1; t <= turn; ++t) sum += Memory.score[static_cast<size_t>(t)];
    // The eight scores add up to 107, and the whole-number division gives 13.
    EXPECT_EQ(Memory.average, sum / turn);
    EXPECT_EQ(ResultLine.type, 1);
    EXPECT_EQ(ResultLine.record, Memory.average);
    MemoryFinish();
}

}  // namespace
}  // namespace lumetra::memory_tests
