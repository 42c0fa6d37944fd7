// The scanf-like field reader of the step menus and metronome scripts: numbers with their sign
// and saturation, tokens between blanks, and what a field that does not parse leaves.
#include "platform/field_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace lumetra {
namespace {

TEST(FieldReaderTest, ReadsNumbersAsScanfDoes) {
    const struct {
        const char* line;
        bool ok;
        int32_t value;
    } cases[] = {
        {"42", true, 42},
        {" \t\r\n\v\f-7", true, -7},
        {"+15x", true, 15},
        {"007", true, 7},
        {"99999999999999999999", true, INT32_MAX},
        {"-99999999999999999999", true, INT32_MIN},
        {"2147483648", true, INT32_MAX},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"+ 3", false, 0},
        {"x1", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        FieldReader r(c.line);
        int32_t v = 0;
        EXPECT_EQ(r.ReadInt(v), c.ok);
        EXPECT_EQ(v, c.value);
    }
}

TEST(FieldReaderTest, ReadsTokensBetweenBlanksAndStopsAtAFieldThatIsNoNumber) {
    FieldReader r("  MTRN\t4 120 abc \x82\xa0\x82\xa2 \r\n");
    std::string token;
    int32_t v = 0;
    ASSERT_TRUE(r.ReadToken(token));
    EXPECT_EQ(token, "MTRN");
    ASSERT_TRUE(r.ReadInt(v));
    EXPECT_EQ(v, 4);
    ASSERT_TRUE(r.ReadInt(v));
    EXPECT_EQ(v, 120);
    EXPECT_FALSE(r.ReadInt(v));  // "abc" stays to be read as a token
    EXPECT_EQ(v, 120);
    ASSERT_TRUE(r.ReadToken(token));
    EXPECT_EQ(token, "abc");
    ASSERT_TRUE(r.ReadToken(token));
    EXPECT_EQ(token, "\x82\xa0\x82\xa2");  // Shift-JIS bytes are token bytes
    EXPECT_FALSE(r.ReadToken(token));
    EXPECT_EQ(token, "\x82\xa0\x82\xa2");
}

}  // namespace
}  // namespace lumetra
