// The eye movement: its paths, the drawn marks, the reactions and the level they move, and the
// level remembered per pattern.
#include <QWidget>

#include "exercises/eye_movement.h"
#include "tests/gui/first_exercises_fixture.h"

namespace lumetra::first_exercises {
namespace {

class EyeMovementTest : public ExerciseFixture {};

// Green has to lead red and blue by more than 60, so the white guide line and the blue background
// both fail, whatever their brightness.
bool IsMarkGreen(QRgb c) {
    return qGreen(c) > 100 && qGreen(c) > qRed(c) + 60 && qGreen(c) > qBlue(c) + 60;
}

TEST_F(EyeMovementTest, PatternsZeroAndOneVisitTheirColumnsAndRows) {
    ScreenOf(400, 300);
    Use(kKindEyeBalls, -1);
    EyeStart(0);
    const EyeGeometry& g = EyeState.geometry;
    // The border lies 28 pixels inside the 400 by 300 screen. The steps are a fifth of the inner
    // size, rounded down: 344 / 5 gives 68 and 244 / 5 gives 48.
    EXPECT_EQ(g.left, 28);
    EXPECT_EQ(g.top, 28);
    EXPECT_EQ(g.right, 372);
    EXPECT_EQ(g.bottom, 272);
    EXPECT_EQ(g.stepX, 68);
    EXPECT_EQ(g.stepY, 48);

    // Pattern 0 goes from right to left, top then bottom in each column. Because the step was
    // rounded down, the last column is at 372 - 5 * 68 = 32 and not at the left border 28.
    const std::vector<EyePoint> columns = {{372, 28}, {372, 272}, {304, 28}, {304, 272},
                                           {236, 28}, {236, 272}, {168, 28}, {168, 272},
                                           {100, 28}, {100, 272}, {32, 28},  {32, 272}};
    for (int32_t j = 0; j < kEyeSlots; ++j) {
        SCOPED_TRACE(j);
        // Pattern 1 goes left then right in each row, the last row at 28 + 5 * 48 = 268. Its path
        // is checked although pattern 0 is the one started, so EyeStart has to fill both.
        EXPECT_EQ(EyeState.path[1][static_cast<size_t>(j)],
                  (EyePoint{j % 2 == 0 ? 28 : 372, 28 + (j / 2) * 48}));
        // The hop draws the disc at its point and takes the previous one away.
        EyeHop(0);
        const EyePoint at = columns[static_cast<size_t>(j)];
        EXPECT_EQ(EyeState.path[0][static_cast<size_t>(j)], at);
        EXPECT_TRUE(IsMarkGreen(ScreenImage.pixel(at.x, at.y)));
        if (j > 0) {
            const EyePoint before = columns[static_cast<size_t>(j - 1)];
            // The back buffer holds the picture without marks, so equality here means the old disc
            // was fully erased.
            EXPECT_EQ(ScreenImage.pixel(before.x, before.y), BackBuffer.pixel(before.x, before.y));
        }
    }
    EXPECT_EQ(std::count(effects.begin(), effects.end(), kEyeBeepEffect), kEyeSlots);
}

struct StyleCase {
    int32_t style;
    bool guide;
    bool large;
};

class EyeStyleTest : public EyeMovementTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(EyeStyleTest, MarksStandOnTheBackgroundWithoutASquare) {
    const StyleCase& c = GetParam();
    UserData.UD_BCOL = 0xFF0000;  // blue, red in the low byte
    ScreenOf(400, 300);
    Use(kKindEyeBalls, -1).param(2) = c.style;
    EyeStart(0);
    const QRgb blue = qRgb(0, 0, 255);
    // Halfway down the rightmost column of pattern 0, where the guide line runs if the style has
    // one.
    const QRgb onGuide = ScreenImage.pixel(372, 150);
    EXPECT_EQ(onGuide, c.guide ? qRgb(255, 255, 255) : blue);
    // The line has to be in the back buffer too, or erasing a mark would leave a gap in it.
    EXPECT_EQ(BackBuffer.pixel(372, 150), onGuide);

    // Puts the target on a later hop, so slot 0 shows a plain mark.
    EyeState.targetHop = 5;
    EyeHop(0);  // slot 0 at (372, 28)
    EXPECT_TRUE(IsMarkGreen(ScreenImage.pixel(372, 28)));
    EXPECT_EQ(ScreenImage.pixel(372 - 17, 28 - 17), blue);  // corner of the sprite's square
    // A point 13 pixels from the centre is inside the large disc and outside the small one. At x =
    // 385 it is also beyond the right border 372, clear of the guide line.
    EXPECT_EQ(IsMarkGreen(ScreenImage.pixel(372 + 13, 28)), c.large);
    EXPECT_EQ(ScreenImage.pixel(372 + 13, 28) == blue, !c.large);
}

INSTANTIATE_TEST_SUITE_P(Styles, EyeStyleTest,
                         ::testing::Values(StyleCase{0, true, true}, StyleCase{1, true, false},
                                           StyleCase{2, false, false}),
                         [](const auto& info) {
                             return "Style" + std::to_string(info.param.style);
                         });

TEST_F(EyeMovementTest, TheTargetLooksBrighterThanThePlainMark) {
    ScreenOf(400, 300);
    Use(kKindEyeBalls, -1);
    EyeStart(0);
    // Hops count from 0: the first draws a plain mark at the top, the second the target at the
    // bottom.
    EyeState.targetHop = 1;
    EyeHop(0);
    // Read before the next hop, which erases this mark.
    const QRgb plain = ScreenImage.pixel(372, 28);
    EyeHop(0);
    const QRgb target = ScreenImage.pixel(372, 272);
    EXPECT_GT(qGray(target), qGray(plain) + 40);
}

// A reaction offset hops after the target was shown (negative: before it).
struct ReactionCase {
    int32_t offset;
    int32_t effect;
};

class EyeReactionTest : public EyeMovementTest,
                        public ::testing::WithParamInterface<ReactionCase> {};

// A hit gives effect 8 and a miss effect 9. Reacting one hop early or three hops late is a miss.
TEST_P(EyeReactionTest, OnlyTheTargetAndTheTwoHopsAfterItAreHits) {
    const ReactionCase& c = GetParam();
    ScreenOf(400, 300);
    Use(kKindEyeBalls, -1);
    EyeStart(0);
    EyeState.targetHop = 4;
    // Hop 4 is the fifth, so 5 hops end with the target just shown; offset -1 makes 4 hops and
    // offset 3 makes 8.
    for (int32_t i = 0; i < 5 + c.offset; ++i) EyeHop(0);
    EyeRespond();
    EyeRespond();  // a second reaction in the same cycle counts for nothing
    EXPECT_EQ(EffectsWithout(kEyeBeepEffect), std::vector<int32_t>{c.effect});
    // answered keeps the outcome: 2 after a hit, 1 after a miss.
    EXPECT_EQ(EyeState.answered, c.effect == 8 ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Offsets, EyeReactionTest,
                         ::testing::Values(ReactionCase{-1, 9}, ReactionCase{0, 8},
                                           ReactionCase{1, 8}, ReactionCase{2, 8},
                                           ReactionCase{3, 9}),
                         [](const auto& info) {
                             const int32_t o = info.param.offset;
                             // Test names may not contain a minus sign, so -1 becomes
                             // "OffsetMinus1". The std::string in the middle is needed because two
                             // literals cannot be added.
                             return o < 0 ? "Offset" + std::string("Minus") + std::to_string(-o)
                                          : "Offset" + std::to_string(o);
                         });

// Cycles with a hit at the target ('h') or without any reaction ('s'), from a start level.
struct StreakCase {
    const char* name;
    const char* cycles;
    int32_t startLevel;
    std::vector<int32_t> effects;
    int32_t level;
};

// Found by GoogleTest when it prints a parameter, so a failure shows the case's name and not the
// raw bytes of the struct.
void PrintTo(const StreakCase& c, std::ostream* os) {
    *os << c.name;
}

class EyeStreakTest : public EyeMovementTest, public ::testing::WithParamInterface<StreakCase> {};

// Hits and misses cancel out, and a net two moves the level by one. For "shhh" from 5: the silent
// cycle gives 9 (net -1), the hits give 8 (0), 8 (+1) and 7 (+2), and the level becomes 6. The
// moving cycle sounds 7 or 6 in place of 8 or 9, even when the level is already at its limit of 10
// or 1.
TEST_P(EyeStreakTest, TwoNetHitsOrMissesMoveTheLevel) {
    const StreakCase& c = GetParam();
    ScreenOf(400, 300);
    TrainingEntry& e = Use(kKindEyeBalls, -1);
    e.param(9) = c.startLevel;
    // Has to follow the assignment to param(9), from which it takes the start level.
    TrainingSpeed.LoadFromEntry();
    EyeStart(0);
    for (const char* cycle = c.cycles; *cycle; ++cycle) {
        for (int32_t hop = 0; hop < kEyeSlots; ++hop) {
            EyeHop(0);
            // The window stands at 3 when the target has just been shown, so the reaction falls on
            // the target hop itself.
            if (*cycle == 'h' && EyeState.window == 3) EyeRespond();
        }
    }
    EXPECT_EQ(EffectsWithout(kEyeBeepEffect), c.effects);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), c.level);
    EXPECT_EQ(e.param(9), c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, EyeStreakTest,
    ::testing::Values(StreakCase{"two_hits_raise", "hh", 5, {8, 7}, 6},
                      StreakCase{"not_above_ten", "hh", 10, {8, 7}, 10},
                      StreakCase{"two_silent_cycles_lower", "ss", 5, {9, 6}, 4},
                      StreakCase{"not_below_one", "ss", 1, {9, 6}, 1},
                      StreakCase{"a_miss_delays_the_rise", "shhh", 5, {9, 8, 8, 7}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EyeMovementTest, RandomBorderPointsNeverRepeatASide) {
    ScreenOf(400, 300);
    Use(kKindEyeBalls, -1).param(2) = 2;
    EyeStart(2);
    const EyeGeometry& g = EyeState.geometry;
    int32_t previous = EyeState.lastSide;
    std::array<int, 4> seen{};
    for (int i = 0; i < 2000; ++i) {
        // Read before the hop, which moves EyeState.hop on; the new point is stored in this slot.
        const int32_t slot = EyeState.hop;
        EyeHop(2);
        const int32_t side = EyeState.lastSide;
        ASSERT_NE(side, previous) << "hop " << i;
        const EyePoint p = EyeState.path[2][static_cast<size_t>(slot)];
        // Sides 0 to 3 are top, bottom, right and left. The upper end of each range is left out,
        // so the corner (right, top) counts for the right side and not for the top.
        const bool onSide = side == 0   ? p.y == g.top && p.x >= g.left && p.x < g.right
                            : side == 1 ? p.y == g.bottom && p.x >= g.left && p.x < g.right
                            : side == 2 ? p.x == g.right && p.y >= g.top && p.y < g.bottom
                                        : p.x == g.left && p.y >= g.top && p.y < g.bottom;
        ASSERT_TRUE(onSide) << "hop " << i << " side " << side << " at " << p.x << "," << p.y;
        ++seen[static_cast<size_t>(side)];
        previous = side;
    }
    // An even spread would be about 500 for each side; 300 leaves room for chance and still
    // catches a neglected side.
    for (int n : seen) EXPECT_GT(n, 300);
}

TEST_F(EyeMovementTest, ARunOfPatternTwoStoresItsLevelAndStartsOverAtZero) {
    TrainingEntry& e = Use(kKindEyeBalls, 0);  // thirty seconds
    e.param(1) = 2;
    UserData.UD_EYE1 = 4;
    UserData.UD_EYE2 = 5;
    UserData.UD_EYE3 = 7;
    PrepareEntry();
    // Pattern 2 shows the level remembered in UD_EYE3, though the run itself starts from level 2.
    EXPECT_EQ(e.param(9), 7);
    Key(Qt::Key_Return);  // no reaction in the whole run: the level sinks from 2 to 1
    EXPECT_EQ(TrainingRunning, 0);
    EXPECT_EQ(UserData.UD_EYE3, 1);
    EXPECT_EQ(UserData.UD_EYE1, 4);
    EXPECT_EQ(UserData.UD_EYE2, 5);
    // After pattern 2 the next one is 0 again, and the levels of the other two patterns are
    // untouched.
    EXPECT_EQ(e.param(1), 0);
    EXPECT_EQ(e.param(9), 4);  // the next run's pattern 0 shows its own level
    Key(Qt::Key_Return);       // and that run moves on to pattern 1
    // This run also sinks to 1 and replaces the 4; the entry then shows the 5 remembered for
    // pattern 1.
    EXPECT_EQ(UserData.UD_EYE1, 1);
    EXPECT_EQ(e.param(1), 1);
    EXPECT_EQ(e.param(9), 5);
}

enum class Reaction { Space, Click };

class EyeRunTest : public EyeMovementTest, public ::testing::WithParamInterface<Reaction> {};

TEST_P(EyeRunTest, ReactingToEachTargetRaisesTheLevel) {
    Use(kKindEyeBalls, -1);
    PrepareEntry();
    // Set up before Return is pressed, because that call comes back only after the run has ended.
    // It looks every 5 virtual milliseconds and stops once no training is running.
    Every(5, [this] {
        if (!TrainingRunning) return false;
        // answered is still 0 until the first reaction of a cycle, so each target gets one
        // reaction even though several looks may find the window at 3.
        if (EyeState.window == 3 && EyeState.answered == 0) {
            if (GetParam() == Reaction::Space) {
                Key(Qt::Key_Space);
            } else {
                QWidget* screen = window->findChild<QWidget*>("pnlScreen");
                QTest::mouseClick(screen, Qt::LeftButton, {}, screen->rect().center());
            }
        }
        // Effect 7 marks the risen level, here after the second hit; Escape then ends the run
        // before another target can add effects.
        if (std::count(effects.begin(), effects.end(), 7) > 0) {
            Key(Qt::Key_Escape);
            return false;
        }
        return true;
    });
    Key(Qt::Key_Return);
    EXPECT_EQ(EffectsWithout(kEyeBeepEffect), (std::vector<int32_t>{8, 7}));
    EXPECT_EQ(UserData.UD_EYE1, 3);  // from the start level 2
    // A run ended by Escape moves on to the next pattern too.
    EXPECT_EQ(CurrentEntry().param(1), 1);
}

INSTANTIATE_TEST_SUITE_P(Reactions, EyeRunTest, ::testing::Values(Reaction::Space, Reaction::Click),
                         [](const auto& info) {
                             return std::string(info.param == Reaction::Space ? "Space" : "Click");
                         });

}  // namespace
}  // namespace lumetra::first_exercises
