// The dot-character exercise: the lines a level uses, pictures, judging, timing and the level rule.

#include <QLabel>
#include <set>

#include "content/pictures/kimorimi_pictures.h"

#include "tests/gui/kimorimi_fixture.h"

namespace lumetra::kimorimi_tests {
namespace {

class KimorimiTest : public BrainFixture {
  protected:
    // Answers right the first `right` questions and wrong the others; records the lines asked.
    void AnswerRight(int32_t right) {
        // The right answer is read from the question in play when the dialog opens, and converted
        // because Kimorimi.line is Shift-JIS while answers are UTF-8. For example, with `right` at
        // 4, indices 0 to 3 are answered correctly and 4 to 9 with a word that does not match.
        answer = [this, right](int32_t i) -> std::optional<std::string> {
            // The list grows over successive runs, so a test that plays several must clear it.
            lines.push_back(Kimorimi.lineNumber);
            if (i < right) return sjis::ToUtf8(Kimorimi.line);
            return std::string("まちがい");
        };
    }
    std::vector<int32_t> lines;
};

TEST_F(KimorimiTest, LevelChoosesItsBlockTenDifferentLinesAndCharacterCount) {
    CopyShipped(kKimorimiFile);
    struct Case {
        int32_t level, first, last, count;
    };
    // Each block is a hundred lines: level 1 draws from 1 to 100, level 8 from 101 to 200, level
    // 24 from 601 to 700 and level 27 from 701 to 800.
    for (const Case c : {Case{1, 1, 100, 3}, Case{8, 101, 200, 4}, Case{24, 601, 700, 8},
                         Case{27, 701, 800, 10}}) {
        SCOPED_TRACE(c.level);
        lines.clear();
        effects.clear();
        AnswerRight(10);
        Run(1, c.level);
        ASSERT_EQ(lines.size(), 10u);
        // A set drops duplicates, so a size of ten proves that no line was asked twice in the run.
        EXPECT_EQ(std::set<int32_t>(lines.begin(), lines.end()).size(), 10u);
        for (int32_t n : lines) {
            EXPECT_GE(n, c.first);
            EXPECT_LE(n, c.last);
        }
        EXPECT_EQ(Count(2), 10 * c.count);  // one "Pi" per big character
        // Effect 7 marks a right answer, and all ten are right here.
        EXPECT_EQ(Count(7), 10);
        EXPECT_EQ(TrainingRunning, 0);
    }
}

TEST_F(KimorimiTest, ShippedQuestionsFitTheirBlocks) {
    // Binary mode keeps the bytes as shipped, so the carriage return has to be removed by hand
    // below.
    std::ifstream in(fs::path(LUMETRA_DIST_DIR) / kKimorimiFile, std::ios::binary);
    ASSERT_TRUE(in);
    std::string line;
    int32_t n = 0;
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const int32_t level = n <= 400   ? (n - 1) / 100 * 4 + 1
                              : n <= 500 ? 17
                              : n <= 600 ? 21
                              : n <= 700 ? 24
                                         : 27;
        const int32_t count = KimorimiLevel(level).count;
        SCOPED_TRACE(n);
        EXPECT_EQ(KimorimiLevel(level).block, (n - 1) / 100);
        // A line holds the big characters and as many small ones, at two bytes each: three big
        // characters make 12 bytes.
        EXPECT_EQ(line.size(), static_cast<size_t>(4 * count));
        for (size_t i = 0; i < line.size(); i += 2)
            EXPECT_TRUE(sjis::IsLeadByte(static_cast<unsigned char>(line[i])));
        // insert reports false in `second` when the same line was already there.
        EXPECT_TRUE(seen.insert(line).second) << "repeated line";
    }
    EXPECT_EQ(n, 800);
}

TEST_F(KimorimiTest, AnswerNeedsBigThenSmallCharacters) {
    std::vector<std::string> file(100, "あいうかきく");
    WriteSjis(kKimorimiFile, file);
    // The question is prepared without running a training, so the level, the list of recent lines
    // and the start, which Run would otherwise bring about, are set up by hand. KimorimiFinish
    // closes what KimorimiStart opened.
    Entry().param(1) = 1;
    Kimorimi.recentLines.fill(0);
    KimorimiStart();
    ASSERT_EQ(PrepareQuestion(), 0);
    EXPECT_EQ(sjis::ToUtf8(Kimorimi.line), "あいうかきく");
    struct Case {
        const char* typed;
        bool right;
    };
    // The typed text has to begin with the whole line: extra characters after it are accepted, but
    // a missing last one, or the small characters first, is wrong.
    for (const Case c :
         {Case{"あいうかきく", true}, Case{"あいうかきくけこ", true}, Case{"あいう", false},
          Case{"かきくあいう", false}, Case{"", false}, Case{"あいうかき", false}}) {
        SCOPED_TRACE(c.typed);
        effects.clear();
        const int32_t before = Kimorimi.correctCount;
        CheckAnswer(0, c.typed);
        // Exactly one effect per answer, 7 for right and 6 for wrong.
        EXPECT_EQ(effects, std::vector<int32_t>{c.right ? 7 : 6});
        EXPECT_EQ(Kimorimi.correctCount, before + (c.right ? 1 : 0));
    }
    KimorimiFinish();
}

TEST_F(KimorimiTest, BigCharacterIsDrawnWithTheSmallOne) {
    QImage scratch(16, 16, QImage::Format_RGB32);
    QImage a1(kKimorimiPicture, kKimorimiPicture, QImage::Format_ARGB32);
    QImage a2 = a1, b1 = a1;
    const auto sj = [](const char* u) { return sjis::FromUtf8(u); };
    RenderDotCharacter(a1, scratch, sj("あ"), sj("か"));
    // After a call `scratch` holds the 16 x 16 dots of the big character. They are copied now
    // because the next calls draw over them.
    const QImage aDots = scratch.copy(0, 0, 16, 16);
    RenderDotCharacter(a2, scratch, sj("あ"), sj("き"));
    RenderDotCharacter(b1, scratch, sj("い"), sj("か"));
    EXPECT_NE(aDots, scratch.copy(0, 0, 16, 16));
    // Every lit dot of the big character holds ink inside its 24-pixel cell, every dark one none.
    int lit = 0;
    // Dot (m, n) of the character corresponds to the 24-pixel cell that starts at (24 * m, 24 *
    // n), so dot (2, 1) is looked up from (48, 24).
    for (int n = 0; n < 16; ++n)
        for (int m = 0; m < 16; ++m) {
            bool ink = false;
            for (int y = 0; y < 24 && !ink; ++y)
                for (int x = 0; x < 24 && !ink; ++x)
                    ink = (a1.pixel(24 * m + x, 24 * n + y) & 0xFFFFFFu) != 0;
            // The mask removes the alpha byte, so an opaque black pixel counts as dark.
            const bool on = (aDots.pixel(m, n) & 0xFFFFFFu) != 0;
            lit += on;
            EXPECT_EQ(ink, on) << m << "," << n;
        }
    // Guards against a blank character, for which every cell would agree trivially.
    EXPECT_GT(lit, 10);
    EXPECT_NE(a1, a2);
    EXPECT_NE(a1, b1);
}

TEST_F(KimorimiTest, LevelRuleAfterTenQuestions) {
    CopyShipped(kKimorimiFile);
    // played: the level the run is played at (0: the stored one).
    struct Case {
        const char* what;
        int32_t stored, played, right, after, verdict;
        bool message;
    };
    // Eight or more right raises the level, five to seven keeps it, four or fewer lowers it, never
    // below 1. In a run played at another level than the stored one, a good result raises nothing,
    // but a poor one still lowers the stored level: 5 becomes 4 even when 9 was played.
    const Case cases[] = {
        {"eight up", 5, 0, 8, 6, 1, true},
        {"ten up", 5, 0, 10, 6, 1, true},
        {"seven kept", 5, 0, 7, 5, 0, false},
        {"five kept", 5, 0, 5, 5, 0, false},
        {"four down", 5, 0, 4, 4, -1, false},
        {"never below one", 1, 0, 0, 1, -1, false},
        {"ten above the own level kept", 5, 9, 10, 5, 0, false},
        {"eight below the own level kept", 5, 3, 8, 5, 0, false},
        {"four above the own level down", 5, 9, 4, 4, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        effects.clear();
        AnswerRight(c.right);
        // The played level is changed during the count-in because Run rebuilds the entry from the
        // catalogue before it starts. A value of 0 leaves the entry alone.
        atSignal = [this, played = c.played] {
            if (played) Entry().param(1) = played;
        };
        Run(1, c.stored);
        EXPECT_EQ(Count(7), c.right);
        EXPECT_EQ(Count(6), 10 - c.right);
        EXPECT_EQ(UserData.UD_KIMO, c.after);
        EXPECT_EQ(ResultLine.type, 2);
        EXPECT_EQ(ResultLine.record, c.right);
        EXPECT_EQ(ResultLine.verdict, c.verdict);
        const char* verdictText = c.verdict == 1   ? "=>レベルアップ"
                                  : c.verdict == 0 ? "=>レベルキープ"
                                                   : "=>レベルダウン";
        EXPECT_EQ(window->lblNoDispMess1->text().toStdString(),
                  "目標：8問-記録 " + std::to_string(c.right) + "問　" + verdictText);
        // Only a rise in level is announced with a message.
        EXPECT_EQ(messages.empty(), !c.message);
    }
}

TEST_F(KimorimiTest, QuestionTimingOnTheSimulatedClock) {
    CopyShipped(kKimorimiFile);
    struct Case {
        int32_t level, count, pause;
    };
    for (const Case c : {Case{1, 3, 1000}, Case{4, 3, 300}, Case{26, 8, 200}, Case{30, 10, 150}}) {
        SCOPED_TRACE(c.level);
        dialogMs.clear();
        AnswerRight(10);
        Run(1, c.level);
        ASSERT_EQ(dialogMs.size(), 10u);
        // Integer division makes three characters take 3 * 333 = 999 ms, while eight and ten take
        // a full 1000.
        const uint64_t prepare = static_cast<uint64_t>(c.count * (1000 / c.count));
        const uint64_t shown = static_cast<uint64_t>(c.count * (300 + c.pause));
        // For level 1 this is 4500 + 999 + 3 * (300 + 1000) = 9399 ms after the signal. Answering
        // takes no simulated time, so the next dialog follows 1000 + 999 + 3900 = 5899 ms later.
        EXPECT_EQ(dialogMs[0] - signalMs, 4500 + prepare + shown);
        EXPECT_EQ(dialogMs[1] - dialogMs[0], 1000 + prepare + shown);
    }
}

TEST_F(KimorimiTest, BigCharacterIsShownCentredThenCleared) {
    WriteSjis(kKimorimiFile, std::vector<std::string>(100, "あいうかきく"));
    QRect during, after;
    // Level 1: the question is prepared in 999 ms, each character shows 300 ms, then 1000 ms dark.
    atSignal = [&] {
        // Halfway through the first character's 300 ms; the second look falls halfway through the
        // 1000 ms of dark that follow.
        sim.ScheduleAfter(4500 + 999 + 150, [&] { during = InkOnScreen(); });
        sim.ScheduleAfter(4500 + 999 + 300 + 500, [&] { after = InkOnScreen(); });
    };
    AnswerRight(0);
    Run(1, 1);
    ASSERT_FALSE(during.isEmpty());
    const QRect square((ScreenWidth - kKimorimiPicture) / 2, (ScreenHeight - kKimorimiPicture) / 2,
                       kKimorimiPicture, kKimorimiPicture);
    EXPECT_TRUE(square.contains(during)) << during.x() << "," << during.y();
    // Ink wider than half the picture rules out a lone small character.
    EXPECT_GT(during.width(), kKimorimiPicture / 2);
    EXPECT_TRUE(after.isEmpty());
}

TEST_F(KimorimiTest, EscapeEndsTheTrainingWithoutVerdict) {
    CopyShipped(kKimorimiFile);
    // The first question gets a wrong answer, the second no text, which the fixture turns into
    // Escape.
    answer = [](int32_t i) -> std::optional<std::string> {
        if (i == 0) return std::string("あ");
        return std::nullopt;
    };
    Run(1, 5);
    EXPECT_EQ(dialogMs.size(), 2u);
    EXPECT_EQ(TrainingRunning, 0);
    EXPECT_EQ(UserData.UD_KIMO, 5);
    // The value 2 is none of the verdicts for up, kept or down (1, 0, -1), so one wrong answer
    // before Escape costs no level.
    EXPECT_EQ(ResultLine.verdict, 2);
}

TEST_F(KimorimiTest, MissingQuestionFileEndsTheRun) {
    // The question file was not copied into the sandbox, so the run ends before any dialog and the
    // stored level stays.
    Run(1, 3);
    EXPECT_TRUE(OneMessageBox("Kimorimi.datが見つかりません。", "エラー"));
    EXPECT_TRUE(dialogMs.empty());
    EXPECT_EQ(TrainingRunning, 0);
    EXPECT_EQ(UserData.UD_KIMO, 3);
}

TEST_F(KimorimiTest, QuestionFileTooShortEndsTheProgram) {
    // Block 1 is chosen at level 5, but the file stops after 50 lines.
    WriteSjis(kKimorimiFile, std::vector<std::string>(50, "あいうかきく"));
    Entry().param(1) = 5;
    Kimorimi.recentLines.fill(0);
    // The box is echoed to stderr so the dying process can show what it said.
    class EchoHost : public SimulatedHost {
      public:
        MsgResult MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                             MsgButtons buttons) override {
            // EXPECT_EXIT matches its pattern against stderr. The last field is 1 when the box
            // carries the error icon.
            std::fprintf(stderr, "[%s|%s|%d]\n", caption.c_str(), text.c_str(),
                         icon == MsgIcon::Error);
            return SimulatedHost::MessageBox(text, caption, icon, buttons);
        }
    };
    // The statement runs in a child process, so neither the replaced host nor the exit touches
    // this one. The backslashes keep the brackets, bars and dots of the message literal in the
    // pattern.
    EXPECT_EXIT(
        {
            EchoHost echo;
            SetHost(&echo);
            PrepareQuestion();
        },
        ::testing::ExitedWithCode(1),
        "\\[致命的エラー\\|エラー：Kimorimi\\.datの50 "
        "行目のデータの読み込みに失敗しました。\\|1\\]");
}

TEST_F(KimorimiTest, TestSettingShowsTheLineBeforeEachQuestion) {
    WriteSjis(kKimorimiFile, std::vector<std::string>(100, "あいうかきく"));
    SettingsStore.TestBut = 1;
    AnswerRight(10);
    Run(1, 1);
    // One box for each of the ten questions.
    ASSERT_EQ(sim.MessageBoxes().size(), 10u);
    const auto& box = sim.MessageBoxes()[0];
    EXPECT_EQ(box.caption, "確認");
    // Level 1 plans three big and three small characters, hence 6 planned and 6 found. The line
    // number is drawn at random, so it is taken from the one recorded when the question was
    // answered.
    EXPECT_EQ(box.text,
              std::to_string(lines[0]) + " 行目のデータ：あいうかきく[予定：6 文字，実際：6 文字]");
}

TEST_F(KimorimiTest, AnswerDialogPromptsForWhatItsExerciseAsks) {
    // The dot characters are answered big characters first, then the small ones; flash recall
    // with the word seen. Each shows the background that says so, installed or drawn.
    CopyShipped(kKimorimiFile);
    CopyShipped(kFlashWordFile);
    const auto solid = [](QColor c) {
        QImage img(362, 113, QImage::Format_RGB32);
        img.fill(c);
        return img;
    };
    struct Case {
        const char* what;
        int32_t subKind;
        bool installed;
        QImage expected;
    };
    const Case cases[] = {
        {"kimorimi, installed", 1, true, solid(Qt::blue)},
        {"flash recall, installed", 2, true, solid(Qt::red)},
        {"kimorimi, drawn", 1, false,
         picture_style::DrawAnswerWindow(picture_style::KimorimiPrompt())},
        {"flash recall, drawn", 2, false,
         picture_style::DrawAnswerWindow(picture_style::AnswerPrompt())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Both backgrounds are removed for each case, so a picture installed for an earlier one
        // cannot stand in where the drawn one is expected.
        fs::remove(folder / kAnswerBackgroundKimo, ec);
        fs::remove(folder / kAnswerBackground, ec);
        if (c.installed) {
            // Both pictures are installed in different colours, so an exercise that takes the
            // other one's background shows the wrong colour.
            ASSERT_TRUE(solid(Qt::blue).save(
                QString::fromStdString((folder / kAnswerBackgroundKimo).string()), "BMP"));
            ASSERT_TRUE(solid(Qt::red).save(
                QString::fromStdString((folder / kAnswerBackground).string()), "BMP"));
        }
        QImage shown;
        // Replaces the fixture's answering: it keeps the background as shown, then cancels to end
        // the run. The conversion here and in the comparison brings both images to one format, so
        // that only the pixels decide.
        AnswerDialogOpened = [&shown](TKimorimiWindow& d) {
            shown = d.imgBack->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
            QTest::keyClick(d.edtTEXT, Qt::Key_Escape);
        };
        Run(c.subKind, 1);
        EXPECT_EQ(shown, c.expected.convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(KimorimiTest, AnswerDialogKeys) {
    TKimorimiWindow d(window.get(), 1);
    // ShowModal blocks, so the keys are pressed from this hook, which is called once the dialog is
    // open.
    AnswerDialogOpened = [](TKimorimiWindow& w) {
        QTest::keyClicks(w.edtTEXT, "a&b(c");
        QTest::keyClick(w.edtTEXT, Qt::Key_Enter);
    };
    EXPECT_TRUE(d.ShowModal());
    // The "&" and "(" are dropped and the letters around them kept.
    EXPECT_EQ(d.Text(), "abc");
    EXPECT_EQ(d.size(), QSize(362, 113));
    EXPECT_EQ(d.edtTEXT->geometry(), QRect(71, 52, 258, 28));
    AnswerDialogOpened = [](TKimorimiWindow& w) {
        EXPECT_TRUE(w.edtTEXT->text().isEmpty());  // emptied on every show
        QTest::keyClick(w.edtTEXT, Qt::Key_Escape);
    };
    EXPECT_FALSE(d.ShowModal());
    AnswerDialogOpened = [](TKimorimiWindow& w) {
        w.close();  // the desktop's close: as Escape, not a hidden dialog still waited for
        EXPECT_TRUE(w.Finished());
        // Should the close not finish the dialog, Escape ends it, so the test fails on the
        // expectation above instead of hanging.
        if (!w.Finished()) QTest::keyClick(w.edtTEXT, Qt::Key_Escape);
    };
    EXPECT_FALSE(d.ShowModal());
    EXPECT_FALSE(d.isVisible());
}

}  // namespace
}  // namespace lumetra::kimorimi_tests
