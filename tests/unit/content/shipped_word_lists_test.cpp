// The shipped word lists as their exercises read them: the scatter words and the flash-recall
// words in the one-word-a-line format of the scatter reader, and the kimorimi questions, whose
// small characters must be readable as dots and typeable without guessing the script.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/keyvalue.h"
#include "platform/sjis.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Lines of a run-folder text file (CR LF stripped).
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    const auto bytes = ReadFileBytes(file);
    if (!bytes) return lines;
    std::string line;
    for (char c : *bytes) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Katakana folded onto hiragana, so that ネコ and ねこ count as the same word.
std::u16string Folded(std::u16string w) {
    for (auto& c : w)
        if (c >= u'ァ' && c <= u'ヶ') c = static_cast<char16_t>(c - 0x60);
    return w;
}

// The scatter reader takes each line as one word of at most 17 bytes, stops at 200 words and
// never shows the last one (the closing line).
void ExpectOneWordALine(const std::vector<std::string>& lines, size_t shownAtLeast) {
    EXPECT_LE(lines.size(), 200u);
    EXPECT_GE(lines.size(), shownAtLeast + 1);
    std::set<std::string> seen;
    for (const auto& w : lines) {
        SCOPED_TRACE(sjis::ToUtf8(w));
        EXPECT_FALSE(w.empty());
        EXPECT_LE(w.size(), 17u);
        EXPECT_EQ(w.find_first_of(" \t"), std::string::npos);
        EXPECT_TRUE(seen.insert(w).second) << "repeated";
    }
}

TEST(ShippedWordLists, ScatterWordsAreOneWordALine) {
    ExpectOneWordALine(Lines(fs::path(LUMETRA_DIST_DIR) / "Scat.dat"), 150);
}

// Big words of a kimorimi block: characters per question by block (the level table).
constexpr std::array<size_t, 8> kBlockCharacters = {3, 4, 5, 6, 7, 8, 8, 10};

std::vector<std::u16string> KimorimiLines() {
    std::vector<std::u16string> lines;
    for (const auto& l : Lines(fs::path(LUMETRA_DIST_DIR) / "Kimorimi.dat"))
        lines.push_back(sjis::ToUtf16(l));
    return lines;
}

TEST(ShippedWordLists, FlashWordsAreTheirOwnVocabulary) {
    const auto lines = Lines(fs::path(LUMETRA_DIST_DIR) / "flash.dat");
    // The top level flashes 100 different words.
    ExpectOneWordALine(lines, 100);
    std::set<std::u16string> kimorimi;
    const auto questions = KimorimiLines();
    for (size_t n = 0; n < questions.size(); ++n)
        kimorimi.insert(Folded(questions[n].substr(0, kBlockCharacters[n / 100 % 8])));
    std::set<std::u16string> scatter;
    for (const auto& w : Lines(fs::path(LUMETRA_DIST_DIR) / "Scat.dat"))
        scatter.insert(Folded(sjis::ToUtf16(w)));
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        SCOPED_TRACE(sjis::ToUtf8(lines[i]));
        const auto w = Folded(sjis::ToUtf16(lines[i]));
        EXPECT_FALSE(kimorimi.count(w)) << "also a kimorimi word";
        EXPECT_FALSE(scatter.count(w)) << "also a scatter word";
    }
}

bool IsHiragana(char16_t c) {
    return c >= u'ぁ' && c <= u'ゖ';
}
bool IsKatakana(char16_t c) {
    return (c >= u'ァ' && c <= u'ヺ') || c == u'ー';
}

// Small characters that dots cannot tell apart from another character the learner could type
// (their twin in the other kana or a kanji), small kana, voiced marks and the long-vowel bar.
const std::u16string kUnreadableAsDots =
    u"へヘりリかカきキせセもモやヤべベぺペ"  // hiragana and katakana twins
    u"ロエカタトニハミチヌノオヲホー"  // katakana with a kanji twin (口工力夕卜二八三千又…)
    u"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
    u"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽゔ"
    u"ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポヴ";

TEST(ShippedWordLists, KimorimiQuestionsAreReadableAsDots) {
    const auto lines = KimorimiLines();
    ASSERT_EQ(lines.size(), 800u);
    std::array<std::set<std::u16string>, 8> bigWords;
    for (size_t n = 0; n < lines.size(); ++n) {
        const size_t block = n / 100, count = kBlockCharacters[block];
        const std::u16string& l = lines[n];
        SCOPED_TRACE("line " + std::to_string(n + 1) + " " + sjis::ToUtf8(sjis::FromUtf16(l)));
        ASSERT_EQ(l.size(), 2 * count);
        // One script a line, so the answer is typed in the script the big word is read in.
        const bool hiragana = IsHiragana(l[0]);
        for (char16_t c : l) EXPECT_TRUE(hiragana ? IsHiragana(c) : IsKatakana(c));
        for (size_t k = 0; k < count; ++k) {
            const char16_t small = l[count + k];
            EXPECT_EQ(kUnreadableAsDots.find(small), std::u16string::npos)
                << "small character " << k + 1 << " cannot be told apart as dots";
            EXPECT_NE(small, l[k]) << "a big character drawn with itself";
        }
        bigWords[block].insert(l.substr(0, count));
    }
    for (size_t b = 0; b < bigWords.size(); ++b)
        EXPECT_GE(bigWords[b].size(), 80u) << "block " << b << " repeats its words";
    // The two blocks of eight characters are different questions, not one block twice.
    for (const auto& w : bigWords[5]) EXPECT_FALSE(bigWords[6].count(w));
}

}  // namespace
}  // namespace lumetra
