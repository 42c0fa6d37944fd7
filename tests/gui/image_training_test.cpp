// The image training in the training window on the offscreen platform and the simulated host:
// which recording each step and variant plays, the messages for what is missing, the end of the
// run with the recording or by Escape, and the twenty seconds of the afterimage.
#include "exercises/image_training.h"

#include <QLabel>
#include <QLineEdit>

#include "exercises/kimorimi.h"
#include "platform/paths.h"
#include "platform/sjis.h"

#include "tests/gui/first_exercises_fixture.h"

namespace lumetra::first_exercises {
namespace {

// Plays nothing: records what it was asked and ends when the test says so.
class StandInVoice : public VoicePlayer {
  public:
    // The file is noted before the refusal is considered, so `started` also counts requests that
    // failed. A refusal leaves `end` and `playing` as they were.
    bool Start(const fs::path& file, std::function<void()> onEnd, std::string* error) override {
        started.push_back(file);
        if (refuse) {
            *error = "no sound device";
            return false;
        }
        end = std::move(onEnd);
        playing = true;
        return true;
    }
    // A stop counts only while something plays, so a Stop after the recording's natural end leaves
    // `stops` unchanged. The callback is dropped without being called: a stopped recording does
    // not report an end.
    void Stop() override {
        if (playing) ++stops;
        playing = false;
        end = nullptr;
    }
    // The recording has been heard to its end.
    void Ends() {
        if (!playing) return;
        // The callback is moved out and the state cleared before it is called, so it may call
        // Start or Stop itself without its own storage being replaced while it runs.
        auto f = std::move(end);
        end = nullptr;
        playing = false;
        if (f) f();
    }

    std::vector<fs::path> started;
    std::function<void()> end;
    bool playing = false;
    bool refuse = false;
    int stops = 0;
};

class ImageTrainingTest : public ExerciseFixture {
  protected:
    void SetUp() override {
        ExerciseFixture::SetUp();
        // ContentsFolder is global, so its value is kept here and put back in TearDown; otherwise
        // later tests would look inside this test's folder.
        savedContents = ContentsFolder;
        ContentsFolder = folder / "contents";
        fs::create_directories(ContentsFolder);
        SetVoicePlayer(&voice);
        // The pixel positions in AfterimageTest rest on this 300 x 200 screen.
        ScreenOf(300, 200);
    }
    void TearDown() override {
        // The player is a member of this fixture, so it is unregistered before the fixture is
        // destroyed.
        SetVoicePlayer(nullptr);
        ContentsFolder = savedContents;
        ExerciseFixture::TearDown();
    }

    // Four bytes are no playable recording, but StandInVoice never opens the file, so it only has
    // to exist. The folder must be there already, since an ofstream creates none.
    static void Touch(const fs::path& p) { std::ofstream(p) << "RIFF"; }

    // The variant goes into param(1): 0 plays the built-in guidance for the step, 1 the recording
    // named in the entry, 2 shows the afterimage picture. The returned reference lets a test read
    // what the run stored in the entry.
    TrainingEntry& Image(int32_t variant) {
        TrainingEntry& e = Use(kKindImage, -1);
        e.param(1) = variant;
        return e;
    }

    // Starts the training; it runs inside this call until it ends.
    void Run() {
        // Whatever should happen during the run, such as the recording's end or a key, has to be
        // scheduled on `sim` beforehand.
        window->PrepareEntry();
        StartTraining();
    }

    QLabel* Label(const char* name) { return window->findChild<QLabel*>(name); }

    StandInVoice voice;
    fs::path savedContents;
};

TEST_F(ImageTrainingTest, TheStepChoosesTheBuiltInGuidance) {
    Touch(ContentsFolder / "ImTrn01.wav");
    Touch(ContentsFolder / "ImTrn02.wav");
    // Steps 15 and 16 are the two sides of the change from the first recording to the second.
    const struct {
        int32_t step;
        const char* file;
    } cases[] = {{1, "ImTrn01.wav"}, {15, "ImTrn01.wav"}, {16, "ImTrn02.wav"}, {31, "ImTrn02.wav"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        UserData.UD_STEP = c.step;
        Image(0);
        // One player serves all the cases; without the clearing, started[0] would still be the
        // first case's file.
        voice.started.clear();
        sim.ScheduleAfter(1000, [this] { voice.Ends(); });
        Run();
        ASSERT_EQ(voice.started.size(), 1u);
        EXPECT_EQ(voice.started[0], ContentsFolder / c.file);
        EXPECT_FALSE(TrainingRunning);
    }
    EXPECT_TRUE(sim.MessageBoxes().empty());
}

TEST_F(ImageTrainingTest, TheRunLastsAsLongAsTheRecordingWithItsInstructionsShown) {
    Touch(ContentsFolder / "ImTrn01.wav");
    UserData.UD_STEP = 8;
    Image(0);
    bool shownWhilePlaying = false;
    // The labels are read in the same event that ends the recording, because they are hidden again
    // by the time Run returns.
    sim.ScheduleAfter(180000, [&] {
        shownWhilePlaying =
            Label("lblNoDispMess1")->isVisible() &&
            Label("lblNoDispMess1")->text() == "このトレーニングは音声で進められます。" &&
            Label("lblNoDispMess2")->text() == "心を落ち着けて聴いてください。";
        voice.Ends();
    });
    const uint64_t start = sim.NowMs();
    Run();
    // The exact value shows that the run adds no pause after the recording's end.
    EXPECT_EQ(sim.NowMs() - start, 180000u);
    EXPECT_TRUE(shownWhilePlaying);
    EXPECT_FALSE(TrainingRunning);
    EXPECT_FALSE(voice.playing);
    EXPECT_FALSE(Label("lblNoDispMess1")->isVisible());  // hidden again by the preparation
}

TEST_F(ImageTrainingTest, EscapeStopsTheRecordingAndEndsTheRun) {
    Touch(ContentsFolder / "ImTrn02.wav");
    UserData.UD_STEP = 20;
    Image(0);
    // Nothing calls Ends here, so only the key can finish this run.
    sim.ScheduleAfter(5000, [this] { Key(Qt::Key_Escape); });
    const uint64_t start = sim.NowMs();
    Run();
    EXPECT_EQ(sim.NowMs() - start, 5000u);
    EXPECT_FALSE(TrainingRunning);
    EXPECT_EQ(voice.stops, 1);
    EXPECT_FALSE(voice.playing);
    EXPECT_TRUE(sim.MessageBoxes().empty());
}

TEST_F(ImageTrainingTest, AMissingBuiltInRecordingIsNamedByItsLevel) {
    // No recording is created in the contents folder, so both sides of the step boundary reach the
    // message, each with its own level number.
    const struct {
        int32_t step;
        const char* text;
    } cases[] = {{15, "LEVEL 1 の音声ファイルが見つかりません。"},
                 {16, "LEVEL 2 の音声ファイルが見つかりません。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Each case expects exactly one box, so the one from the case before has to go.
        sim.ClearRecords();
        UserData.UD_STEP = c.step;
        Image(0);
        Run();
        EXPECT_TRUE(OneMessageBox(c.text, "確認", MsgIcon::Warning));
        EXPECT_FALSE(TrainingRunning);
    }
    EXPECT_TRUE(voice.started.empty());
}

TEST_F(ImageTrainingTest, TheEntrysOwnRecordingPlaysFromTheContentsFolder) {
    // This is the name the entry carries from the start, so the recording is found without a
    // dialog.
    Touch(ContentsFolder / "MmBrnk.wav");
    Image(1);
    sim.ScheduleAfter(2000, [this] { voice.Ends(); });
    Run();
    ASSERT_EQ(voice.started.size(), 1u);
    EXPECT_EQ(voice.started[0], ContentsFolder / "MmBrnk.wav");
    EXPECT_TRUE(sim.FileDialogs().empty());
    EXPECT_FALSE(TrainingRunning);
}

TEST_F(ImageTrainingTest, AMissingOwnRecordingIsChosenAndKeptInTheEntry) {
    fs::create_directories(folder / "music");
    Touch(folder / "music" / "calm.wav");
    TrainingEntry& e = Image(1);
    // The contents folder is empty, so the run has to ask; the answer is queued first because the
    // dialog opens inside Run.
    sim.QueueFileAnswer(folder / "music" / "calm.wav");
    sim.ScheduleAfter(2000, [this] { voice.Ends(); });
    Run();
    ASSERT_EQ(sim.FileDialogs().size(), 1u);
    const FileDialogRequest& r = sim.FileDialogs()[0];
    EXPECT_EQ(r.mode, FileDialogRequest::Mode::Open);
    EXPECT_EQ(r.title, "音声ファイルを開く");
    EXPECT_EQ(r.filter, "音声ファイル (*.wav)|*.wav|すべて表示|*.*");
    EXPECT_EQ(r.startFolder, ContentsFolder);
    EXPECT_EQ(r.fileName, "");
    ASSERT_EQ(voice.started.size(), 1u);
    EXPECT_EQ(voice.started[0], folder / "music" / "calm.wav");
    // The entry holds the path in its stored form, so it is converted back before the comparison.
    EXPECT_EQ(paths::FromStored(e.file), folder / "music" / "calm.wav");
    EXPECT_FALSE(TrainingRunning);

    // The next run plays the kept choice without asking.
    sim.ScheduleAfter(2000, [this] { voice.Ends(); });
    // Image is not called again: the run must find the choice in the entry as the first run left
    // it, and PrepareEntry must not undo it.
    Run();
    EXPECT_EQ(sim.FileDialogs().size(), 1u);
    EXPECT_EQ(voice.started.size(), 2u);
}

TEST_F(ImageTrainingTest, ACancelledChoiceEndsTheRunQuietly) {
    TrainingEntry& e = Image(1);
    Run();  // no answer queued: the dialog is cancelled
    EXPECT_EQ(sim.FileDialogs().size(), 1u);
    EXPECT_TRUE(voice.started.empty());
    EXPECT_TRUE(sim.MessageBoxes().empty());
    // A cancelled dialog leaves the name in the entry untouched.
    EXPECT_EQ(e.file, "MmBrnk.wav");
    EXPECT_FALSE(TrainingRunning);
}

TEST_F(ImageTrainingTest, ARecordingThatCannotBePlayedIsReportedAndEndsTheRun) {
    Touch(ContentsFolder / "ImTrn01.wav");
    UserData.UD_STEP = 3;
    // Start now returns false with "no sound device". Nothing is scheduled to end the run, so it
    // has to finish by itself.
    voice.refuse = true;
    Image(0);
    Run();
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_EQ(sim.MessageBoxes()[0].caption, "エラー");
    EXPECT_NE(sim.MessageBoxes()[0].text.find("no sound device"), std::string::npos);
    EXPECT_FALSE(TrainingRunning);
}

TEST_F(ImageTrainingTest, AnAnnouncementWaitsItsLimitAndEndsNoOtherTraining) {
    Touch(ContentsFolder / "cue.wav");
    Use(kKindNumber, -1);
    // PlayVoice is called directly, with the flag set by hand as if a number training were under
    // way. The announcement's end must leave that flag alone.
    TrainingRunning = 1;
    // A limit holds the wait to its length even when the recording ends sooner.
    sim.ScheduleAfter(1000, [this] { voice.Ends(); });
    uint64_t start = sim.NowMs();
    EXPECT_TRUE(PlayVoice(ContentsFolder / "cue.wav", 3000));
    // The recording is over at 1000 ms, yet the wait goes on until the elapsed time exceeds 3000,
    // which is first true at 3001.
    EXPECT_EQ(sim.NowMs() - start, 3001u);  // more than the limit
    EXPECT_TRUE(TrainingRunning);
    // Without a limit it lasts as long as the recording.
    sim.ScheduleAfter(1500, [this] { voice.Ends(); });
    start = sim.NowMs();
    EXPECT_TRUE(PlayVoice(ContentsFolder / "cue.wav", 0));
    EXPECT_EQ(sim.NowMs() - start, 1500u);
    EXPECT_TRUE(TrainingRunning);
    EXPECT_FALSE(voice.playing);
    // Nothing else clears the flag that was set by hand above.
    TrainingRunning = 0;
}

class AfterimageTest : public ImageTrainingTest {
  protected:
    // A 60 x 40 red picture.
    void WritePicture() {
        // On the 300 x 200 screen the picture covers x 120 to 179 and y 80 to 119.
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 0));
        ASSERT_TRUE(picture.save(
            QString::fromStdString((folder / "images" / "zanzou.bmp").string()), "BMP"));
    }
    QRgb Centre() const { return ScreenImage.pixel(150, 100); }
};

TEST_F(AfterimageTest, ThePictureIsShownTwentySecondsCentredThenTheEmptyScreen) {
    WritePicture();
    Image(2);
    struct Seen {
        bool labels, shown;
        QRgb centre, inside, outside;
    };
    std::vector<Seen> seen;
    auto look = [&] {
        // The last two samples lie on either side of the picture's top left corner: (120, 80) is
        // its first pixel, (119, 79) is one step outside.
        seen.push_back({Label("lblNoDispMess1")->isVisible(), ScreenShown(), Centre(),
                        ScreenImage.pixel(120, 80), ScreenImage.pixel(119, 79)});
    };
    // The times lie 100 ms either side of the two changes: the signal gives way to the picture at
    // 4500 ms, and the picture goes 20000 ms later, at 24500.
    for (uint64_t t : {4400, 4600, 24400, 24600}) sim.ScheduleAfter(t, look);
    const uint64_t start = sim.NowMs();
    Run();
    // 4500 ms of signal, 20000 of picture and 2000 of empty screen.
    EXPECT_EQ(sim.NowMs() - start, 26500u);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].labels);  // the instructions while the signal plays
    EXPECT_FALSE(seen[0].shown);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(seen[i].labels);
        EXPECT_TRUE(seen[i].shown);
        EXPECT_EQ(seen[i].centre, Rgb(255, 0, 0));
        EXPECT_EQ(seen[i].inside, Rgb(255, 0, 0));  // from ((300 - 60) / 2, (200 - 40) / 2)
        EXPECT_EQ(seen[i].outside, Rgb(0, 0, 0));
    }
    EXPECT_EQ(seen[3].centre, Rgb(0, 0, 0));
    EXPECT_EQ(effects, (std::vector<int32_t>{1, 5}));
    EXPECT_FALSE(TrainingRunning);
}

TEST_F(AfterimageTest, EscapeWhileThePictureIsShownEndsAtOnce) {
    WritePicture();
    Image(2);
    // Five seconds into the picture, which would otherwise stay until 24500 ms.
    sim.ScheduleAfter(4500 + 5000, [this] { Key(Qt::Key_Escape); });
    const uint64_t start = sim.NowMs();
    Run();
    EXPECT_EQ(sim.NowMs() - start, 9500u);
    // Effect 5 belongs to a run that reaches its end, so an escaped run has only effect 1.
    EXPECT_EQ(effects, (std::vector<int32_t>{1}));
    EXPECT_FALSE(TrainingRunning);
    EXPECT_EQ(Centre(), Rgb(0, 0, 0));
}

TEST_F(AfterimageTest, AMissingPictureLeavesTheScreenBlank) {
    Image(2);
    bool blank = false;
    // At 10000 ms the picture's time has been running for 5500 ms. The screen must be up but
    // black, and both effects below show that the run still goes its full length.
    sim.ScheduleAfter(10000, [&] { blank = ScreenShown() && Centre() == Rgb(0, 0, 0); });
    Run();
    EXPECT_TRUE(blank);
    EXPECT_TRUE(sim.MessageBoxes().empty());
    EXPECT_EQ(effects, (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(Label("lblNoDispMess1")->text(), "表示される画像の中央の点を見つめてください。");
}

// Pictures drawn on the training screen sit on the learner's background colour: around the
// shipped afterimage flower and between the small characters of a kimorimi character the screen
// keeps its colour, with no black square of the picture's own.
TEST_F(ImageTrainingTest, PicturesOnAColouredScreenKeepTheScreenAroundThem) {
    ScreenOf(800, 600);
    const QColor ground(32, 64, 128), ink(250, 240, 0);
    // Red is in the low byte: 0x20, 0x40, 0x80 give the 32, 64, 128 of `ground`. In the next value
    // 0xFA and 0xF0 give the 250 and 240 of `ink`.
    UserData.UD_BCOL = 0x804020;  // blue in the high byte
    UserData.UD_FCOL = 0x00F0FA;
    const struct Case {
        const char* name;
        std::function<void()> start;
        uint64_t lookAt;  // ms after the start, while the picture is shown
        int side;         // the picture's square, centred on the screen
        bool inkOnly;     // the square holds only the screen's colour and the text colour
    } cases[] = {
        {"afterimage",
         [&] {
             fs::create_directories(folder / "images");
             fs::copy_file(fs::path(LUMETRA_DIST_DIR) / "images" / "zanzou.bmp",
                           folder / "images" / "zanzou.bmp", fs::copy_options::overwrite_existing);
             Image(2);
         },
         4500 + 10000, 480, false},
        {"kimorimi character",
         [&] {
             // Level 1: three big characters a question, drawn after 1000 ms of preparation.
             std::ofstream out(folder / kKimorimiFile, std::ios::binary);
             // All hundred lines are alike, so the picture does not depend on which line the
             // exercise draws.
             for (int n = 0; n < 100; ++n) out << sjis::FromUtf8("あいうかきく") << "\r\n";
             out.close();
             TrainingEntry& e = Use(kKindBrain, -1);
             e.param(2) = 1;
             UserData.UD_KIMO = 1;
             AnswerDialogOpened = [](TKimorimiWindow& d) {
                 QTest::keyClick(d.edtTEXT, Qt::Key_Escape);
             };
         },
         4500 + 1000 + 150, kKimorimiPicture, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        QImage seen;
        // The afterimage is looked at 14500 ms in, ten seconds after its signal. The kimorimi
        // character is looked at 5650 ms in, about halfway through the 300 ms it is shown.
        sim.ScheduleAfter(c.lookAt, [&] { seen = ScreenImage.copy(); });
        Run();
        // The hook is global, so it is cleared before the assertions, which may leave the test
        // early.
        AnswerDialogOpened = nullptr;
        ASSERT_FALSE(seen.isNull());
        // A side of 480 on the 800 x 600 screen puts the square's corner at (160, 60).
        const QRect square((800 - c.side) / 2, (600 - c.side) / 2, c.side, c.side);
        for (const QPoint corner :
             {square.topLeft(), square.topRight(), square.bottomLeft(), square.bottomRight()})
            EXPECT_EQ(seen.pixelColor(corner), ground) << corner.x() << "," << corner.y();
        int other = 0, black = 0;
        // QRect's bottom() and right() are the last row and column inside the square, hence the
        // `<=`.
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x) {
                const QColor px = seen.pixelColor(x, y);
                if (px == ground) continue;
                ++other;
                if (px == QColor(0, 0, 0)) ++black;
                if (c.inkOnly) {
                    // Not even a blended edge colour is accepted between the text and the ground.
                    ASSERT_EQ(px, ink) << x << "," << y;
                }
            }
        // For the afterimage this asks for more than 480 * 480 / 40 = 5760 pixels. Without it, a
        // screen left empty would pass the other checks.
        EXPECT_GT(other, c.side * c.side / 40) << "the picture is shown";
        // The afterimage's one black is its fixation dot.
        EXPECT_LT(black, 200);
    }
}

}  // namespace
}  // namespace lumetra::first_exercises
