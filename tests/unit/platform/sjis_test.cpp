#include "platform/sjis.h"

#include <gtest/gtest.h>

namespace lumetra::sjis {
namespace {

TEST(Sjis, RoundTripsJapaneseAndTheCp932Extensions) {
    // 0x5C stays a backslash and ① (NEC extension) converts: the code page is CP932.
    const std::string utf8 = "ごんぎつね、①ソ\\～";
    bool lossless = false;
    std::string bytes = FromUtf8(utf8, &lossless);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(bytes.substr(0, 2), "\x82\xB2");
    EXPECT_NE(bytes.find("\x87\x40"), std::string::npos);     // ①
    EXPECT_NE(bytes.find("\x83\x5C\x5C"), std::string::npos);  // ソ then a real backslash
    EXPECT_EQ(ToUtf8(bytes), utf8);
    EXPECT_EQ(ToUtf16(bytes), u"ごんぎつね、①ソ\\～");
    EXPECT_EQ(FromUtf16(u"ごんぎつね、①ソ\\～"), bytes);
}

TEST(Sjis, BadBytesBecomeReplacementCharacters) {
    EXPECT_EQ(ToUtf8("a\x82"), "a\xEF\xBF\xBD");            // lead byte at the end
    EXPECT_EQ(ToUtf8("\x82\x20z"), "\xEF\xBF\xBD z");       // lead byte with a bad trail
    EXPECT_EQ(ToUtf8(std::string("\0x", 2)), std::string("\0x", 2));
    bool lossless = true;
    EXPECT_EQ(FromUtf8("a\xF0\x9F\x98\x80" "b", &lossless), "a?b");  // an emoji has no CP932 form
    EXPECT_FALSE(lossless);
    EXPECT_EQ(FromUtf8("\xC3", &lossless), "?");  // broken UTF-8
}

// Only text that reads back as itself is stored as it is: a wave dash would come back as a
// full-width tilde, a yen sign as a backslash (a separator in a stored path).
TEST(Sjis, ExactConversionRefusesWhatWouldReadBackAsSomethingElse) {
    EXPECT_EQ(FromUtf8Exactly("ごんぎつね①ソ\\～"), FromUtf8("ごんぎつね①ソ\\～"));
    for (const char* utf8 : {"caf\xC3\xA9", "\xED\x95\x9C", "\xE3\x80\x9C", "\xC2\xA5",
                             "\xE2\x88\x92", "\xF0\x9F\x98\x80", "\xC3"})
        EXPECT_EQ(FromUtf8Exactly(utf8), std::nullopt) << utf8;
}

TEST(Sjis, LeadBytes) {
    for (int c = 0; c < 256; ++c) {
        const bool expected = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        EXPECT_EQ(IsLeadByte(static_cast<unsigned char>(c)), expected) << c;
    }
}

TEST(Sjis, FullWidthForms) {
    struct Case {
        unsigned char in;
        const char* utf8;
    } cases[] = {{'A', "Ａ"}, {'z', "ｚ"}, {'0', "０"}, {' ', "　"}, {'!', "！"},
                 {'\\', "＼"}, {'~', "～"}, {0xB1, "ア"}, {0xA4, "、"}, {0xA1, "。"},
                 {0xDE, "゛"}, {0xDF, "゜"}, {0xA6, "ヲ"}, {0xDD, "ン"}};
    for (const auto& c : cases) {
        std::string fw = FullWidth(c.in);
        ASSERT_EQ(fw.size(), 2u) << int(c.in);
        EXPECT_TRUE(IsLeadByte(static_cast<unsigned char>(fw[0]))) << int(c.in);
        EXPECT_EQ(ToUtf8(fw), c.utf8) << int(c.in);
    }
    // Every printable one-byte character has a two-byte form; control bytes and lead bytes none.
    for (int c = 0x20; c <= 0x7E; ++c) EXPECT_EQ(FullWidth(c).size(), 2u) << c;
    for (int c = 0xA1; c <= 0xDF; ++c) EXPECT_EQ(FullWidth(c).size(), 2u) << c;
    for (int c : {0x00, 0x0A, 0x7F, 0x80, 0x81, 0xA0, 0xE0, 0xFF}) EXPECT_EQ(FullWidth(c), "") << c;
}

TEST(Sjis, CutToBytesNeverSplitsACharacter) {
    const std::string s = "a" "\x82\xA0" "b" "\x82\xA2";  // aあbい
    struct Case {
        size_t n;
        size_t expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {5, 4}, {6, 6}, {100, 6}};
    for (const auto& c : cases) EXPECT_EQ(CutToBytes(s, c.n).size(), c.expected) << c.n;
}

}  // namespace
}  // namespace lumetra::sjis
