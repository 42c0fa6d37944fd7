/*
 * Runs the reader of Shift-JIS training texts on real files in a temporary folder, with a
 * simulated host answering its dialogs. A text given in UTF-8 is converted, opened with OpenText
 * and read back as tokens, one for each ReadChar result, so the expected lists show characters and
 * marks in the order of delivery. On that base the tests cover counting and looking ahead without
 * consuming, filling phrase slots, paging through a recording drawer, choosing a file, and
 * switching the unreadable presentation. OpenText works on process-wide settings, so the fixture
 * sets these and the host before each test.
 */
#include "text/training_text.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "../platform/temp_folder.h"
#include "app/settings/settings.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/user_data.h"
#include "engine/timing/timing.h"
#include "platform/simulated_host.h"
#include "platform/sjis.h"

namespace lumetra {
namespace {

// Tokens for what ReadChar delivers: the character in UTF-8, or a marker for an event.
const std::string P = "<phrase>", S = "<sentence>", L = "<line>", E = "<end>";

// The lead and trail bytes are used only for a character result. A result without a token of its
// own is shown as its number, so a failed comparison tells what arrived.
std::string Token(const TextReader& r, int32_t result) {
    switch (result) {
        case kReadCharacter: {
            std::string bytes{static_cast<char>(r.lead), static_cast<char>(r.trail)};
            return sjis::ToUtf8(bytes);
        }
        case kReadLineEnd:
            return L;
        case kReadPhraseMark:
            return P;
        case kReadSentenceMark:
            return S;
        case kReadPageEnd:
            return E;
        default:
            return "<" + std::to_string(result) + ">";
    }
}

// The caller gives a count because the reader starts again at the beginning after the end of the
// text, so the reads never run out.
std::vector<std::string> ReadTokens(TextReader& r, size_t count) {
    std::vector<std::string> out;
    for (size_t i = 0; i < count; ++i) out.push_back(Token(r, r.ReadChar()));
    return out;
}

// Stands in for the screen writer: records the calls and the characters drawn.
class RecordingDrawer : public PageDrawer {
  public:
    // DrawChar is given a position but no character, so the drawer keeps the reader and copies its
    // current lead and trail bytes at each call. It must therefore be the same reader that does
    // the paging.
    explicit RecordingDrawer(const TextReader& r) : reader(r) {}
    void SetupWriter(int32_t n) override {
        // Kept because PerLine hands it back, and the reader asks for it when it lays the text out
        // again.
        perLine = n;
        calls.push_back("setup " + std::to_string(n));
    }
    int32_t PerLine() const override { return perLine; }
    int32_t LineCount() const override { return lines; }
    void ShowScreen(int32_t s) override { calls.push_back("show " + std::to_string(s)); }
    void ClearScreen(int32_t w) override { calls.push_back("clear " + std::to_string(w)); }
    void DrawChar(int32_t line, int32_t column) override {
        drawn.push_back({line, column, reader.lead, reader.trail});
    }
    void CopyWholeToScreen() override { calls.push_back("copy"); }

    struct Drawn {
        int32_t line, column, lead, trail;
    };
    const TextReader& reader;
    int32_t perLine = 0;
    // Together with the characters per line this sets the page size; tests that need another size
    // change it before ShowPage.
    int32_t lines = 2;
    // Drawn characters are recorded apart from the other calls, so the expected call lists stay
    // short and do not depend on the text.
    std::vector<std::string> calls;
    std::vector<Drawn> drawn;
};

class TrainingTextTest : public ::testing::Test {
  protected:
    // The same start for each test: host attached, empty contents folder, fresh user data, and a
    // running training that a failed OpenText has to stop.
    void SetUp() override {
        SetHost(&sim);
        StartFolder = folder.path();
        ContentsFolder = folder.path() / "contents";
        std::filesystem::create_directories(ContentsFolder);
        UserData = UserDataRecord{};
        TrainingRunning = 1;
    }
    // The globals outlive the fixture, so the host pointer is cleared before sim is destroyed.
    void TearDown() override {
        TrainingRunning = 0;
        SetHost(nullptr);
    }

    // Writes the UTF-8 text as Shift-JIS bytes (plus raw bytes after it) and returns its path.
    std::string WriteText(const std::string& name, const std::string& utf8,
                          const std::string& rawTail = "") {
        std::filesystem::path p = ContentsFolder / name;
        // The tail is written without conversion, which allows malformed byte sequences that could
        // not be produced from UTF-8.
        std::ofstream(p, std::ios::binary) << sjis::FromUtf8(utf8) << rawTail;
        return p.string();
    }
    // With no UTF-8 part the file consists of exactly the given bytes.
    std::string WriteRaw(const std::string& name, const std::string& bytes) {
        return WriteText(name, "", bytes);
    }

    testing::TempFolder folder;
    SimulatedHost sim;
    TextReader reader;
};

struct ReadCase {
    const char* name;
    std::string text;  // UTF-8, written as Shift-JIS
    std::string raw;   // raw bytes appended
    // 0 reads as horizontal text and 1 as vertical.
    int32_t direction;
    int32_t unreadableMode;  // 0: presentation off
    // Its length also sets how many reads are made; a list ending in the first character again
    // shows the rewind.
    std::vector<std::string> expected;
};

class ReadCharCases : public TrainingTextTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadCharCases, DeliversCharactersAndEvents) {
    const ReadCase& c = GetParam();
    ASSERT_TRUE(reader.OpenText(WriteText("t.tav", c.text, c.raw)));
    reader.SetDirection(c.direction);
    // This must follow OpenText, which switches the unreadable presentation off.
    if (c.unreadableMode != 0) reader.SelectUnreadableMode(c.unreadableMode);
    EXPECT_EQ(ReadTokens(reader, c.expected.size()), c.expected);
}

// A first space is dropped and the second of a pair is shown, so "a b  c" gives one full-width
// space. After the first "/" or "$", punctuation owes no mark. Mode 1 shows ◎ for double-byte
// characters, but 。 still brings its sentence mark, so marks follow the source character and not
// the shown one. Mode 2 adds 2 to the second byte: あ is 82 A0 and becomes い, 82 A2. The NUL case
// passes its length, 9, because the literal begins with NULs.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadCharCases,
    ::testing::Values(
        // Punctuation owes its mark to the next read; the end of the text is a line end and the
        // reading starts again at the beginning.
        ReadCase{"PunctuationMarks",
                 "あいう、えお。",
                 "",
                 0,
                 0,
                 {"あ", "い", "う", "、", P, "え", "お", "。", S, L, "あ"}},
        ReadCase{
            "FullWidthPunctuationMarks", "あ，い．", "", 0, 0, {"あ", "，", P, "い", "．", S, L}},
        ReadCase{"ExplicitMarksReplacePunctuation",
                 "あい/うえ$お、か",
                 "",
                 0,
                 0,
                 {"あ", "い", P, "う", "え", S, "お", "、", "か", L}},
        ReadCase{"OneByteCharactersBecomeFullWidth",
                 "A1z~ｱｶﾞ",
                 "",
                 0,
                 0,
                 {"Ａ", "１", "ｚ", "～", "ア", "カ", "゛", L}},
        ReadCase{"SpaceSkippedOnceSecondShown", "a b  c", "", 0, 0, {"ａ", "ｂ", "　", "ｃ", L}},
        ReadCase{"CrLfIsOneLineEnd", "あ\r\nい\nう", "", 0, 0, {"あ", L, "い", L, "う", L}},
        ReadCase{
            "VerticalSubstitutions", "→↓↑←，．", "", 1, 0, {"↓", "←", "→", "↑", "、", P, "。", S}},
        ReadCase{"HorizontalKeepsArrows", "→↓，", "", 0, 0, {"→", "↓", "，", P}},
        ReadCase{"VerticalLeavesOneByteCharacters", "a", "", 1, 0, {"ａ", L}},
        ReadCase{"UnreadableMode1HidesDoubleByteOnly", "あAい", "", 0, 1, {"◎", "Ａ", "◎", L}},
        ReadCase{"UnreadableMode1KeepsMarks", "あ。", "", 0, 1, {"◎", "◎", S}},
        ReadCase{"UnreadableMode2ShiftsSecondByte", "あかA", "", 0, 2, {"い", "き", "Ａ"}},
        ReadCase{"UnreadableMode3ChangesNothing", "あ", "", 0, 3, {"あ", L}},
        // Malformed bytes: nothing is drawn for them and the structure survives.
        ReadCase{"LoneLeadByteAtEnd", "あ", "\x82", 0, 0, {"あ", L, "あ"}},
        ReadCase{"LeadByteBeforeNewline", "", "\x82\n\x82\xA0", 0, 0, {L, "あ", L}},
        ReadCase{"NulAndControlBytesSkipped",
                 "",
                 std::string("\0\0\x82\xA0\x01\t\x7F\x80\xFF", 9),
                 0,
                 0,
                 {"あ", L}},
        ReadCase{"SpaceBeforeNewlineOrEnd", "あ \nい ", "", 0, 0, {"あ", L, "い", L, "あ"}},
        ReadCase{"EmptyText", "", "", 0, 0, {L, L}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainingTextTest, EndOfTextWhilePagingIs999AndRewinds) {
    ASSERT_TRUE(reader.OpenText(WriteText("t.tav", "あ")));
    // While this is set, the end of the text arrives as its own result and not as a line end, so
    // paging can tell the two apart.
    reader.pagingActive = true;
    EXPECT_EQ(ReadTokens(reader, 3), (std::vector<std::string>{"あ", E, "あ"}));
    // The current character is the one read after the rewind: 0x82 is the first byte of あ.
    EXPECT_EQ(reader.lead, 0x82);
}

// The marks of a text belong to it: each opened text starts under punctuation marks until it
// meets its own first "/" or "$".
struct OpenedMarksCase {
    const char* name;
    std::string first;   // read to its end first
    std::string second;  // then opened and read
    std::vector<std::string> expected;
};

class MarksOfTheOpenedText : public TrainingTextTest,
                             public ::testing::WithParamInterface<OpenedMarksCase> {};

TEST_P(MarksOfTheOpenedText, AreResetWhenATextIsOpened) {
    const OpenedMarksCase& c = GetParam();
    ASSERT_TRUE(reader.OpenText(WriteText("a.tav", c.first)));
    // The first texts contain no newline, so this line end with lead -1 is the end of the text.
    // Reading that far makes sure that their "/" and "$" were met.
    while (reader.ReadChar() != kReadLineEnd || reader.lead != -1) {
    }
    ASSERT_TRUE(reader.OpenText(WriteText("b.tav", c.second)));
    // Checked before the first read, so the reset comes from opening and not from something met in
    // the new text.
    EXPECT_EQ(reader.explicitMarks, 0);
    EXPECT_EQ(ReadTokens(reader, c.expected.size()), c.expected);
}

// In "MarkedAgain" the first 、 owes a phrase mark, the "/" then gives one and switches the rule,
// and the second 、 is followed directly by え.
INSTANTIATE_TEST_SUITE_P(
    Texts, MarksOfTheOpenedText,
    ::testing::Values(
        OpenedMarksCase{
            "UnmarkedAfterMarked", "あ/い$", "か、き。く", {"か", "、", P, "き", "。", S, "く", L}},
        OpenedMarksCase{"UnmarkedAfterUnmarked", "あ、い", "か。き", {"か", "。", S, "き", L}},
        // A marked text opened again is under punctuation marks until its first "/" again.
        OpenedMarksCase{"MarkedAgain",
                        "あ、い/う",
                        "あ、い/う、え",
                        {"あ", "、", P, "い", P, "う", "、", "え", L}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainingTextTest, OpenTextStartsFreshAndSwitchesUnreadableOff) {
    ASSERT_TRUE(reader.OpenText(WriteText("a.tav", "あ、い")));
    reader.SelectUnreadableMode(1);
    // Both leftovers would show in the next text: the owed mark as an extra phrase token, and mode
    // 1 as ◎ in place of か.
    ReadTokens(reader, 2);  // あ and 、: a phrase mark is owed
    ASSERT_TRUE(reader.OpenText(WriteText("b.tav", "か")));
    EXPECT_EQ(reader.unreadableOn, 0);
    EXPECT_EQ(ReadTokens(reader, 2), (std::vector<std::string>{"か", L}));
}

// The count covers characters up to the n-th mark, without the marks: three marks give ab, cd and
// ef, which is 6. From "cd" the end of the text is no mark, so four marks run over cd, ef, gh with
// the first ab, and cd again, which is 10.
TEST_F(TrainingTextTest, ChunkLengthCountsWithoutConsuming) {
    ASSERT_TRUE(reader.OpenText(WriteText("t.tav", "ab/cd/ef/gh")));
    EXPECT_EQ(reader.ChunkLength(3), 6);
    EXPECT_EQ(reader.ChunkLength(1), 2);
    EXPECT_EQ(reader.ChunkLength(0), 0);
    EXPECT_EQ(ReadTokens(reader, 3), (std::vector<std::string>{"ａ", "ｂ", P}));
    // From "cd/..." the fourth mark lies past the end: counting wraps to the start.
    EXPECT_EQ(reader.ChunkLength(4), 10);
    // The count went past the end and over the start, yet the next read is still the first
    // character after the consumed mark.
    EXPECT_EQ(Token(reader, reader.ReadChar()), "ｃ");
}

TEST_F(TrainingTextTest, ChunkLengthStopsAtSentenceAndLimit) {
    ASSERT_TRUE(reader.OpenText(WriteText("t.tav", "ab\ncd$ef/g")));
    // All five marks are not reached: ab and cd are counted, and the "$" ends the count.
    EXPECT_EQ(reader.ChunkLength(5), 4);  // line end skipped, sentence mark stops

    ASSERT_TRUE(reader.OpenText(WriteText("long.tav", std::string(300, 'x'))));
    // With no mark in 300 characters the count gives up once it has passed 100, so a long unmarked
    // text cannot hold it up.
    EXPECT_EQ(reader.ChunkLength(2), 101);

    ASSERT_TRUE(reader.OpenText(WriteText("lines.tav", "\n\n\n")));
    EXPECT_EQ(reader.ChunkLength(1), 0);  // a text without characters or marks ends the count
}

TEST_F(TrainingTextTest, ChunkLengthKeepsTheOwedMarkAndCharacter) {
    ASSERT_TRUE(reader.OpenText(WriteText("t.tav", "あ、いう、え")));
    // あ and 、 are read, so the reader now holds 、 as its current character and owes the phrase
    // mark.
    ReadTokens(reader, 2);
    EXPECT_EQ(reader.ChunkLength(2), 3);  // the owed mark, then いう、 and its mark
    // No read happens here: Token shows the lead and trail bytes, which the count had to put back.
    EXPECT_EQ(Token(reader, kReadCharacter), "、");
    EXPECT_EQ(ReadTokens(reader, 2), (std::vector<std::string>{P, "い"}));
}

// Looking ahead for the line-start rule delivers what the reads then deliver, and stops at
// the line end (also at the end of the text, which it does not rewind).
TEST_F(TrainingTextTest, PeekAheadShowsTheNextReadsWithoutConsumingThem) {
    ASSERT_TRUE(reader.OpenText(WriteText("t.tav", "あ、いう\nえ/お")));
    ReadTokens(reader, 2);  // あ、 with its mark owed
    const auto tokens = [](const std::vector<TextReader::Ahead>& ahead) {
        std::vector<std::string> out;
        // This second reader opens nothing; it only carries the lead and trail bytes, because
        // Token takes them from a reader.
        TextReader shown;
        for (const TextReader::Ahead& a : ahead) {
            shown.lead = a.lead;
            shown.trail = a.trail;
            out.push_back(Token(shown, a.result));
        }
        return out;
    };
    // Five results are asked for and four come back, as the line end closes the list.
    const std::vector<std::string> ahead = tokens(reader.PeekAhead(5));
    EXPECT_EQ(ahead, (std::vector<std::string>{P, "い", "う", L}));
    EXPECT_EQ(Token(reader, kReadCharacter), "、") << "the current character is kept";
    EXPECT_EQ(ReadTokens(reader, 4), ahead);
    EXPECT_EQ(tokens(reader.PeekAhead(1)), (std::vector<std::string>{"え"}));
    // Here the end of the text closes the list and shows as a line end. The reads below then
    // deliver the same four tokens before starting again at あ.
    EXPECT_EQ(tokens(reader.PeekAhead(9)), (std::vector<std::string>{"え", P, "お", L}));
    EXPECT_EQ(ReadTokens(reader, 5), (std::vector<std::string>{"え", P, "お", L, "あ"}));
}

// Counting ahead leaves the reader as it was: a "/" or "$" met while counting does not switch
// the marks of the characters before it, so the text is read as it was counted.
struct LookAheadCase {
    const char* name;
    std::string text;
    // In each case these reads end before the first "/" or "$", so punctuation still gives the
    // marks when the count begins.
    size_t readFirst;  // tokens read before the count
    int32_t n;         // ChunkLength argument
    int32_t counted;
    std::vector<std::string> thenRead;
};

class ChunkLengthLookAhead : public TrainingTextTest,
                             public ::testing::WithParamInterface<LookAheadCase> {};

TEST_P(ChunkLengthLookAhead, CountsAsTheTextIsThenRead) {
    const LookAheadCase& c = GetParam();
    ASSERT_TRUE(reader.OpenText(WriteText("t.tav", c.text)));
    ReadTokens(reader, c.readFirst);
    EXPECT_EQ(reader.ChunkLength(c.n), c.counted);
    // Counting passes a "/" or "$" in each case, so the flag must have been put back; left at 1,
    // it would take the marks from the punctuation still to be read.
    EXPECT_EQ(reader.explicitMarks, 0);
    EXPECT_EQ(ReadTokens(reader, c.thenRead.size()), c.thenRead);
}

// あは、 and いう make 3 + 2 = 5. In the "$" case あ、 and い make 3, and the sentence mark ends the count
// before a third phrase. Across the line end あい、 and うえ make 5. With a mark owed, that mark is the
// first of the three, then い、 and う add 2 + 1 = 3.
INSTANTIATE_TEST_SUITE_P(
    Texts, ChunkLengthLookAhead,
    ::testing::Values(
        // The first two phrases end at 、 and at the "/": read the same way afterwards.
        LookAheadCase{"SlashAheadOfPunctuation",
                      "あは、いう/え",
                      0,
                      2,
                      5,
                      {"あ", "は", "、", P, "い", "う", P, "え"}},
        LookAheadCase{"DollarAheadOfPunctuation",
                      "あ、い$う。",
                      0,
                      3,
                      3,
                      {"あ", "、", P, "い", S, "う", "。", L}},
        // Line ends are passed over by the count; the reading stops at them as ever.
        LookAheadCase{"SlashOnTheNextLine",
                      "あい、う\nえ/お",
                      0,
                      2,
                      5,
                      {"あ", "い", "、", P, "う", L, "え", P, "お"}},
        // From the middle, with a mark owed: it is counted, and still owed afterwards.
        LookAheadCase{
            "OwedMarkBeforeTheSlash", "あ、い、う/え", 2, 3, 3, {P, "い", "、", P, "う", P, "え"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainingTextTest, ReadPhraseFillsTheSlotWithoutOverflow) {
    ASSERT_TRUE(reader.OpenText(WriteText("t.tav", "あいう/え$" + std::string(20, 'k') + "/お")));
    // The array is longer than the slot and filled with a known byte, so a write past the slot
    // shows up in the check below.
    std::array<char, 40> storage;
    storage.fill('\x55');
    std::span<char> slot(storage.data(), kPhraseSlotSize);

    // The result tells how the phrase ended: 0 at a phrase mark, 1 at a sentence mark or at the
    // end of the text.
    EXPECT_EQ(reader.ReadPhrase(slot), 0);
    EXPECT_EQ(sjis::ToUtf8(slot.data()), "あいう");
    EXPECT_EQ(reader.ReadPhrase(slot), 1);
    EXPECT_EQ(sjis::ToUtf8(slot.data()), "え");

    // 20 characters: 14 whole ones fit with the NUL; the rest of the phrase is dropped.
    EXPECT_EQ(reader.ReadPhrase(slot), 0);
    // Each k is widened to two bytes, so the phrase would need 40. The cut falls between
    // characters, at 14 × 2 = 28, and leaves no half character before the NUL.
    EXPECT_EQ(std::string(slot.data()).size(), 28u);
    EXPECT_EQ(storage[28], '\0');
    for (size_t i = kPhraseSlotSize; i < storage.size(); ++i) EXPECT_EQ(storage[i], '\x55');
    // The slot begins with お, so the six dropped characters were consumed with their phrase and
    // not left for this call.
    EXPECT_EQ(reader.ReadPhrase(slot), 1);  // お then the end of the text
    EXPECT_EQ(sjis::ToUtf8(slot.data()), "お");

    EXPECT_EQ(reader.ReadPhrase(std::span<char>()), 0);  // an empty slot is never written
}

TEST_F(TrainingTextTest, PagesForwardBackAndPastTheEnd) {
    UserData.UD_BKDR = 0;
    RecordingDrawer drawer(reader);
    reader.SetPageDrawer(&drawer);
    // 3 characters a line, 2 lines a page: "abcdefghij" fills one page and a part of another;
    // the marks are not drawn and do not take a column.
    ASSERT_TRUE(reader.OpenText(WriteText("t.tav", "abc/def$ghij")));
    auto page = [&](int32_t step) {
        // Cleared so that each page is judged alone. The call list is not cleared, which is why it
        // is compared after the first page only.
        drawer.drawn.clear();
        int32_t n = reader.ShowPage(step, 3);
        std::string text;
        for (const auto& d : drawer.drawn) {
            text +=
                sjis::ToUtf8(std::string{static_cast<char>(d.lead), static_cast<char>(d.trail)});
        }
        // ShowPage returns the number of characters drawn, without the marks.
        EXPECT_EQ(n, static_cast<int32_t>(drawer.drawn.size()));
        return text;
    };
    EXPECT_EQ(page(0), "ａｂｃｄｅｆ");
    // The copy to the screen comes last, after the writer is set up and the screen cleared.
    EXPECT_EQ(drawer.calls, (std::vector<std::string>{"setup 3", "show 1", "clear 1", "copy"}));
    EXPECT_EQ(drawer.drawn.back().line, 1);
    EXPECT_EQ(drawer.drawn.back().column, 2);
    EXPECT_EQ(page(1), "ｇｈｉｊ");
    // The second page ran into the end of the text, which makes it the last page; a further step
    // forward draws it again.
    EXPECT_EQ(reader.lastPage, 1);
    EXPECT_EQ(page(1), "ｇｈｉｊ");  // the last page again
    EXPECT_EQ(reader.currentPage, 1);
    EXPECT_EQ(page(-1), "ａｂｃｄｅｆ");
    EXPECT_EQ(page(-1), "ａｂｃｄｅｆ");  // page 0 stays
    EXPECT_EQ(reader.currentPage, 0);
    EXPECT_EQ(page(1), "ｇｈｉｊ");
    // If this stayed set, later ordinary reads would get the page end result at the end of the
    // text.
    EXPECT_FALSE(reader.pagingActive);
    EXPECT_EQ(reader.Direction(), 0);
}

TEST_F(TrainingTextTest, PageLinesFollowSourceLines) {
    UserData.UD_BKDR = 1;
    RecordingDrawer drawer(reader);
    drawer.lines = 3;
    reader.SetPageDrawer(&drawer);
    ASSERT_TRUE(reader.OpenText(WriteText("t.tav", "あ\nいうえお\n")));
    // With 3 characters a line, あ stands alone because of its newline, いうえ fills the second line
    // and お wraps to the third. That makes 5 characters; the final newline draws nothing.
    EXPECT_EQ(reader.ShowPage(0, 3), 5);
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const auto& d : drawer.drawn) cells.emplace_back(d.line, d.column);
    EXPECT_EQ(cells,
              (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}));
    // The test does not call SetDirection, so the 1 comes from UD_BKDR.
    EXPECT_EQ(reader.Direction(), 1);
}

TEST_F(TrainingTextTest, PageTableDropsTheOldestStartWhenFull) {
    UserData.UD_BKDR = 0;
    RecordingDrawer drawer(reader);
    // One line of 2 characters makes a page, so the 210 characters give 105 pages.
    drawer.lines = 1;
    reader.SetPageDrawer(&drawer);
    // 105 pages of 2 characters each, every character different.
    std::string bytes;
    for (int i = 0; i < 210; ++i) {
        // The index is coded in the two bytes, 64 trail values for each lead: character 64 is 8A
        // 80 and character 209 is 8C 91. This keeps the trail between 80 and BF, which a
        // double-byte character allows.
        bytes += static_cast<char>(0x89 + i / 64);
        bytes += static_cast<char>(0x80 + i % 64);
    }
    ASSERT_TRUE(reader.OpenText(WriteRaw("t.tav", bytes)));
    auto firstOfPage = [&](int32_t step) {
        drawer.drawn.clear();
        reader.ShowPage(step, 2);
        // Undoes the coding above. Halving the index gives the page's place in the text,
        // independent of what the reader calls its current page.
        int i = (drawer.drawn[0].lead - 0x89) * 64 + (drawer.drawn[0].trail - 0x80);
        return i / 2;
    };
    EXPECT_EQ(firstOfPage(0), 0);
    // An ASSERT here, because each step builds on the one before and a first failure would repeat
    // down the loop.
    for (int k = 1; k < 100; ++k) ASSERT_EQ(firstOfPage(1), k);
    EXPECT_EQ(firstOfPage(1), 100);
    // The 101st page is shown, but the number stays at 99: the table holds 100 page starts, and
    // the oldest was dropped to make room. From here currentPage is a place in the table and not a
    // page number of the text.
    EXPECT_EQ(reader.currentPage, 99);
    // Stepping back and forward again shows that the remaining starts moved down together and
    // still match their pages.
    EXPECT_EQ(firstOfPage(-1), 99);
    EXPECT_EQ(firstOfPage(1), 100);
}

TEST_F(TrainingTextTest, ShowPageNeedsAnOpenFile) {
    RecordingDrawer drawer(reader);
    reader.SetPageDrawer(&drawer);
    // Nothing is drawn or cleared, so the screen keeps what it showed.
    EXPECT_EQ(reader.ShowPage(0, 24), 0);
    EXPECT_TRUE(drawer.calls.empty());
}

TEST_F(TrainingTextTest, MissingTextOpensTheChooser) {
    const std::string chosen = WriteText("chosen.tav", "か");
    sim.QueueFileAnswer(std::filesystem::path(chosen));
    // The stored name is in CP932 with Windows separators, the form in which the user data keeps
    // it.
    ASSERT_TRUE(reader.OpenText(sjis::FromUtf8("C:\\nowhere\\ごんぎつね.tav")));
    ASSERT_EQ(sim.FileDialogs().size(), 1u);
    const FileDialogRequest& r = sim.FileDialogs()[0];
    EXPECT_EQ(r.title, "訓練用テキストファイルの設定");
    EXPECT_EQ(r.filter, "テキスト (*.tav)|*.TAV|すべて表示|*.*");
    EXPECT_EQ(r.startFolder, folder.path() / "contents");
    EXPECT_EQ(r.fileName, "");
    EXPECT_TRUE(r.mustExist);
    // The choice replaces the stored name, so the next start finds the file without asking.
    EXPECT_EQ(UserData.UD_TEXT, chosen);
    EXPECT_EQ(reader.path, chosen);
    EXPECT_EQ(ContentsFolder, folder.path() / "contents");
    EXPECT_EQ(TrainingRunning, 1);
    EXPECT_EQ(Token(reader, reader.ReadChar()), "か");
}

TEST_F(TrainingTextTest, ChosenFileInAnotherFolderBecomesTheContentsFolder) {
    std::filesystem::create_directories(folder.path() / "books");
    const std::filesystem::path other = folder.path() / "books" / "x.tav";
    std::ofstream(other) << "a";
    sim.QueueFileAnswer(other);
    ASSERT_TRUE(reader.OpenText(""));
    // A ".tav" is used where it lies, so its folder becomes the contents folder. An imported text
    // is written into the existing contents folder instead.
    EXPECT_EQ(ContentsFolder, folder.path() / "books");
}

TEST_F(TrainingTextTest, CancelledChooserStopsTheTraining) {
    // The empty optional stands for a cancelled dialog. It stops the training without a message,
    // because the learner made the choice.
    sim.QueueFileAnswer(std::nullopt);
    EXPECT_FALSE(reader.OpenText("missing.tav"));
    EXPECT_EQ(TrainingRunning, 0);
    EXPECT_TRUE(sim.MessageBoxes().empty());
    EXPECT_FALSE(reader.IsOpen());
    // A reader without a text answers with a line end, so a caller that reads on gets an ordinary
    // event.
    EXPECT_EQ(reader.ReadChar(), kReadLineEnd);
}

TEST_F(TrainingTextTest, ChosenFileMissingShowsItsMessage) {
    // The chooser's answer names a file that is not there. It is refused with one warning and does
    // not get into the user data.
    sim.QueueFileAnswer(folder.path() / "gone.tav");
    EXPECT_FALSE(reader.OpenText("missing.tav"));
    EXPECT_EQ(TrainingRunning, 0);
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_EQ(sim.MessageBoxes()[0].text, "指定されたファイルが見つかりません。");
    EXPECT_EQ(sim.MessageBoxes()[0].caption, "確認");
    EXPECT_EQ(sim.MessageBoxes()[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(UserData.UD_TEXT.empty());
}

TEST_F(TrainingTextTest, FileThatCannotBeOpenedShowsItsMessage) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer runtimes need descriptors of their own while the limit below is 0.
    GTEST_SKIP() << "not under the address sanitizer";
#endif
    // Written before the limit is lowered, because creating the file needs a descriptor too.
    const std::string p = WriteText("t.tav", "あ");
    // No descriptor left for the process: the file is there but cannot be opened.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    // Only the soft limit is lowered. An ordinary process could not raise the hard limit again,
    // and the limit has to be restored below.
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    // The result is kept and checked after the limit is restored. A failed ASSERT in between would
    // leave the whole test process without descriptors.
    const bool opened = reader.OpenText(p);
    setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_FALSE(opened);
    EXPECT_EQ(TrainingRunning, 0);
    // The file exists, so the chooser is not offered; the message also differs from the one for a
    // chosen file that is not there.
    EXPECT_TRUE(sim.FileDialogs().empty());
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_EQ(sim.MessageBoxes()[0].text, "テキストファイルが見つかりません。");
    EXPECT_EQ(sim.MessageBoxes()[0].caption, "確認");
    EXPECT_EQ(sim.MessageBoxes()[0].icon, MsgIcon::Warning);
}

TEST_F(TrainingTextTest, StoredWindowsNameFindsTheFileInAnyCase) {
    WriteText("gon.tav", "ご");
    // Separator and case both differ from the real "contents/gon.tav", and the relative name is
    // looked up from the start folder.
    ASSERT_TRUE(reader.OpenText("CONTENTS\\Gon.TAV"));
    EXPECT_TRUE(sim.FileDialogs().empty());
    EXPECT_EQ(Token(reader, reader.ReadChar()), "ご");
}

TEST_F(TrainingTextTest, HugeLineAndNulFileStayBounded) {
    ASSERT_TRUE(reader.OpenText(WriteRaw("big.tav", std::string(10 * 1024 * 1024, 'a') + "/b")));
    // The same limit of 101 holds here, so the count does not run through the 10 MiB before the
    // "/".
    EXPECT_EQ(reader.ChunkLength(1), 101);
    std::array<char, kPhraseSlotSize> slot{};
    // ReadPhrase does go through the whole phrase to its mark, keeps the first 14 characters and
    // leaves the reader at "b".
    EXPECT_EQ(reader.ReadPhrase(slot), 0);
    EXPECT_EQ(std::string(slot.data()).size(), 28u);
    EXPECT_EQ(ReadTokens(reader, 2), (std::vector<std::string>{"ｂ", L}));

    ASSERT_TRUE(reader.OpenText(WriteRaw("nul.tav", std::string(10 * 1024 * 1024, '\0'))));
    // NUL bytes deliver nothing, so the first read passes over the whole file and reports its end.
    EXPECT_EQ(reader.ReadChar(), kReadLineEnd);
    EXPECT_EQ(reader.ChunkLength(2), 0);
}

struct UnreadableSwitchCase {
    const char* name;
    int32_t kind;
    int32_t running;
    int32_t modeBefore;  // 0: off, with mode 3 selected
    int32_t select;      // SelectUnreadableMode argument, or 0 to call SetUnreadableOn(setOn)
    int32_t setOn;
    // Whether the text is expected to be laid out again: a clear, then a setup with the line
    // length in use.
    bool relaid;
};

class UnreadableSwitches : public TrainingTextTest,
                           public ::testing::WithParamInterface<UnreadableSwitchCase> {};

TEST_P(UnreadableSwitches, LayOutAgainWhenTheFontTurns) {
    const UnreadableSwitchCase& c = GetParam();
    RecordingDrawer drawer(reader);
    // Set directly and not through SetupWriter, so the call list starts empty. The 17 then shows
    // that the reader takes the length from the drawer.
    drawer.perLine = 17;
    reader.SetPageDrawer(&drawer);
    reader.SetRunningKindQuery([&] { return c.kind; });
    // The starting mode is prepared with no training running, because selecting it during one
    // could lay the text out and add calls to the list.
    TrainingRunning = 0;
    if (c.modeBefore != 0) {
        reader.SelectUnreadableMode(c.modeBefore);
    } else {
        // The fields are set by hand to get mode 3 selected but switched off, a state in which
        // switching on turns the text upside down.
        reader.unreadableMode = 3;
        reader.unreadableOn = 0;
    }
    TrainingRunning = c.running;
    if (c.select == 0) {
        reader.SetUnreadableOn(c.setOn);
        EXPECT_EQ(reader.unreadableOn, c.setOn);
    } else {
        EXPECT_EQ(reader.SelectUnreadableMode(c.select), c.select);
    }
    std::vector<std::string> expected;
    if (c.relaid) expected = {"clear 2", "setup 17"};
    EXPECT_EQ(drawer.calls, expected);
}

// The text is laid out again when mode 3 begins or ends during a training: 3 to 1 does it, 2 to 1
// does not, and nothing does with running at 0. Switching off what is already off depends on the
// kind: 6 lays out again, 5 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSwitches,
    ::testing::Values(UnreadableSwitchCase{"OnInBlock", 7, 1, 0, 0, 1, true},
                      UnreadableSwitchCase{"OnInLineCatch", 6, 1, 0, 0, 1, true},
                      UnreadableSwitchCase{"OnInChase", 5, 1, 0, 0, 1, true},
                      UnreadableSwitchCase{"OnWithoutTraining", 7, 0, 0, 0, 1, false},
                      // The panel's "off" (and the checkpoints) during an upside-down training:
                      // the text stands upright again at once, in the chase too.
                      UnreadableSwitchCase{"OffInChaseFromUpsideDown", 5, 1, 3, 0, 0, true},
                      UnreadableSwitchCase{"OffInBlockFromUpsideDown", 7, 1, 3, 0, 0, true},
                      UnreadableSwitchCase{"OffInChaseAlreadyOff", 5, 1, 0, 0, 0, false},
                      UnreadableSwitchCase{"OffInLineCatchAlreadyOff", 6, 1, 0, 0, 0, true},
                      UnreadableSwitchCase{"OffInChaseFromFlatMode", 5, 1, 2, 0, 0, false},
                      UnreadableSwitchCase{"SelectUpsideDown", 5, 1, 0, 3, 0, true},
                      UnreadableSwitchCase{"SelectOffFromUpsideDown", 7, 1, 3, -1, 0, true},
                      UnreadableSwitchCase{"SelectOtherFromUpsideDown", 7, 1, 3, 1, 0, true},
                      UnreadableSwitchCase{"SelectBetweenFlatModes", 7, 1, 2, 1, 0, false},
                      UnreadableSwitchCase{"SelectUpsideDownWithoutTraining", 7, 0, 0, 3, 0,
                                           false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainingTextTest, SelectUnreadableModeSetsThePresentation) {
    EXPECT_EQ(reader.SelectUnreadableMode(2), 2);
    EXPECT_EQ(reader.unreadableOn, 1);
    EXPECT_EQ(reader.unreadableMode, 2);
    // -1 is returned like a mode but only switches the presentation off. The mode stays at 2, so
    // it can be switched on again as it was.
    EXPECT_EQ(reader.SelectUnreadableMode(-1), -1);
    EXPECT_EQ(reader.unreadableOn, 0);
    EXPECT_EQ(reader.unreadableMode, 2);
    // A number outside the modes does not switch the presentation on.
    reader.SelectUnreadableMode(7);
    EXPECT_EQ(reader.unreadableOn, 0);
}

TEST_F(TrainingTextTest, UserDataDirectionReachesTheReader) {
    // The hook acts on the global TrainingText and not on the fixture's reader, so the direction
    // is checked there.
    InstallTrainingTextHooks();
    CallHook(CurriculumSlots.SetTextDirection, 0);
    EXPECT_EQ(TrainingText.Direction(), 0);
    CallHook(CurriculumSlots.SetTextDirection, 1);
    EXPECT_EQ(TrainingText.Direction(), 1);
    // The slot is global, so it is emptied again to keep later tests in the process from calling
    // the hook.
    CurriculumSlots.SetTextDirection = nullptr;
}

}  // namespace
}  // namespace lumetra
