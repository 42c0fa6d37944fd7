// The three text exercises on the simulated host: what each step places on the screen (read back
// cell by cell from the pixels), when it asks to be paced, the chase's pauses, the growing phrase
// count of line catch, the groups and running text of block, the upside-down presentation, and a
// block training run through the training window on a real text.

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/control_panel.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/launcher_slots.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "engine/speed_model.h"
#include "engine/training_timer.h"
#include "exercises/registry.h"
#include "platform/fonts.h"
#include "platform/simulated_host.h"
#include "platform/sjis.h"
#include "text/block.h"
#include "text/chase.h"
#include "text/line_catch.h"
#include "text/screen_writer.h"
#include "text/training_text.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 600;
constexpr int kH = 400;
const char kMarkerUtf8[] = "◎";

// The UTF-8 characters of a string, one by one.
std::vector<std::string> Characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

bool Blank(const QImage& img, const QRect& cell) {
    const QRect r = cell.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0) return false;
    return true;
}

// The cell of (line, column) as the writer would draw ch there on a black ground.
QImage ExpectedCell(int32_t line, int32_t column, const std::string& utf8) {
    const QRect cell = CharCell(line, column);
    QImage img(cell.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    const std::u16string u = sjis::ToUtf16(sjis::FromUtf8(utf8));
    const auto& r = WriterFont()->Render(u.empty() ? 0 : u[0], TextColour());
    if (!r.image.isNull()) {
        QPainter p(&img);
        p.drawImage(CharPosition(line, column) + r.offset - cell.topLeft(), r.image);
    }
    return img;
}

// What the screen shows at (line, column): one of the candidate characters, " " for an empty
// cell, "?" for anything else.
std::string CellText(const QImage& screen, int32_t line, int32_t column,
                     const std::vector<std::string>& candidates) {
    const QRect cell = CharCell(line, column);
    if (Blank(screen, cell)) return " ";
    const QImage shown = screen.copy(cell).convertToFormat(QImage::Format_RGB32);
    for (const std::string& c : candidates)
        if (ExpectedCell(line, column, c) == shown) return c;
    return "?";
}

class TextExercisesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHost(&sim);
        folder = fs::temp_directory_path() /
                 ("lumetra_textex_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        savedUser = UserData;
        savedMenu = StepMenu;
        UserData.UD_FONT = DefaultFontName();
        UserData.UD_FCOL = 0xFFFFFF;
        UserData.UD_BCOL = 0;
        UserData.UD_CHR1 = 20;
        UserData.UD_CHR2 = 27;
        UserData.UD_CHR3 = 39;
        SettingsStore = DefaultSettings();
        TrainingText.direction = 0;
        TrainingText.unreadableOn = 0;
        TrainingText.unreadableMode = 1;
        TrainingText.explicitMarks = 0;
        TrainingText.pendingMark = 0;
        MenuPosition = 0;
        TrainingRunning = 1;
        SetScreenSize(kW, kH);
    }
    void TearDown() override {
        TrainingText.CloseText();
        TrainingText.SetRunningKindQuery({});
        TrainingText.SetPageDrawer(nullptr);
        TrainingRunning = 0;
        UserData = savedUser;
        StepMenu = savedMenu;
        SetHost(nullptr);
        fs::remove_all(folder);
    }

    // The current entry: the catalogue's row of kind with the given variant.
    TrainingEntry& Use(int32_t kind, int32_t variant) {
        TrainingEntry& e = StepMenu[0];
        e = CatalogueRow(kind);
        e.param(1) = variant;
        e.param(3) = 0;
        return e;
    }

    // Opens a training text written from UTF-8; the candidates for reading cells are its
    // characters and the marker.
    void Text(const std::string& utf8) {
        const fs::path p = folder / "t.tav";
        std::ofstream(p, std::ios::binary) << sjis::FromUtf8(utf8);
        ASSERT_TRUE(TrainingText.OpenText(p.string()));
        candidates = Characters(utf8);
        candidates.push_back(kMarkerUtf8);
    }

    // One line of the screen, column by column.
    std::string Line(int32_t line, const QImage& screen = ScreenImage) const {
        std::string s;
        for (int32_t c = 0; c < ScreenGrid.perLine; ++c) s += CellText(screen, line, c, candidates);
        return s;
    }
    // Lines shown with anything on them.
    int ShownLines() const {
        int n = 0;
        for (int32_t l = 0; l < ScreenGrid.lineCount; ++l)
            if (Line(l).find_first_not_of(' ') != std::string::npos) ++n;
        return n;
    }

    SimulatedHost sim;
    fs::path folder;
    UserDataRecord savedUser;
    StepMenuType savedMenu{};
    std::vector<std::string> candidates;
};

std::string Spaces(int n) {
    return std::string(static_cast<size_t>(n), ' ');
}

// Characters between the two markers of a shown line.
int MarkedLength(const std::string& line) {
    const std::string m = kMarkerUtf8;
    const size_t a = line.find(m);
    const size_t b = line.find(m, a + m.size());
    if (a == std::string::npos || b == std::string::npos) return -1;
    return static_cast<int>(Characters(line.substr(a + m.size(), b - a - m.size())).size());
}

// n characters of a row of distinct kana, starting at its from-th (no punctuation among them).
std::string Kana(int n, int from = 0) {
    static const std::vector<std::string> row = Characters(
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわ"
        "を");
    std::string s;
    for (int i = 0; i < n; ++i) s += row[static_cast<size_t>(from + i) % row.size()];
    return s;
}

TEST_F(TextExercisesTest, LineCatchCentresAShortLineBetweenMarkers) {
    Use(kKindLineCatch, 0);
    Text("あい。\nかき。\n");
    EXPECT_EQ(LineCatchStep(0, 0, true), 0);
    EXPECT_EQ(ScreenGrid.perLine, 24);  // W = 22 and two more
    EXPECT_EQ(Line(0), Spaces(24)) << "the first call only sets up";

    EXPECT_EQ(LineCatchStep(0, 0, false), 1);
    EXPECT_EQ(Line(0), Spaces(9) + "◎あい。◎" + Spaces(10));
    EXPECT_EQ(LineCatch.catchColumn, 13);

    // The sentence ended the line; the line end after it gives an empty line, then the next
    // sentence comes one line further down, alone on the screen.
    EXPECT_EQ(LineCatchStep(0, 0, false), 1);
    EXPECT_EQ(LineCatchStep(0, 0, false), 1);
    EXPECT_EQ(Line(0), Spaces(24));
    EXPECT_EQ(Line(2), Spaces(9) + "◎かき。◎" + Spaces(10));
}

TEST_F(TextExercisesTest, LineCatchVariantsOneAndTwoStartAtColumnOne) {
    Use(kKindLineCatch, 1);
    Text("あい。かき。さし。すせ。");
    LineCatchStep(1, 0, true);
    LineCatchStep(1, 0, false);
    EXPECT_EQ(Line(0), "◎あい。◎" + Spaces(19));
}

TEST_F(TextExercisesTest, LineCatchVariantTwoGathersThreeLines) {
    Use(kKindLineCatch, 2);
    Text("あい、かき、さし、すせ、たち、なに、はひ、まみ。やゆ、らり、");
    LineCatchStep(2, 0, true);
    std::vector<int32_t> shown;
    for (int i = 0; i < 3; ++i) shown.push_back(LineCatchStep(2, 0, false));
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(Line(0), "◎あい、かき、◎" + Spaces(16));
    EXPECT_EQ(Line(1), "◎さし、すせ、◎" + Spaces(16));
    EXPECT_EQ(Line(2), "◎たち、なに、◎" + Spaces(16));
    // Three phrases are allowed now, but the sentence ends after two: shown at once, alone.
    EXPECT_EQ(LineCatchStep(2, 0, false), 1);
    EXPECT_EQ(ShownLines(), 1);
    EXPECT_EQ(Line(3), "◎はひ、まみ。◎" + Spaces(16));
}

TEST_F(TextExercisesTest, LineCatchInVerticalWritingMovesLeft) {
    TrainingText.direction = 1;
    Use(kKindLineCatch, 0);
    Text("あい。かき。");
    LineCatchStep(0, 0, true);
    LineCatchStep(0, 0, false);
    EXPECT_EQ(Line(0), Spaces(9) + "◎あい。◎" + Spaces(10));
    LineCatchStep(0, 0, false);
    EXPECT_EQ(Line(1), Spaces(9) + "◎かき。◎" + Spaces(10));
    EXPECT_LT(CharCell(1, 10).left(), CharCell(0, 10).left());
    EXPECT_GT(CharCell(0, 13).top(), CharCell(0, 9).top()) << "the line runs downwards";
}

struct PhraseRunCase {
    const char* name;
    int32_t chr1;  // UD_CHR1: W = chr1 + 2
    int32_t variant;
    std::vector<int> phrases;  // phrases on each shown line
};

TEST_F(TextExercisesTest, LineCatchPhraseCountGrowsAndStartsAgain) {
    std::string text;
    for (int i = 0; i < 80; ++i) text += "あい、";
    text += "。\n";
    const PhraseRunCase cases[] = {
        // W = 42: lines of up to ten three-character phrases fit, so only the count of ten
        // starts it again.
        {"wideGrowsToTen", 40, 0, {2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 3}},
        // W = 22: at most 18 characters; six phrases from column 1 end past W - 4.
        {"narrowLineStartsAgain", 20, 1, {2, 3, 4, 5, 6, 2, 3}},
        // Centred lines reach past W - 4 sooner: five phrases end at column 19.
        {"narrowCentred", 20, 0, {2, 3, 4, 5, 2, 3}},
    };
    for (const PhraseRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        UserData.UD_CHR1 = c.chr1;
        Use(kKindLineCatch, c.variant);
        Text(text);
        ASSERT_EQ(LineCatchStep(c.variant, 0, true), 0);
        std::vector<int> got;
        for (size_t i = 0; i < c.phrases.size(); ++i) {
            ASSERT_EQ(LineCatchStep(c.variant, 0, false), 1);
            const int32_t line =
                LineCatch.catchLine == 0 ? ScreenGrid.lineCount - 1 : LineCatch.catchLine - 1;
            const int len = MarkedLength(Line(line));
            got.push_back(len < 0 ? -1 : len / 3);
        }
        EXPECT_EQ(got, c.phrases);
        TrainingText.CloseText();
    }
}

struct LongPhraseCase {
    const char* name;
    int32_t variant;
    int32_t direction;
    std::string text;
    std::vector<std::string> lines;  // each shown line, in order
};

// A phrase too long for a line (W - 3 characters or more) is shown in even pieces that fit,
// each between its two markers, in the order of the text; what follows it goes on as usual.
TEST_F(TextExercisesTest, LineCatchShowsAPhraseTooLongForALineInPieces) {
    // UD_CHR1 = 10: W = 12, a line holds at most 8 characters, the grid 14.
    const std::string longPhrase = "あいうえおかきくけこさしすせ、";  // 15: pieces of 8 and 7
    const LongPhraseCase cases[] = {
        {"centred",
         0,
         0,
         longPhrase + "たち。",
         {Spaces(2) + "◎あいうえおかきく◎" + Spaces(2), Spaces(2) + "◎けこさしすせ、◎" + Spaces(3),
          Spaces(4) + "◎たち。◎" + Spaces(5)}},
        {"fromColumnOne",
         1,
         0,
         longPhrase + "たち。",
         {"◎あいうえおかきく◎" + Spaces(4), "◎けこさしすせ、◎" + Spaces(5),
          "◎たち。◎" + Spaces(9)}},
        {"vertical",
         0,
         1,
         longPhrase + "たち。",
         {Spaces(2) + "◎あいうえおかきく◎" + Spaces(2), Spaces(2) + "◎けこさしすせ、◎" + Spaces(3),
          Spaces(4) + "◎たち。◎" + Spaces(5)}},
        // 21 characters: three pieces of 7; the last one is a whole phrase again and the next
        // phrase does not fit beside it.
        {"threePieces",
         1,
         0,
         Kana(20) + "、なに。",
         {"◎" + Kana(7) + "◎" + Spaces(5), "◎" + Kana(7, 7) + "◎" + Spaces(5),
          "◎" + Kana(6, 14) + "、◎" + Spaces(5), "◎なに。◎" + Spaces(9)}},
        // No marks at all: the count runs on to its limit; the line end still ends a piece.
        {"noMarksInTheText",
         1,
         0,
         Kana(12) + "\n",
         {"◎" + Kana(8) + "◎" + Spaces(4), "◎" + Kana(4, 8) + "◎" + Spaces(8)}},
    };
    UserData.UD_CHR1 = 10;
    for (const LongPhraseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrainingText.direction = c.direction;
        Use(kKindLineCatch, c.variant);
        Text(c.text);
        ASSERT_EQ(LineCatchStep(c.variant, 0, true), 0);
        ASSERT_EQ(ScreenGrid.perLine, 14);
        for (size_t i = 0; i < c.lines.size(); ++i) {
            ASSERT_EQ(LineCatchStep(c.variant, 0, false), 1);
            EXPECT_EQ(Line(LineCatch.catchLine - 1), c.lines[i]) << "line " << i;
            EXPECT_LT(LineCatch.catchColumn, ScreenGrid.perLine) << "the closing marker is shown";
        }
        TrainingText.CloseText();
    }
}

struct DrawnCountCase {
    const char* name;
    int32_t kind;
    int32_t variant;
    std::string text;
    int calls;           // steps after the first
    int64_t characters;  // text characters the shown steps drew (not the markers)
    int64_t paced;       // steps that asked to be paced
};

// What line catch and running text count for their real pace. The cases run one after another
// on the same state, so each also shows that a training's first step starts the count again.
TEST_F(TextExercisesTest, LineCatchAndRunningTextCountTheCharactersOfTheirPacedSteps) {
    std::string phrases;
    for (int i = 0; i < 80; ++i) phrases += "あい、";
    const DrawnCountCase cases[] = {
        // W = 42: three lines a shown step, of 2, 3 and 4 phrases of 3 characters.
        {"lineCatchGathered", kKindLineCatch, 2, phrases, 9, 3 * 3 * (2 + 3 + 4), 3},
        // A line end after each sentence is a shown step of its own, with nothing on it.
        {"lineCatchLineEnds", kKindLineCatch, 0, "あい。\nかき。\n", 4, 6, 4},
        {"runningTextLineEnds", kKindBlock, 1, "あいうえお。\nかきくけこ。\n", 4, 12, 4},
    };
    UserData.UD_CHR1 = 40;
    for (const DrawnCountCase& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.kind, c.variant);
        Text(c.text);
        const auto step = [&c](bool first) {
            return c.kind == kKindLineCatch ? LineCatchStep(c.variant, 0, first)
                                            : BlockStep(c.variant, UserData.UD_CHR1, first, 1);
        };
        step(true);
        int64_t paced = 0;
        for (int i = 0; i < c.calls; ++i) paced += step(false);
        EXPECT_EQ(paced, c.paced);
        const int64_t characters =
            c.kind == kKindLineCatch ? LineCatch.paceCharacters : Block.paceCharacters;
        const int64_t steps = c.kind == kKindLineCatch ? LineCatch.paceSteps : Block.paceSteps;
        EXPECT_EQ(characters, c.characters);
        EXPECT_EQ(steps, c.paced);
        TrainingText.CloseText();
    }
}

TEST_F(TextExercisesTest, BlockVariantTwoShowsItsLinesTogether) {
    Use(kKindBlock, 2);
    UserData.UD_CHR1 = 10;
    Text("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもや。");
    EXPECT_EQ(BlockStep(2, 10, true, 6), 0);
    std::vector<int32_t> shown;
    for (int i = 0; i < 6; ++i) {
        shown.push_back(BlockStep(2, 10, false, 6));
        if (i < 5) {
            EXPECT_EQ(ShownLines(), 0) << "nothing is shown before the group is full";
        }
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(ShownLines(), 6);
    EXPECT_EQ(Line(0), "◎あいうえおかきくけこ◎");
    EXPECT_EQ(Line(1), "◎さしすせそたちつてと◎");
    // The end of the text ends a block line early, the closing marker staying at its column;
    // reading goes on from the beginning of the text.
    EXPECT_EQ(Line(3), "◎まみむめもや。" + Spaces(3) + "◎");
    EXPECT_EQ(Line(4), "◎あいうえおかきくけこ◎");
}

TEST_F(TextExercisesTest, BlockGroupOfZeroLinesShowsEachLine) {
    Use(kKindBlock, 2);
    Text("あいうえおかきくけこさしすせそ");
    BlockStep(2, 10, true, 0);
    EXPECT_EQ(BlockStep(2, 10, false, 0), 1);
    EXPECT_EQ(BlockStep(2, 10, false, 0), 1);
    EXPECT_EQ(ShownLines(), 1) << "the next step begins on a cleared screen";
    EXPECT_EQ(Line(1), "◎さしすせそ" + Spaces(5) + "◎");
}

TEST_F(TextExercisesTest, BlockVariantZeroMovesDownOneLineAtATime) {
    Use(kKindBlock, 0);
    Text("あいうえおかきくけこさしすせそたちつてと");
    EXPECT_EQ(BlockStep(0, 10, true, 6), 0);
    EXPECT_EQ(BlockStep(0, 10, false, 6), 1);
    EXPECT_EQ(BlockStep(0, 10, false, 6), 1);
    EXPECT_EQ(ShownLines(), 1);
    EXPECT_EQ(Line(1), "◎さしすせそたちつてと◎");
}

TEST_F(TextExercisesTest, BlockRunningTextWrapsAfterSPlusOneCharacters) {
    Use(kKindBlock, 1);
    Text("あいうえおかきくけこさしすせそ。たちつ、てと。\nなに。");
    EXPECT_EQ(BlockStep(1, 10, true, 6), 0);
    EXPECT_EQ(BlockStep(1, 10, false, 6), 1);
    EXPECT_EQ(Line(0), "あいうえおかきくけこさ" + Spaces(1));
    EXPECT_EQ(Line(1), "しすせそ。" + Spaces(7));
    // The next sentence goes on on the same line, and the page is kept.
    EXPECT_EQ(BlockStep(1, 10, false, 6), 1);
    EXPECT_EQ(Line(0), "あいうえおかきくけこさ" + Spaces(1));
    // Its 。 would begin the next line: it hangs in the free cell past this one.
    EXPECT_EQ(Line(1), "しすせそ。たちつ、てと。");
    EXPECT_EQ(Line(2), Spaces(12));
    // Then the line end: an empty step that moves on one line; the next sentence starts there.
    EXPECT_EQ(BlockStep(1, 10, false, 6), 1);
    EXPECT_EQ(BlockStep(1, 10, false, 6), 1);
    EXPECT_EQ(Line(3), "なに。" + Spaces(9));
}

TEST_F(TextExercisesTest, BlockFillsAPageThenStartsANewOne) {
    Use(kKindBlock, 1);
    std::string text;
    for (int i = 0; i < 40; ++i) text += "あい。\n";
    Text(text);
    BlockStep(1, 10, true, 6);
    const int32_t lines = ScreenGrid.lineCount;
    // Each sentence is followed by its line end: two steps per line.
    for (int32_t i = 0; i < 2 * lines; ++i) BlockStep(1, 10, false, 6);
    EXPECT_EQ(ShownLines(), lines);
    EXPECT_EQ(Block.blockLine, 0);
    BlockStep(1, 10, false, 6);
    EXPECT_EQ(ShownLines(), 1);
    EXPECT_EQ(Line(0), "あい。" + Spaces(9));
}

struct RunningPageCase {
    const char* name;
    int32_t direction;
    std::string text;
    int32_t pageCharacters;  // S + 1 characters a line, times the grid's lines
    std::string nextLine;    // the first line of the next page
};

// Running text never loses what it read: a sentence that runs past the last line of the page
// goes on at the top of the next page, and a page that ends with its sentence is followed by
// the next sentence, not by an empty page.
TEST_F(TextExercisesTest, BlockRunningTextCarriesASentenceOverToTheNextPage) {
    const RunningPageCase cases[] = {
        // 6 lines of 11: the second sentence has 46 characters on the first page, 14 after.
        {"sentenceRunsOver", 0, Kana(19) + "。" + Kana(59, 19) + "。\n", 66,
         Kana(11, 19 + 46) + " "},
        {"sentenceFillsThePage", 0, Kana(65) + "。" + Kana(5, 20) + "。\n", 66,
         Kana(5, 20) + "。" + Spaces(6)},
        {"overTwoPages", 0, Kana(149) + "。\n", 66, Kana(11, 66) + " "},
        // 12 lines of 11.
        {"vertical", 1, Kana(139) + "。\n", 132, Kana(7, 132) + "。" + Spaces(4)},
    };
    for (const RunningPageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrainingText.direction = c.direction;
        Use(kKindBlock, 1);
        Text(c.text);
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        ASSERT_EQ(BlockStep(1, 10, true, 6), 0);
        const std::vector<std::string> text = Characters(c.text);

        int steps = 0;
        do {
            ASSERT_EQ(BlockStep(1, 10, false, 6), 1);
            ASSERT_LT(++steps, 10);
        } while (Block.blockLine != 0 || Block.blockColumn != 0);
        std::string page;
        for (int32_t l = 0; l < ScreenGrid.lineCount; ++l) page += Line(l);
        std::erase(page, ' ');
        std::string expected;
        for (int32_t i = 0; i < c.pageCharacters; ++i) expected += text[static_cast<size_t>(i)];
        EXPECT_EQ(page, expected) << "the page is full with the text read so far";

        ASSERT_EQ(BlockStep(1, 10, false, 6), 1);
        EXPECT_EQ(Line(0), c.nextLine);
        TrainingText.CloseText();
    }
}

struct ChasePauseCase {
    const char* name;
    int32_t level, variant;
    uint64_t pageMs;  // time spent in the steps of one page, first character of the next included
};

TEST_F(TextExercisesTest, ChasePausesAtAFullPageAndAtLineEnds) {
    UserData.UD_CHR1 = 20;
    const ChasePauseCase cases[] = {
        {"level10", 10, 0, 100},
        {"level8", 8, 0, 100},
        {"level7", 7, 0, 200},
        {"level4", 4, 0, 200},
        {"level1", 1, 0, 300},
        {"level3", 3, 0, 300},
        {"lineEndsVariant1", 10, 1, 10 * 200 + 100},
        {"lineEndsVariant2", 1, 2, 10 * 200 + 300},
    };
    for (const ChasePauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrainingEntry& e = Use(kKindChase, c.variant);
        e.param(2) = 4;
        std::string text;
        for (int i = 0; i < 30; ++i) text += "あ\n";
        Text(text);
        ChasePrepare(e);
        ASSERT_EQ(Chase.chaseLines, 10);
        const uint64_t start = sim.NowMs();
        // Per line: the character, then the line end.
        for (int i = 0; i < 2 * 10; ++i) EXPECT_TRUE(ChaseStep(c.variant, c.level));
        EXPECT_EQ(Chase.chaseLine, 10);
        // (The guide frame of variant 2 crosses the cells it frames.)
        if (c.variant != 2) {
            EXPECT_EQ(Line(9), "あ" + Spaces(19));
        }
        ChaseStep(c.variant, c.level);
        EXPECT_EQ(sim.NowMs() - start, c.pageMs);
        if (c.variant != 2) {
            EXPECT_EQ(Line(0), "あ" + Spaces(19)) << "a new page";
            EXPECT_EQ(ShownLines(), 1);
        }
        TrainingText.CloseText();
    }
}

TEST_F(TextExercisesTest, ChaseWritesCharacterByCharacterAndWrapsLongLines) {
    UserData.UD_CHR1 = 8;
    TrainingEntry& e = Use(kKindChase, 0);
    Text("あい、うえおかきくけ\nこ");
    ChasePrepare(e);
    EXPECT_TRUE(ScreenShown());
    ASSERT_GE(Chase.chaseLines, 3);
    ChaseStep(0, 5);
    ChaseStep(0, 5);
    EXPECT_EQ(Line(0), "あい" + Spaces(6));
    for (int i = 0; i < 6; ++i) ChaseStep(0, 5);  // 、 (its phrase mark is passed over) to き
    EXPECT_EQ(Line(0), "あい、うえおかき");
    EXPECT_EQ(Chase.chaseLine, 1) << "a full line moves on";
    for (int i = 0; i < 3; ++i) ChaseStep(0, 5);  // くけ and the line end
    EXPECT_EQ(Line(1), "くけ" + Spaces(6));
    ChaseStep(0, 5);
    EXPECT_EQ(Line(2), "こ" + Spaces(7)) << "a line end draws nothing and goes to the next line";
}

TEST_F(TextExercisesTest, ChaseInVerticalWritingRunsDownFromTheRightEdge) {
    TrainingText.direction = 1;
    UserData.UD_CHR1 = 10;
    TrainingEntry& e = Use(kKindChase, 0);
    Text("あいう\nか");
    ChasePrepare(e);
    for (int i = 0; i < 5; ++i) ChaseStep(0, 5);
    EXPECT_EQ(Line(0), "あいう" + Spaces(7));
    EXPECT_EQ(Line(1), "か" + Spaces(9));
    EXPECT_GT(CharCell(0, 0).left(), CharCell(1, 0).left());
    EXPECT_FALSE(Blank(ScreenImage, CharCell(0, 0).intersected(QRect(kW / 2, 0, kW / 2, kH))));
}

TEST_F(TextExercisesTest, ChaseTakesANewCharacterSizeAtOnce) {
    UserData.UD_CHR1 = 20;
    UserData.UD_CHR2 = 10;
    TrainingEntry& e = Use(kKindChase, 0);
    Text("あいうえおかきくけこさしすせそたちつてと");
    ChasePrepare(e);
    for (int i = 0; i < 3; ++i) ChaseStep(0, 5);
    e.param(3) = 1;  // the size selector of the control panel
    ChaseStep(0, 5);
    EXPECT_EQ(ScreenGrid.perLine, 10);
    EXPECT_EQ(Chase.chasePerLine, 10);
    EXPECT_EQ(ShownLines(), 1);
    EXPECT_EQ(Line(0), "え" + Spaces(9)) << "the page starts again in the new size";
}

TEST_F(TextExercisesTest, GuideFrameOfTheChaseIsGreen) {
    UserData.UD_CHR1 = 10;
    TrainingEntry& e = Use(kKindChase, 2);
    e.param(2) = 4;
    Text("あいうえおかきくけこ");
    ChasePrepare(e);
    ChaseStep(2, 5);
    const QRect cell = CharCell(0, 0);
    EXPECT_EQ(ScreenImage.pixel(cell.left() - 2, cell.center().y()), qRgb(0, 128, 0));
    EXPECT_EQ(ScreenImage.pixel(cell.left() + 4 * cell.width() + 3, cell.center().y()),
              qRgb(0, 128, 0))
        << "the frame spans param2 characters";
}

// The line-start rule on the grid: where the text's next line would begin with a closing mark
// (or the line end with an opening bracket), in both directions.
struct LineStartCase {
    const char* name;
    int32_t direction;
    std::string text;
    std::vector<std::string> lines;  // the first lines of the screen
};

// Chase and page lines fill the grid, so the character before the mark moves down with it.
TEST_F(TextExercisesTest, ChaseAndPagesMoveTheCharacterBeforeAFullStopDown) {
    const LineStartCase chase[] = {
        {"horizontal",
         0,
         "あいうえおかきく。けこ",
         {"あいうえおかき" + Spaces(1), "く。けこ" + Spaces(4)}},
        {"vertical",
         1,
         "あいうえおかきく。けこ",
         {"あいうえおかき" + Spaces(1), "く。けこ" + Spaces(4)}},
        {"openingBracket",
         0,
         "あいうえおかき「くけ",
         {"あいうえおかき" + Spaces(1), "「くけ" + Spaces(5)}},
        {"smallKana",
         1,
         "あいうえおかきしょう",
         {"あいうえおかき" + Spaces(1), "しょう" + Spaces(5)}},
    };
    UserData.UD_CHR1 = 8;
    for (const LineStartCase& c : chase) {
        SCOPED_TRACE(std::string("chase ") + c.name);
        TrainingText.direction = c.direction;
        TrainingEntry& e = Use(kKindChase, 0);
        Text(c.text);
        ChasePrepare(e);
        for (size_t i = 0; i < Characters(c.text).size(); ++i) ChaseStep(0, 5);
        for (size_t l = 0; l < c.lines.size(); ++l)
            EXPECT_EQ(Line(static_cast<int32_t>(l)), c.lines[l]) << "line " << l;
        TrainingText.CloseText();
    }

    // The listening exercise's pages, 24 characters a line: the page holds every character.
    TrainingText.SetPageDrawer(&WriterPageDrawer());
    for (int32_t direction : {0, 1}) {
        SCOPED_TRACE(direction == 1 ? "page vertical" : "page horizontal");
        UserData.UD_BKDR = direction;
        Text(Kana(24) + "。" + Kana(3, 30) + "\n" + Kana(2, 40));
        EXPECT_EQ(TrainingText.ShowPage(0, 24), 24 + 1 + 3 + 2);
        EXPECT_EQ(Line(0), Kana(23) + Spaces(1));
        EXPECT_EQ(Line(1), Kana(1, 23) + "。" + Kana(3, 30) + Spaces(19));
        EXPECT_EQ(Line(2), Kana(2, 40) + Spaces(22));
        EXPECT_EQ(WriterVertical(), direction == 1);
        TrainingText.CloseText();
    }
}

// Running text has a free cell past its S + 1 characters: the mark hangs there. Block lines
// fill their markers, so there the character before it moves down to the next block line.
TEST_F(TextExercisesTest, BlockHangsAFullStopOrMovesItDownWithTheCharacterBeforeIt) {
    for (int32_t direction : {0, 1}) {
        SCOPED_TRACE(direction == 1 ? "vertical" : "horizontal");
        TrainingText.direction = direction;
        Use(kKindBlock, 1);
        Text(Kana(11) + "。" + Kana(3, 11) + "。");
        BlockStep(1, 10, true, 6);
        EXPECT_EQ(BlockStep(1, 10, false, 6), 1);
        EXPECT_EQ(Line(0), Kana(11) + "。");
        EXPECT_TRUE(Blank(ScreenImage, CharCell(1, 0))) << "nothing begins the next line";
        BlockStep(1, 10, false, 6);
        EXPECT_EQ(Line(1), Kana(3, 11) + "。" + Spaces(8));
        TrainingText.CloseText();

        Use(kKindBlock, 0);
        Text(Kana(10) + "。" + Kana(3, 10) + "\n");
        BlockStep(0, 10, true, 6);
        EXPECT_EQ(BlockStep(0, 10, false, 6), 1);
        EXPECT_EQ(Line(0), "◎" + Kana(9) + Spaces(1) + "◎");
        EXPECT_EQ(BlockStep(0, 10, false, 6), 1);
        EXPECT_EQ(Line(1), "◎" + Kana(1, 9) + "。" + Kana(3, 10) + Spaces(5) + "◎");
        TrainingText.CloseText();
    }
}

// A line of line catch ends with its sentence; the closing bracket after it hangs inside the
// line's markers rather than begin the next line.
TEST_F(TextExercisesTest, LineCatchHangsAClosingBracketAtTheEndOfItsLine) {
    for (int32_t direction : {0, 1}) {
        SCOPED_TRACE(direction == 1 ? "vertical" : "horizontal");
        TrainingText.direction = direction;
        Use(kKindLineCatch, 1);
        Text("「あいう。」かき。");
        LineCatchStep(1, 0, true);
        EXPECT_EQ(LineCatchStep(1, 0, false), 1);
        if (direction == 0) {
            EXPECT_EQ(Line(0), "◎「あいう。」◎" + Spaces(16));
        }
        // The turned bracket of vertical writing reaches a pixel into the cell above it: read
        // its own cell and the marker after it.
        EXPECT_EQ(CellText(ScreenImage, 0, 6, candidates), "」");
        EXPECT_EQ(CellText(ScreenImage, 0, 7, candidates), "◎");
        EXPECT_EQ(LineCatchStep(1, 0, false), 1);
        EXPECT_EQ(Line(1), "◎かき。◎" + Spaces(19));
        TrainingText.CloseText();
    }
}

TEST_F(TextExercisesTest, UpsideDownDuringABlockTrainingClearsAndTurnsTheFont) {
    for (int32_t direction : {0, 1}) {
        SCOPED_TRACE(direction);
        TrainingText.direction = direction;
        TrainingText.SetRunningKindQuery([] { return kKindBlock; });
        TrainingText.SetPageDrawer(&WriterPageDrawer());
        Use(kKindBlock, 0);
        Text("あいうえおかきくけこさしすせそたちつてと");
        BlockStep(0, 10, true, 6);
        BlockStep(0, 10, false, 6);
        ASSERT_EQ(ShownLines(), 1);

        TrainingText.SelectUnreadableMode(3);
        EXPECT_TRUE(Blank(ScreenImage, ScreenImage.rect())) << "the screen is cleared";
        EXPECT_TRUE(WriterUpsideDown());
        EXPECT_EQ(WriterFont()->Escapement(), direction == 1 ? 90 : 180);
        EXPECT_EQ(ScreenGrid.perLine, 12);

        BlockStep(0, 10, false, 6);
        EXPECT_EQ(Line(1), "◎さしすせそたちつてと◎");
        // Upside down, the first column lies at the far end: bottom right in horizontal
        // writing, bottom left in vertical writing.
        const QRect first = CharCell(1, 0);
        EXPECT_GT(first.top(), kH / 2);
        if (direction == 0) {
            EXPECT_GT(first.left(), kW / 2);
        } else {
            EXPECT_LT(first.left(), kW / 2);
        }

        TrainingText.SelectUnreadableMode(-1);
        EXPECT_FALSE(WriterUpsideDown());
        TrainingText.CloseText();
    }
}

// The exercises as the training loop sees them.
class NoWindow : public ExerciseWindow {
  public:
    void ShowInstructions(const std::string&, const std::string&) override {}
    void HideInstructions() override {}
    void ShowBrainMessage(const std::string&) override {}
    void HideBrainMessage() override {}
    void SetFirstEditVisible(bool) override {}
};

TEST_F(TextExercisesTest, FirstStepOfLineCatchAndBlockIsNotPaced) {
    ClearExercises();
    RegisterExercises();
    PeerSlots = PeerSlotTable{};
    NoWindow window;
    TrainingSpeed.currentLevel = 3;
    for (int32_t kind : {kKindLineCatch, kKindBlock}) {
        SCOPED_TRACE(kind);
        TrainingEntry& e = Use(kind, 0);
        Text("あい。かき。");
        Exercise& x = ExerciseFor(kind);
        EXPECT_EQ(x.Step(e, window, true), StepResult::kDone);
        EXPECT_EQ(x.Step(e, window, false), StepResult::kPaced);
        TrainingText.CloseText();
    }
    TrainingEntry& e = Use(kKindBlock, 2);
    e.param(2) = 2;
    Text("あい。かき。");
    Exercise& x = ExerciseFor(kKindBlock);
    x.Step(e, window, true);
    EXPECT_EQ(x.Step(e, window, false), StepResult::kDone) << "a gathered line goes straight on";
    EXPECT_EQ(x.Step(e, window, false), StepResult::kPaced);
    ClearExercises();
}

// A block training in the training window on a real text: the text opens at the start, the
// steps show block lines, the unreadable presentation chosen during the training is switched
// off at the 20 % checkpoint, and the finish closes the text.
class TextTrainingWindowTest : public TextExercisesTest {
  protected:
    void SetUp() override {
        TextExercisesTest::SetUp();
        TrainingRunning = 0;
        fs::create_directories(folder / "images");
        std::ofstream(folder / "images" / "ControlPanel.btn")
            << "close 10 10 40 30 CPClose\nprev 60 10 40 30 CPPrev\nstop 110 10 40 30 CPStop\n"
               "start 160 10 40 30 CPStart\nnext 210 10 40 30 CPNext\n";
        savedStart = StartFolder;
        StartFolder = folder;
        for (size_t i = 0; i < StepMenu.size(); ++i) StepMenu[i] = CatalogueRow(kKindNumber);
        PreparedPosition = 0;
        ClearExercises();
        RegisterExercises();
        LauncherSlots = LauncherSlotTable{};
        window = std::make_unique<TMainWindow>();
        window->show();
        window->LayoutMainWindow();
    }
    void TearDown() override {
        window.reset();
        StopTrainingTimer();
        PeerSlots = PeerSlotTable{};
        LauncherSlots = LauncherSlotTable{};
        ClearExercises();
        AttachScreen(nullptr);
        SetScreenMouseListener(nullptr);
        StartFolder = savedStart;
        TextExercisesTest::TearDown();
    }
    std::unique_ptr<TMainWindow> window;
    fs::path savedStart;
};

TEST_F(TextTrainingWindowTest, BlockTrainingOnARealText) {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "あいうえおかきくけこさしすせそ。\n";
    const fs::path p = folder / "block.tav";
    std::ofstream(p, std::ios::binary) << sjis::FromUtf8(text);
    UserData.UD_TEXT = p.string();
    UserData.UD_BKDR = 0;
    candidates = Characters(text);
    candidates.push_back(kMarkerUtf8);

    TrainingEntry& e = StepMenu[0];
    e = CatalogueRow(kKindBlock);
    e.param(1) = 0;
    e.param(3) = 0;
    e.param(8) = 0;  // 30 seconds: checkpoints every 6 s after the one-second pause
    PrepareEntry();

    std::vector<int32_t> unreadable;
    std::string firstLine;
    sim.ScheduleAt(2000, [&] {
        firstLine = Line(Block.blockLine == 0 ? ScreenGrid.lineCount - 1 : Block.blockLine - 1);
        TrainingText.SelectUnreadableMode(2);
    });
    for (uint64_t at : {6900u, 7100u})
        sim.ScheduleAt(at, [&] { unreadable.push_back(TrainingText.unreadableOn); });
    sim.ScheduleAt(8000, [&] { QTest::keyClick(window.get(), Qt::Key_Escape); });
    QTest::keyClick(window.get(), Qt::Key_Return);

    EXPECT_EQ(TrainingRunning, 0);
    EXPECT_EQ(sim.NowMs(), 8000u);
    EXPECT_EQ(ScreenGrid.perLine, UserData.UD_CHR1 + 2);
    EXPECT_EQ(MarkedLength(firstLine), UserData.UD_CHR1) << firstLine;
    EXPECT_EQ(unreadable, (std::vector<int32_t>{1, 0}));
    EXPECT_FALSE(TrainingText.IsOpen());
}

struct UprightAgainCase {
    const char* name;
    int32_t direction;  // UD_BKDR
};

// The control panel's "off" during an upside-down chase: the text stands upright at once, the
// next characters are drawn upright where the chase goes on, and nothing waits for a new size.
TEST_F(TextTrainingWindowTest, PanelOffDuringAChaseDrawsUprightAtOnce) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += Kana(45);
    const fs::path p = folder / "chase.tav";
    std::ofstream(p, std::ios::binary) << sjis::FromUtf8(text);
    UserData.UD_TEXT = p.string();
    candidates = Characters(Kana(45));

    auto* selector = window->findChild<PictureControl*>(QStringLiteral("BtnYomenai"));
    ASSERT_NE(selector, nullptr);
    auto click = [selector](int x) {
        ASSERT_TRUE(selector->OnMouseDown);
        selector->OnMouseDown(MouseButton::Left, ShiftState{}, x, 8);
    };

    const UprightAgainCase cases[] = {{"horizontal", 0}, {"vertical", 1}};
    for (const UprightAgainCase& c : cases) {
        SCOPED_TRACE(c.name);
        UserData.UD_BKDR = c.direction;
        TrainingEntry& e = StepMenu[0];
        e = CatalogueRow(kKindChase);
        e.param(1) = 0;
        e.param(3) = 0;
        e.param(8) = -1;  // untimed
        PrepareEntry();

        const uint64_t start = sim.NowMs();
        bool upsideDownOn = false, upsideDownAfterOff = true;
        int escapementAfterOff = -1;
        int32_t lineAfterOff = -1, columnAfterOff = -1;
        std::string drawnAfterOff;
        sim.ScheduleAt(start + 2000, [&] {
            click(50);  // upside down
            upsideDownOn = WriterUpsideDown();
        });
        sim.ScheduleAt(start + 3000, [&] {
            click(20);  // off
            upsideDownAfterOff = WriterUpsideDown();
            escapementAfterOff = WriterFont()->Escapement();
            lineAfterOff = Chase.chaseLine;
            columnAfterOff = Chase.chaseColumn;
        });
        sim.ScheduleAt(start + 3900, [&] {
            for (int32_t col = columnAfterOff; col < columnAfterOff + 3; ++col)
                drawnAfterOff += CellText(ScreenImage, lineAfterOff, col, candidates);
        });
        sim.ScheduleAt(start + 4000, [&] { QTest::keyClick(window.get(), Qt::Key_Escape); });
        QTest::keyClick(window.get(), Qt::Key_Return);

        EXPECT_EQ(TrainingRunning, 0);
        EXPECT_TRUE(upsideDownOn);
        EXPECT_FALSE(upsideDownAfterOff);
        EXPECT_EQ(escapementAfterOff, c.direction == 1 ? 270 : 0);
        EXPECT_EQ(TrainingText.direction, c.direction);
        // Three characters of the text, read upright where the chase went on.
        ASSERT_EQ(Characters(drawnAfterOff).size(), 3u);
        EXPECT_EQ(drawnAfterOff.find_first_of(" ?"), std::string::npos) << drawnAfterOff;
    }
}

}  // namespace
}  // namespace lumetra
