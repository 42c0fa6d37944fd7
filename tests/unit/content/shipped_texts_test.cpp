// The training texts of the run folder's contents/ as the reader and the scatter exercise take
// them: enough of them, every one marked into phrases that fit the scatter's phrase slot, the
// displays of the later scatter days holding ten phrases or more, and a guidance page with five
// questions for each. The fast-listening recordings and the spoken guidance are there when the
// build could synthesise them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/keyvalue.h"
#include "platform/sjis.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// The scatter exercise's phrase slot holds 14 double-byte characters, and a display reads at most
// 15 phrases, ending early at a line end or a sentence mark.
constexpr int kSlotCharacters = 14;
constexpr int kPhrasesPerDisplay = 15;

// One text in the reader's terms: lines of phrases, each phrase counted in characters (a
// double-byte character or a one-byte one, which the reader widens; marks and spaces not counted).
struct MarkedText {
    int characters = 0;
    int phraseMarks = 0;
    int longestPhrase = 0;
    std::string longestText;          // UTF-8, for the failure message
    std::vector<int> displayPhrases;  // phrases read by each scatter display after the title
    std::vector<int> unmarkedLines;   // lines (1-based) with text and no phrase mark
};

MarkedText ParseMarkedText(const std::string& bytes) {
    MarkedText t;
    std::string phrase;
    int phraseChars = 0, inDisplay = 0, line = 1, marksInLine = 0;
    bool lineHasText = false;
    auto endPhrase = [&] {
        if (phraseChars > t.longestPhrase) {
            t.longestPhrase = phraseChars;
            t.longestText = sjis::ToUtf8(phrase);
        }
        if (phraseChars > 0 && line > 1) ++inDisplay;
        if (inDisplay == kPhrasesPerDisplay) {
            t.displayPhrases.push_back(inDisplay);
            inDisplay = 0;
        }
        phrase.clear();
        phraseChars = 0;
    };
    auto endDisplay = [&] {
        endPhrase();
        if (inDisplay > 0) t.displayPhrases.push_back(inDisplay);
        inDisplay = 0;
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r') continue;
        if (c == '\n') {
            endDisplay();
            if (lineHasText && marksInLine == 0) t.unmarkedLines.push_back(line);
            ++line;
            marksInLine = 0;
            lineHasText = false;
            continue;
        }
        if (c == ' ') continue;
        if (c == '/') {
            ++t.phraseMarks;
            ++marksInLine;
            endPhrase();
            continue;
        }
        if (c == '$') {
            endDisplay();
            continue;
        }
        const size_t width = sjis::IsLeadByte(c) && i + 1 < bytes.size() ? 2 : 1;
        phrase.append(bytes, i, width);
        i += width - 1;
        ++phraseChars;
        ++t.characters;
        lineHasText = true;
    }
    endDisplay();
    return t;
}

TEST(ShippedTexts, ParserCountsPhrasesAndDisplays) {
    const auto sj = [](const char* u) { return sjis::FromUtf8(u); };
    // Title, then a line of 16 phrases: one full display of 15 and one of 1; a sentence mark
    // ends a display early.
    std::string body;
    for (int i = 0; i < 16; ++i) body += sj("あい") + "/";
    const MarkedText t = ParseMarkedText(sj("題") + "/\r\n" + body + "\r\n" + sj("う/え$お/") +
                                         "\r\n" + sj("かき") + "\r\n");
    EXPECT_EQ(t.characters, 1 + 32 + 3 + 2);
    EXPECT_EQ(t.phraseMarks, 1 + 16 + 2);
    EXPECT_EQ(t.displayPhrases, (std::vector<int>{15, 1, 2, 1, 1}));
    EXPECT_EQ(t.unmarkedLines, std::vector<int>{4});
    EXPECT_EQ(ParseMarkedText(sj("題\n") + "A /" + sj("あいうえおかきくけこさしすせそ") + "/")
                  .longestPhrase,
              15);
}

std::map<std::string, MarkedText> ShippedTexts() {
    std::map<std::string, MarkedText> texts;
    for (const auto& e : fs::directory_iterator(fs::path(LUMETRA_DIST_DIR) / "contents")) {
        if (e.path().extension() != ".tav") continue;
        const auto bytes = ReadFileBytes(e.path());
        if (!bytes) continue;
        texts[e.path().stem().string()] = ParseMarkedText(*bytes);
    }
    return texts;
}

TEST(ShippedTexts, LibraryIsLargeAndEveryTextIsMarkedForTheScatterSlot) {
    const auto texts = ShippedTexts();
    ASSERT_GE(texts.size(), 14u);
    int total = 0, displays = 0, full = 0;
    for (const auto& [name, t] : texts) {
        SCOPED_TRACE(name);
        total += t.characters;
        EXPECT_GT(t.phraseMarks, 0);
        EXPECT_TRUE(t.unmarkedLines.empty()) << "line " << t.unmarkedLines.front() << " unmarked";
        EXPECT_LE(t.longestPhrase, kSlotCharacters) << t.longestText;
        const auto rich = std::count_if(t.displayPhrases.begin(), t.displayPhrases.end(),
                                        [](int n) { return n >= 10; });
        // Stories have short lines of dialogue; every text still fills most of its displays.
        EXPECT_GE(rich * 10, static_cast<long>(t.displayPhrases.size()) * 6)
            << rich << " of " << t.displayPhrases.size() << " displays hold 10 phrases";
        displays += static_cast<int>(t.displayPhrases.size());
        full += static_cast<int>(rich);
    }
    EXPECT_GE(total, 80000);
    EXPECT_GE(full * 10, displays * 9) << full << " of " << displays << " displays hold 10 phrases";
}

TEST(ShippedTexts, DefaultTextIsThere) {
    // The program's defaults name this file (its story is another one).
    EXPECT_TRUE(fs::is_regular_file(fs::path(LUMETRA_DIST_DIR) / "contents" /
                                    fs::u8path("ごんぎつね.tav")));
}

// Occurrences of `what` in `text`.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ShippedTexts, EveryTextHasAQuestionPageListedOnTheIndex) {
    const fs::path guide = fs::path(LUMETRA_DIST_DIR) / "guide" / "texts";
    const auto index = ReadFileBytes(guide / "index.html");
    ASSERT_TRUE(index);
    for (const auto& [name, t] : ShippedTexts()) {
        // The default text's page has an ASCII name.
        const std::string page = name == "ごんぎつね" ? "default" : name;
        SCOPED_TRACE(page);
        const auto html = ReadFileBytes(guide / (page + ".html"));
        ASSERT_TRUE(html) << "no question page";
        EXPECT_EQ(Count(*html, "<details>"), 5) << "five questions with their answers";
        EXPECT_EQ(Count(*index, "href=\"" + page + ".html\""), 1);
    }
}

// Length of a 16-bit PCM RIFF WAVE file in seconds, or -1 when it is not one.
double WavSeconds(const std::string& b) {
    auto le = [&](size_t at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = v << 8 | uint8_t(b[at + i]);
        return v;
    };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1;
    uint32_t rate = 0, channels = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const size_t size = le(at + 4, 4), body = at + 8;
        if (body + size > b.size()) return -1;
        if (b.compare(at, 4, "fmt ") == 0 && size >= 16) {
            channels = le(body + 2, 2);
            rate = le(body + 4, 4);
            if (le(body, 2) != 1 || le(body + 14, 2) != 16) return -1;
        } else if (b.compare(at, 4, "data") == 0) {
            return rate && channels ? double(size) / (rate * channels * 2) : -1;
        }
        at = body + size + (size & 1);
    }
    return -1;
}

class ListeningRecording : public testing::TestWithParam<const char*> {};

TEST_P(ListeningRecording, IsSpokenBesideItsText) {
    if (!LUMETRA_RECORDINGS_BUILT) GTEST_SKIP() << "built without espeak-ng or sox";
    const fs::path contents = fs::path(LUMETRA_DIST_DIR) / "contents";
    const std::string name = GetParam();
    const auto ogg = ReadFileBytes(contents / (name + ".ogg"));
    ASSERT_TRUE(ogg) << name << ".ogg missing";
    EXPECT_EQ(ogg->compare(0, 4, "OggS"), 0) << "not an Ogg file";
    EXPECT_GT(ogg->size(), 20000u) << "too short to be a talk";
    const auto text = ReadFileBytes(contents / (name + ".txt"));
    ASSERT_TRUE(text) << "its page text is missing";
    EXPECT_GT(text->size(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(RunFolder, ListeningRecording,
                         testing::Values("013_Kenryoku", "011_Asaichi", "015_Mori"),
                         [](const auto& info) { return std::string(info.param); });

TEST(GuidanceVoices, BothImageTrainingRecordingsAreSpoken) {
    if (!LUMETRA_RECORDINGS_BUILT) GTEST_SKIP() << "built without espeak-ng or sox";
    for (const char* name : {"ImTrn01.wav", "ImTrn02.wav"}) {
        SCOPED_TRACE(name);
        const auto bytes = ReadFileBytes(fs::path(LUMETRA_DIST_DIR) / "contents" / name);
        ASSERT_TRUE(bytes) << "missing";
        // A few minutes of calm guidance with its pauses.
        EXPECT_GT(WavSeconds(*bytes), 120.0);
    }
}

}  // namespace
}  // namespace lumetra
