// Scatter grasp: the word file, the grid, where items go and in which colours, the numbers and
// their question, the items per display.
#include <QLineEdit>

#include "engine/control_panel.h"
#include "engine/input_window.h"
#include "exercises/scatter.h"
#include "platform/sjis.h"
#include "tests/gui/first_exercises_fixture.h"

namespace lumetra::first_exercises {
namespace {

// The word list, its count, the last display and the key number are globals of the exercise. The
// tests write a word file into the sandbox folder, start the exercise and read those globals or
// the pixels of ScreenImage.
class ScatterTest : public ExerciseFixture {
  protected:
    // Writes a file into the start folder: UTF-8 lines converted to Shift-JIS.
    void WriteSjis(const std::string& name, const std::string& utf8) {
        // Binary mode keeps the line ends as given, and the temporary stream is closed at the end
        // of the statement, so the file is complete before anything loads it.
        std::ofstream(folder / name, std::ios::binary) << sjis::FromUtf8(utf8);
    }

    // Goes by ScatWordCount and not by the size of the list, so it returns just the words that can
    // be displayed.
    static std::vector<std::string> ShownWords() {
        std::vector<std::string> v;
        for (int32_t i = 0; i < ScatWordCount; ++i)
            v.push_back(sjis::ToUtf8(ScatWords[static_cast<size_t>(i)]));
        return v;
    }

    // The dialog of the number question while it is open.
    TInputWindow* OpenQuestion() {
        // Only a visible dialog counts as open; a hidden one may still be a child of the window.
        // Null means that no question is open.
        for (TInputWindow* w : window->findChildren<TInputWindow*>())
            if (w->isVisible()) return w;
        return nullptr;
    }
};

// 500 pixels hold five cells (480) and leave 20, half of it on each side; 300 hold three (288) and
// leave 12. The cell counts go by Shift-JIS bytes, so three kana (6 bytes) fit one cell, four to
// six take two and seven take three.
TEST_F(ScatterTest, TheGridIsCentredInCellsOf96) {
    const ScatGrid g = ScatGridFor(500, 300);
    EXPECT_EQ(g.cols, 5);
    EXPECT_EQ(g.rows, 3);
    EXPECT_EQ(g.offsetX, 10);
    EXPECT_EQ(g.offsetY, 6);
    EXPECT_EQ(ScatCellsFor(6), 1);
    EXPECT_EQ(ScatCellsFor(8), 2);
    EXPECT_EQ(ScatCellsFor(12), 2);
    EXPECT_EQ(ScatCellsFor(14), 3);
}

struct WordFileCase {
    const char* name;
    std::string text;  // UTF-8
    std::vector<std::string> shown;
};

// Found by GoogleTest when it prints a parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const WordFileCase& c, std::ostream* os) {
    *os << c.name;
}

// Makes the lines w0, w1 and so on; ManyWords gives the same names as a list, so the two can be
// compared.
std::string ManyLines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "w" + std::to_string(i) + "\r\n";
    return s;
}

std::vector<std::string> ManyWords(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back("w" + std::to_string(i));
    return v;
}

class WordFileTest : public ScatterTest, public ::testing::WithParamInterface<WordFileCase> {};

// The loader and the separate counter must agree on each file, since one fills the list and the
// other only reports a number.
TEST_P(WordFileTest, WordsAreReadUpToTheClosingLine) {
    const WordFileCase& c = GetParam();
    WriteSjis("words.dat", c.text);
    EXPECT_EQ(LoadScatWords("words.dat"), static_cast<int32_t>(c.shown.size()));
    EXPECT_EQ(ShownWords(), c.shown);
    EXPECT_EQ(CountScatWords(folder / "words.dat"), static_cast<int32_t>(c.shown.size()));
    EXPECT_TRUE(sim.MessageBoxes().empty());
}

// The last line read closes the list whatever it says, and a blank line ends the reading, so the
// line before the blank is the one lost. 250 lines give 199 words: 200 are read and the last
// closes. A long line is cut into pieces of at most 17 bytes without splitting a kana: eight kana
// make 16 bytes and a ninth would need 18, while eight and a Latin letter just fit.
INSTANTIATE_TEST_SUITE_P(
    Files, WordFileTest,
    ::testing::Values(
        WordFileCase{"no_closing_line", "あい\r\nいか\r\nかに", {"あい", "いか"}},
        WordFileCase{
            "closing_line", "あい\r\nいか\r\nかに\r\nおわり\r\n", {"あい", "いか", "かに"}},
        WordFileCase{"blank_line_stops", "あい\r\nいか\r\n\r\nかに\r\nおわり\r\n", {"あい"}},
        WordFileCase{
            "text_after_a_blank", "  あい メモ\r\nいか\tx\r\nおわり\r\n", {"あい", "いか"}},
        WordFileCase{"long_line_in_pieces",
                     "あいうえおかきくけこさしすせそ\r\nおわり\r\n",
                     {"あいうえおかきく", "けこさしすせそ"}},
        WordFileCase{"seventeen_bytes_are_one_piece",
                     "あいうえおかきくA\r\nいか\r\nおわり\r\n",
                     {"あいうえおかきくA", "いか"}},
        WordFileCase{"at_most_200_words", ManyLines(250), ManyWords(199)},
        WordFileCase{"empty_file", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScatterTest, AMissingWordFileWarnsAndLeavesTheListEmpty) {
    EXPECT_EQ(LoadScatWords("nothere.dat"), 0);
    EXPECT_TRUE(OneMessageBox("nothere.dat", "データに異常があります！", MsgIcon::Warning));
    EXPECT_EQ(CountScatWords(folder / "nothere.dat"), 0);  // the panel's count asks nothing
    // Still one box, the loader's, so the count added none.
    EXPECT_EQ(sim.MessageBoxes().size(), 1u);
}

TEST_F(ScatterTest, AnEmptyWordListShowsNothing) {
    ScreenOf(500, 300);
    WriteSjis("Scat.dat", "ひとつ\r\n");  // one word is only the closing line
    Use(kKindScat, -1);
    ScatStart();
    ASSERT_EQ(ScatWordCount, 0);
    // Several calls with no words must each return without a display; taking the next word round
    // and round has to cope with a count of zero.
    for (int i = 0; i < 5; ++i) ScatShow(0, 6);
    EXPECT_TRUE(ScatLastDisplay.empty());
    const QRgb ground = ScreenImage.pixel(0, 0);
    // Every third pixel each way is enough to find a drawn word.
    for (int y = 0; y < ScreenImage.height(); y += 3)
        for (int x = 0; x < ScreenImage.width(); x += 3) ASSERT_EQ(ScreenImage.pixel(x, y), ground);
}

// Places many displays and checks three rules on each: words follow the file order, no cell is
// used twice, and items side by side in a row differ in colour.
TEST_F(ScatterTest, ItemsFitTheirRowsAndDifferInColourFromTheirNeighbours) {
    ScreenOf(500, 300);
    // Short words, 8-byte words (two cells) and 14-byte words (three cells), and a closing line.
    WriteSjis("Scat.dat",
              "あき\r\nはるかぜ\r\nうみ\r\nゆきだるまつく\r\nそら\r\nやまみち\r\nほし\r\nつき\r\n"
              "ゆうやけこやけ\r\nかわ\r\nおわり\r\n");
    Use(kKindScat, -1);
    ScatStart();
    ASSERT_EQ(ScatWordCount, 10);
    const ScatGrid g = ScatGridFor(500, 300);
    // Kept from one display to the next, so a display with fewer than six items must not lose a
    // word: the next display has to go on with it.
    size_t nextWord = 0;
    int twoCell = 0, threeCell = 0;
    for (int display = 0; display < 400; ++display) {
        ScatShow(0, 6);
        // One entry per cell, 15 here. It holds the item's colour, or -1 while the cell is empty,
        // and so serves the overlap check and the neighbour check alike.
        std::vector<int32_t> colours(static_cast<size_t>(g.cols * g.rows), -1);
        for (const ScatItem& item : ScatLastDisplay) {
            // The words come in file order, round and round.
            ASSERT_EQ(item.text, ScatWords[nextWord]);
            nextWord = (nextWord + 1) % 10;
            ASSERT_EQ(item.cells, ScatCellsFor(item.text.size()));
            ASSERT_GE(item.cx, 0);
            ASSERT_LE(item.cx + item.cells, g.cols) << "display " << display;
            twoCell += item.cells == 2;
            threeCell += item.cells == 3;
            // An item of three cells enters its colour three times, so a neighbour on either side
            // finds it.
            for (int32_t k = 0; k < item.cells; ++k) {
                int32_t& cell = colours[static_cast<size_t>(item.cy * g.cols + item.cx + k)];
                ASSERT_EQ(cell, -1) << "two items in one cell";
                cell = item.colour;
            }
        }
        // A second pass, because a neighbour may be placed later than the item itself. An empty
        // neighbour holds -1 and never equals a colour.
        for (const ScatItem& item : ScatLastDisplay) {
            const int32_t row = item.cy * g.cols;
            // At the left edge the entry before belongs to the end of the row above, which is no
            // neighbour. The right edge is left out for the same reason.
            if (item.cx > 0) {
                ASSERT_NE(colours[static_cast<size_t>(row + item.cx - 1)], item.colour) << display;
            }
            if (item.cx + item.cells < g.cols) {
                ASSERT_NE(colours[static_cast<size_t>(row + item.cx + item.cells)], item.colour)
                    << display;
            }
        }
    }
    // Without these totals the test would also pass if the long words were never placed.
    EXPECT_GT(twoCell, 100);
    EXPECT_GT(threeCell, 50);
}

TEST_F(ScatterTest, WordsAreDrawnInTheirColourInTheirCell) {
    ScreenOf(500, 300);
    WriteSjis("Scat.dat", "あき\r\nうみ\r\nそら\r\nほし\r\nおわり\r\n");
    Use(kKindScat, -1);
    ScatStart();
    ScatShow(0, 4);
    ASSERT_EQ(ScatLastDisplay.size(), 4u);
    // In the order of the colour numbers that the items carry.
    const QRgb table[6] = {qRgb(255, 0, 0),   qRgb(255, 0, 255), qRgb(0, 255, 0),
                           qRgb(0, 255, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
    for (const ScatItem& item : ScatLastDisplay) {
        // 10 and 6 are the margins of a 500 x 300 screen, as in the grid test.
        const int x0 = 10 + item.cx * 96, y0 = 6 + item.cy * 96;
        int inColour = 0;
        // Only the lower 64 rows of the cell are searched. These words are two kana long, so one
        // cell is wide enough to look at.
        for (int y = y0 + 32; y < y0 + 96; ++y)
            for (int x = x0; x < x0 + 96; ++x)
                inColour += ScreenImage.pixel(x, y) == table[item.colour];
        EXPECT_GT(inColour, 20) << sjis::ToUtf8(item.text);
    }
}

TEST_F(ScatterTest, NumbersShowTheLargestFirstAndSmallerOnesAfterIt) {
    ScreenOf(500, 300);
    WriteSjis("Scat.dat", "あき\r\nおわり\r\n");
    Use(kKindScat, -1);
    ScatStart();
    // Repeated many times, because the numbers can differ from display to display.
    for (int display = 0; display < 200; ++display) {
        ScatShow(2, 4);
        ASSERT_EQ(ScatLastDisplay.size(), 4u);
        ASSERT_GE(ScatKey, 10);
        ASSERT_LE(ScatKey, 99);
        // The first item is the key, the number that answers the question; the others must be
        // strictly smaller, so the largest is never shown twice.
        EXPECT_EQ(ScatLastDisplay[0].text, std::to_string(ScatKey));
        for (size_t i = 1; i < 4; ++i) ASSERT_LT(std::stoi(ScatLastDisplay[i].text), ScatKey);
    }
    EXPECT_TRUE(sim.MessageBoxes().empty());
}

// A slash parts phrases and a dollar sign ends a sentence. Fifteen items are asked for, yet the
// first display stops after three at the sentence end and the second goes on from there with two.
TEST_F(ScatterTest, PhrasesOfTheTrainingTextFillADisplayUpToTheSentenceEnd) {
    ScreenOf(500, 300);
    WriteSjis("Scat.dat", "あき\r\nおわり\r\n");
    WriteSjis("text.tav", "はやく/よむ/ちから$めを/うごかす$\r\n");
    UserData.UD_TEXT = "text.tav";
    // The fixture's slot only reports success. This test needs real phrases, so the slot opens the
    // file.
    PeerSlots.OpenTrainingText = [](const std::string& path) {
        return TrainingText.OpenText(path);
    };
    Use(kKindScat, -1);
    ScatStart();
    ScatShow(1, 15);
    std::vector<std::string> texts;
    for (const ScatItem& item : ScatLastDisplay) texts.push_back(sjis::ToUtf8(item.text));
    EXPECT_EQ(texts, (std::vector<std::string>{"はやく", "よむ", "ちから"}));
    ScatShow(1, 15);
    texts.clear();
    for (const ScatItem& item : ScatLastDisplay) texts.push_back(sjis::ToUtf8(item.text));
    EXPECT_EQ(texts, (std::vector<std::string>{"めを", "うごかす"}));
    // The fixture's closing slot only counts, so the text opened here has to be closed directly.
    TrainingText.CloseText();
}

// The phrase has 14 kana, 28 bytes, twice what already fills three cells. It must still take three
// cells and leave no ink outside their 288 x 96 pixels.
TEST_F(ScatterTest, ALongPhraseStaysInsideItsThreeCells) {
    ScreenOf(500, 300);
    WriteSjis("Scat.dat", "あき\r\nおわり\r\n");
    WriteSjis("text.tav", "あいうえおかきくけこさしすせ$\r\n");
    UserData.UD_TEXT = "text.tav";
    PeerSlots.OpenTrainingText = [](const std::string& path) {
        return TrainingText.OpenText(path);
    };
    Use(kKindScat, -1);
    ScatStart();
    int checked = 0;
    for (int display = 0; display < 10; ++display) {
        ScatShow(1, 4);
        if (ScatLastDisplay.empty()) continue;  // the line end after the sentence
        ++checked;
        ASSERT_EQ(ScatLastDisplay.size(), 1u);
        const ScatItem& item = ScatLastDisplay[0];
        ASSERT_EQ(item.cells, 3);
        const QRect cells(10 + item.cx * 96, 6 + item.cy * 96, 3 * 96, 96);
        const QRgb ground = qRgb(0, 0, 0);
        int inside = 0;
        for (int y = 0; y < ScreenImage.height(); ++y) {
            for (int x = 0; x < ScreenImage.width(); ++x) {
                const bool ink = ScreenImage.pixel(x, y) != ground;
                if (cells.contains(x, y))
                    inside += ink;
                else
                    ASSERT_FALSE(ink) << "ink at " << x << "," << y;
            }
        }
        EXPECT_GT(inside, 200);
    }
    // The text has a single sentence, so four filled displays mean that it started again from the
    // beginning.
    EXPECT_GE(checked, 4);
    TrainingText.CloseText();
}

// Answers the first question rightly and the second wrongly, and leaves the third to the end of
// the training time.
TEST_F(ScatterTest, TheQuestionIsAnsweredAndClosesItselfWhenTheTimeIsUp) {
    WriteSjis("Scat.dat", "あき\r\nおわり\r\n");
    TrainingEntry& e = Use(kKindScat, 0);  // thirty seconds
    // 2 asks for numbers and 4 is the count of items per display.
    e.param(1) = 2;
    e.param(2) = 4;
    PrepareEntry();
    int questions = 0;
    bool handled = false;  // the open question has been seen
    // Polls every 20 ms of simulated time. It is set up before Return is pressed because that call
    // comes back only after the training has ended.
    Every(20, [&] {
        TInputWindow* q = OpenQuestion();
        if (!q) {
            // Ready for the next question once this one is gone. While a question stays open, the
            // flag keeps later polls from counting and answering it again.
            handled = false;
        } else if (!handled) {
            handled = true;
            ++questions;
            if (questions == 1) {
                QTest::keyClicks(q->edtTEXT, QString::number(ScatKey));
                QTest::keyClick(q->edtTEXT, Qt::Key_Return);
            } else if (questions == 2) {
                // Wrong whether or not the letter is taken, since the key number has two digits.
                QTest::keyClicks(q->edtTEXT, "7a");
                QTest::keyClick(q->edtTEXT, Qt::Key_Return);
            }
            // The third question is left open until the training time ends.
        }
        // Polling goes on while either the training runs or a question is still open.
        return TrainingRunning != 0 || q != nullptr;
    });
    Key(Qt::Key_Return);
    EXPECT_EQ(TrainingRunning, 0);
    EXPECT_GE(questions, 3);
    // Effect 7 follows a right answer and 6 a wrong one. The question closed by the clock must add
    // neither.
    std::vector<int32_t> answers;
    for (int32_t n : effects)
        if (n == 6 || n == 7) answers.push_back(n);
    EXPECT_EQ(answers, (std::vector<int32_t>{7, 6}));
    EXPECT_EQ(OpenQuestion(), nullptr);
    EXPECT_EQ(textsClosed, 1);  // finished once
    // Thirty seconds of training and between 1 and 2.1 seconds around it.
    EXPECT_GE(sim.NowMs(), 31000u);
    EXPECT_LE(sim.NowMs(), 32100u);
}

TEST_F(ScatterTest, EscapeInTheQuestionEndsTheTraining) {
    WriteSjis("Scat.dat", "あき\r\nおわり\r\n");
    TrainingEntry& e = Use(kKindScat, 0);
    e.param(1) = 2;
    PrepareEntry();
    uint64_t escapedAt = 0;
    Every(20, [&] {
        if (TInputWindow* q = OpenQuestion()) {
            // Noted before the key is sent, so the limit below measures how long the training
            // takes to end after it.
            escapedAt = sim.NowMs();
            QTest::keyClick(q->edtTEXT, Qt::Key_Escape);
            return false;
        }
        return TrainingRunning != 0;
    });
    Key(Qt::Key_Return);
    ASSERT_GT(escapedAt, 0u);
    EXPECT_EQ(TrainingRunning, 0);
    EXPECT_LE(sim.NowMs(), escapedAt + 100);
    EXPECT_EQ(textsClosed, 1);
    // A question left with Escape is not judged as right or wrong.
    for (int32_t n : effects) EXPECT_TRUE(n != 6 && n != 7);
}

struct CountCase {
    int32_t from;
    int key;
    int32_t to;
    bool running;  // pressed during a training, else with none running
    bool focused;  // pressed with the 表示数 box holding the focus
};

class CountKeyTest : public ScatterTest, public ::testing::WithParamInterface<CountCase> {};

// Sends one key and compares both the entry's count and the box, so the two cannot drift apart.
// The key goes to the window or straight to the box, and must count once either way: 9 becomes 10,
// not 11.
TEST_P(CountKeyTest, UpAndDownKeepTheCountWithinFourToFifteenAndTheBoxShowsIt) {
    const CountCase& c = GetParam();
    WriteSjis("Scat.dat", "あき\r\nおわり\r\n");
    Use(kKindScat, 0).param(2) = c.from;
    PrepareEntry();
    QLineEdit* box = window->controlPanel->Edt[0];
    ASSERT_EQ(box->text(), QString::number(c.from));
    int32_t count = -1;
    QString shown;
    // A failed assertion in here leaves only the lambda. count then stays at -1 and the comparison
    // at the end fails too.
    const auto press = [&] {
        if (c.focused) {
            // A widget has the focus only in the active window, so the window is activated first.
            QApplication::setActiveWindow(window.get());
            box->setFocus();
            ASSERT_TRUE(box->hasFocus());
            QTest::keyClick(box, static_cast<Qt::Key>(c.key));
        } else {
            Key(c.key);
        }
        // Read at once, before the Escape that follows during a training.
        count = CurrentEntry().param(2);
        shown = box->text();
    };
    if (c.running) {
        // Scheduled before Return is pressed, because that call does not come back until the
        // training has ended.
        sim.ScheduleAfter(1500, [&] {
            EXPECT_EQ(TrainingRunning, 1);
            press();
            Key(Qt::Key_Escape);
        });
        Key(Qt::Key_Return);
    } else {
        press();
    }
    EXPECT_EQ(count, c.to);
    EXPECT_EQ(shown, QString::number(c.to));
}

// The first four cases are the limits and the steps next to them: 15 stays 15, 14 becomes 15, 4
// stays 4 and 5 becomes 4.
INSTANTIATE_TEST_SUITE_P(Keys, CountKeyTest,
                         ::testing::Values(CountCase{15, Qt::Key_Up, 15, false, false},
                                           CountCase{14, Qt::Key_Up, 15, false, false},
                                           CountCase{4, Qt::Key_Down, 4, false, false},
                                           CountCase{5, Qt::Key_Down, 4, false, false},
                                           CountCase{9, Qt::Key_Up, 10, true, false},
                                           CountCase{9, Qt::Key_Down, 8, true, false},
                                           CountCase{9, Qt::Key_Up, 10, true, true},
                                           CountCase{9, Qt::Key_Down, 8, true, true}),
                         [](const ::testing::TestParamInfo<CountCase>& info) {
                             // Gives names such as Up9To10RunningInTheBox. The endings keep cases
                             // with the same numbers apart, as test names must be unique.
                             const CountCase& c = info.param;
                             return std::string(c.key == Qt::Key_Up ? "Up" : "Down") +
                                    std::to_string(c.from) + "To" + std::to_string(c.to) +
                                    (c.running ? "Running" : "Idle") +
                                    (c.focused ? "InTheBox" : "");
                         });

}  // namespace
}  // namespace lumetra::first_exercises
