/*
 * Checks how many characters LineLength gives to a line of five cells, and which characters may
 * not begin or end a line. In the table, 5 is a full line, a smaller number means that characters
 * move down to the next line, and 6 means that one mark hangs past the last cell. The last checks
 * cover the step from Shift-JIS byte pairs to the code points the rule works on.
 */
#include "text/line_breaking.h"

#include <gtest/gtest.h>

#include <string>

namespace lumetra {
namespace {

struct BreakCase {
    const char* name;
    // Reaches past the fifth character where the text goes on, because a break is judged by what
    // would start the next line as well as by what ends this one.
    std::u32string upcoming;  // the text's line from the line's first cell on
    // Whether one character may stand beyond the fifth cell; a second one never fits.
    bool hangingRoom;
    int32_t expected;  // characters the line takes, of 5 per line
};

class LineLengthCases : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineLengthCases, BreaksWhereTheRuleAllows) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(LineLength(c.upcoming, 5, c.hangingRoom), c.expected);
}

// In TwoClosingMarksMoveDownTogether, hanging the bracket would leave the full stop to start the
// next line, so the character before them moves down as well: 4. In
// BracketAndMarkLeaveOneCharacter, breaks after 5, 4, 3 or 2 would all put a closing bracket
// first, which leaves 1. Where no break is allowed at all, the line stays full at 5.
INSTANTIATE_TEST_SUITE_P(
    LineStartRule, LineLengthCases,
    ::testing::Values(BreakCase{"TextLineEndsFirst", U"あいう", false, 5},
                      BreakCase{"TextLineEndsAtTheLastCell", U"あいうえお", false, 5},
                      BreakCase{"PlainTextBreaksFull", U"あいうえおかき", true, 5},
                      BreakCase{"FullStopMovesTheCharacterBeforeItDown", U"あいうえお。か", false,
                                4},
                      BreakCase{"FullStopHangsWhereThereIsRoom", U"あいうえお。か", true, 6},
                      BreakCase{"HangingMarkFollowedByTheLineEnd", U"あいうえお、", true, 6},
                      BreakCase{"HorizontalCommaAndStop", U"あいうえお，．か", false, 4},
                      BreakCase{"TwoClosingMarksMoveDownTogether", U"あいうえお」。か", true, 4},
                      BreakCase{"ClosingBracketsOfEveryKind", U"あいうえお）』】〉》", false, 4},
                      BreakCase{"SmallKanaStaysWithItsSyllable", U"あいうえきょう", false, 4},
                      BreakCase{"SmallKanaHangsWhereThereIsRoom", U"あいうえきょう", true, 6},
                      BreakCase{"LongVowelMarkStaysWithItsWord", U"あいうえコーヒー", false, 4},
                      BreakCase{"SmallKatakanaAndTheSmallKe", U"あいうえかヶァ", true, 4},
                      BreakCase{"OpeningBracketMovesToTheNextLine", U"あいうえ「おか", true, 4},
                      BreakCase{"OpeningBracketBeforeAClosingMark", U"あいうえ「」お", true, 4},
                      BreakCase{"OpeningBracketsOfEveryKind", U"あいう（『【〈《", false, 3},
                      BreakCase{"OpeningBracketAtTheStartIsKept", U"「おかきくけこ", false, 5},
                      BreakCase{"NowhereToBreakKeepsTheLineFull", U"。。。。。。。", false, 5},
                      BreakCase{"BracketAndMarkLeaveOneCharacter", U"あ「」」」」。", false, 1}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

TEST(LineStartRule, CharacterClasses) {
    for (char32_t c : U"、。，．）」』】〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー") {
        // The loop runs over the literal's whole array, including its terminating zero, which is
        // not a character to test.
        if (c == 0) continue;
        EXPECT_TRUE(CannotStartLine(c)) << static_cast<uint32_t>(c);
        // The two classes must not overlap: a character in one is checked to be absent from the
        // other.
        EXPECT_FALSE(CannotEndLine(c)) << static_cast<uint32_t>(c);
    }
    for (char32_t c : U"（「『【〈《") {
        if (c == 0) continue;
        EXPECT_TRUE(CannotEndLine(c)) << static_cast<uint32_t>(c);
        EXPECT_FALSE(CannotStartLine(c)) << static_cast<uint32_t>(c);
    }
    // Full-width question and exclamation marks are in neither class, so a line may begin with
    // them.
    for (char32_t c : U"あア漢Ａ１◎・？！") {
        if (c == 0) continue;
        EXPECT_FALSE(CannotStartLine(c) || CannotEndLine(c)) << static_cast<uint32_t>(c);
    }
    // The reader's Shift-JIS characters reach the rule as these code points.
    EXPECT_EQ(RuleCharacter(0x81, 0x42), U'。');
    EXPECT_EQ(RuleCharacter(0x81, 0x75), U'「');
    EXPECT_EQ(RuleCharacter(0x83, 0x62), U'ッ');
    // A first value of -1, which no byte can have, gives code point zero.
    EXPECT_EQ(RuleCharacter(-1, 0), char32_t{0});
}

}  // namespace
}  // namespace lumetra
