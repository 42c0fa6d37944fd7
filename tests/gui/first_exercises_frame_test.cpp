// The frame: its cell size, the cells of a ring, the order of growing and erasing and when the
// centre character changes.
#include <QPainter>

#include "exercises/frame.h"
#include "platform/fonts.h"
#include "tests/gui/first_exercises_fixture.h"

namespace lumetra::first_exercises {
namespace {

// Compares cells of BackBuffer with cells drawn afresh. CellHolds and CellBlank take the cell size
// from FrameStateNow and the ground colour from pixel (0, 0), so a FrameStep has to come before
// them and no ring may cover that corner.
class FrameTest : public ExerciseFixture {
  protected:
    // A 500 x 400 screen panel: the drawing area is 6 pixels smaller each way.
    void FramePanel(int32_t pattern) {
        ScreenOf(494, 394);
        // param(1) of the entry carries the pattern, so it is set before the first step reads it.
        Use(kKindFrame, -1).param(1) = pattern;
        TrainingText.SetDirection(0);
    }

    // The cell of BackBuffer at (x, y) holds exactly this character in this colour.
    static bool CellHolds(int32_t x, int32_t y, const char* utf8, QColor colour) {
        // The expected cell starts with the ground colour and gets the character from the same
        // WriterFont, so the whole square is compared and a leftover pixel beside the character
        // fails as well.
        const int32_t c = FrameStateNow.charSize;
        QImage expected(c, c, QImage::Format_RGB32);
        expected.fill(BackBuffer.pixel(0, 0));
        {
            // The inner block ends the painter before the image is compared.
            QPainter p(&expected);
            WriterFont()->Draw(p, 0, 0, QString::fromUtf8(utf8).at(0).unicode(), colour);
        }
        return BackBuffer.copy(x, y, c, c) == expected;
    }

    static bool CellBlank(int32_t x, int32_t y) {
        const int32_t c = FrameStateNow.charSize;
        const QImage cell = BackBuffer.copy(x, y, c, c);
        for (int yy = 0; yy < c; ++yy)
            for (int xx = 0; xx < c; ++xx)
                if (cell.pixel(xx, yy) != BackBuffer.pixel(0, 0)) return false;
        return true;
    }
};

// In a panel of 400 pixels, 17 cells of 22 pixels take 374. At 34 pixels they would take 578,
// which is why pattern 1 gets the smaller cell.
TEST_F(FrameTest, CellSizeAndLineLengthComeFromThePanel) {
    EXPECT_EQ(FrameLayoutFor(500, 400, 0).cell, 34);
    EXPECT_EQ(FrameLayoutFor(500, 400, 0).perLine, 14);
    EXPECT_EQ(FrameLayoutFor(400, 500, 0).cell, 34);  // an upright panel uses its width
    EXPECT_EQ(FrameLayoutFor(400, 500, 0).perLine, 14);
    EXPECT_EQ(FrameLayoutFor(500, 400, 1).cell, 22);  // the sweep needs 17 cells across
    EXPECT_EQ(FrameLayoutFor(500, 400, 1).perLine, 21);
    EXPECT_GE(FrameLayoutFor(10, 10, 0).cell, 1);  // a tiny panel never divides by zero
}

TEST_F(FrameTest, TheFirstRingHasStarsInItsCornersAndTheCentresNeighbours) {
    FramePanel(0);
    FrameStep(true);
    const FrameState& s = FrameStateNow;
    const int32_t c = s.charSize;
    EXPECT_EQ(c, ScreenGrid.cellSize);
    EXPECT_EQ(ScreenGrid.perLine, 14);
    // The bounds matter below, where the neighbours centre - 1 and centre + 1 index FrameChars:
    // from 0 up to 19.
    ASSERT_GE(s.centre, 1);
    ASSERT_LE(s.centre, 18);
    EXPECT_TRUE(CellHolds((494 - c) / 2, (394 - c) / 2, FrameChars[static_cast<size_t>(s.centre)],
                          QColor(255, 255, 255)));

    // Ring 3 is four cells a side, so its corner lies two cells left of and above the middle. With
    // a cell of 34 that is 247 - 68 = 179 across and 197 - 68 = 129 down.
    const int32_t x0 = 494 / 2 - 2 * c, y0 = 394 / 2 - 2 * c;
    const QColor magenta(255, 0, 255);  // the first ring's colour
    int cells = 0;
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t col = 0; col < 4; ++col) {
            const bool edge = row == 0 || row == 3 || col == 0 || col == 3;
            // The four inner cells are skipped because the centre character, half a cell off this
            // raster, lies across them.
            if (!edge) continue;
            ++cells;
            const int32_t x = x0 + col * c, y = y0 + row * c;
            SCOPED_TRACE(testing::Message() << "cell " << col << "," << row);
            const bool corner = (row == 0 || row == 3) && (col == 0 || col == 3);
            if (corner) {
                EXPECT_TRUE(CellHolds(x, y, kFrameStar, magenta));
            } else {
                const auto& ch = FrameChars;
                const size_t i = static_cast<size_t>(s.centre);
                EXPECT_TRUE(CellHolds(x, y, ch[i - 1], magenta) ||
                            CellHolds(x, y, ch[i], magenta) || CellHolds(x, y, ch[i + 1], magenta));
            }
        }
    }
    // 16 cells less the four inner ones.
    EXPECT_EQ(cells, 12);
    EXPECT_TRUE(CellBlank(x0 - c, y0 - c));  // nothing further out yet
    EXPECT_EQ(ScreenImage, BackBuffer);
    EXPECT_EQ(effects, std::vector<int32_t>{2});
}

TEST_F(FrameTest, RingsAreErasedFromTheOutsideIn) {
    FramePanel(0);
    FrameStep(true);                               // 3
    // With the first step this makes five: draw 3, erase 3, draw 3, draw 5, erase 5. Only ring 3
    // is left standing.
    for (int i = 0; i < 4; ++i) FrameStep(false);  // erase 3; 3, 5; erase 5
    const int32_t c = FrameStateNow.charSize;
    const int32_t x0 = 494 / 2 - 2 * c, y0 = 394 / 2 - 2 * c;
    EXPECT_TRUE(CellBlank(x0 - c, y0 - c));  // ring 5's corner is gone
    EXPECT_FALSE(CellBlank(x0, y0));         // ring 3 still stands
    EXPECT_FALSE(CellBlank(x0 + 3 * c, y0 + 3 * c));
}

struct SequenceCase {
    int32_t pattern;
    std::vector<int32_t> cycle;  // ring per step: positive drawn, negative erased
};

class FrameSequenceTest : public FrameTest, public ::testing::WithParamInterface<SequenceCase> {};

// Runs twelve whole cycles and notes the ring of each step, so a wrong restart of the cycle shows
// as well as a wrong order within it.
TEST_P(FrameSequenceTest, RingsFollowTheirCycleAndTheCentreChangesOnlyAtItsEnd) {
    const SequenceCase& c = GetParam();
    FramePanel(c.pattern);
    const size_t length = c.cycle.size();
    const size_t steps = length * 12;
    std::vector<int32_t> rings;
    int changes = 0;
    int32_t centre = 0;
    for (size_t i = 0; i < steps; ++i) {
        // Read before the step, because the state left by one step already names the ring and
        // direction of the next. The first step has no such state, so its 3 is entered by hand.
        if (i > 0) rings.push_back(FrameStateNow.ringSize * FrameStateNow.growing);
        const int32_t before = centre;
        FrameStep(i == 0);
        if (i == 0) {
            rings.push_back(3);
        } else if (FrameStateNow.centre != before) {
            ++changes;
            // A new centre may come only with the step that erases the last ring: step 19, 39 and
            // so on for the 20 steps of pattern 0.
            EXPECT_EQ(i % length, length - 1) << "the centre changed at step " << i;
        }
        centre = FrameStateNow.centre;
    }
    for (size_t i = 0; i < steps; ++i) ASSERT_EQ(rings[i], c.cycle[i % length]) << "step " << i;
    // Twelve cycles allow at most twelve changes. The lower limit leaves room for a cycle whose
    // new centre equals the old one.
    EXPECT_GT(changes, 5);
    EXPECT_EQ(effects, std::vector<int32_t>(steps, 2));  // one "Pi" per step
}

// Pattern 0 grows one ring further each time (3, then 3 5, then 3 5 7, then 3 5 7 9) and clears
// everything in between. Pattern 1 grows once to 15 and shrinks once.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FrameSequenceTest,
    ::testing::Values(SequenceCase{0, {3,  -3, 3, 5, -5, -3, 3,  5,  7,  -7,
                                       -5, -3, 3, 5, 7,  9,  -9, -7, -5, -3}},
                      SequenceCase{1, {3, 5, 7, 9, 11, 13, 15, -15, -13, -11, -9, -7, -5, -3}}),
    [](const auto& info) { return "Pattern" + std::to_string(info.param.pattern); });

}  // namespace
}  // namespace lumetra::first_exercises
