// Fast listening in the training window on the simulated host, with a stand-in playback library
// that records its calls: the run's sequence of library calls, the repeat at the end of the
// recording, the text pages, the pause, the library's error messages and a missing recording.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "engine/control_panel.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/launcher_slots.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "engine/training_timer.h"
#include "exercises/fast_listening.h"
#include "platform/library.h"
#include "platform/sjis.h"
#include "tests/gui/exercise_window_fixture.h"
#include "text/training_text.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

// A test fills the first step menu entry with Listening(), writes the recording, lists timed
// actions in plan and calls Run(), which blocks until the training ends. What holds only during
// the run has to be captured by the actions; the library record and the message boxes are checked
// afterwards.
class FastListeningTest : public ExerciseWindowFixture {
  protected:
    void SetUp() override {
        BeginSandbox("lumetra_listening_", kKindNumber);
        fs::create_directories(folder / "contents");
        // Saved before the assertion below can leave SetUp early, because TearDown runs even then
        // and puts this value back.
        savedContents = ContentsFolder;
        ContentsFolder = folder / "contents";
        // The test keeps the stand-in loaded between runs, so its record outlives each unload.
        standin = SharedLibrary::Open(fs::path(STANDIN_DIR) / "libAudioLib.so");
        ASSERT_TRUE(standin);
        // Points into the library's own memory: valid as long as standin holds the library, which
        // is until the fixture is destroyed.
        calls = standin->ResolveAs<Calls* (*)()>("Standin_Calls")();
        end = standin->ResolveAs<void (*)(int32_t)>("Standin_End");
        setPlayError = standin->ResolveAs<void (*)(int32_t)>("Standin_SetPlayError");
        calls->clear();
        setPlayError(0);
        SetAudioLibFolder(STANDIN_DIR);
        OpenWindow();
    }

    void TearDown() override {
        // The window and the training timer go first, while the library folder and the contents
        // folder are still those of the test.
        ExerciseWindowFixture::TearDown();
        SetAudioLibFolder({});
        ContentsFolder = savedContents;
    }

    // Replaces the whole entry with a fresh catalogue copy, so parameters set before the call are
    // lost; callers set theirs through the returned reference.
    TrainingEntry& Listening(const std::string& file) {
        TrainingEntry& e = StepMenu[0];
        e = CatalogueRow(kKindHayamimi);
        e.file = file;
        return e;
    }

    void WriteRecording(const std::string& name, bool withText) {
        std::ofstream(folder / "contents" / name, std::ios::binary) << "OggS stand-in";
        if (!withText) return;
        // Forty lines take more than one page, which the page turning test needs: it expects page
        // 1 after a click.
        std::string text;
        for (int i = 0; i < 40; ++i)
            text += "耳で聞いた言葉を目で追いながら、速さに慣れていきましょう。\n";
        std::ofstream(fs::path(folder / "contents" / name).replace_extension(".txt"),
                      std::ios::binary)
            << sjis::FromUtf8(text);
    }

    void At(uint64_t ms, std::function<void()> action) {
        sim.ScheduleAt(start + ms, std::move(action));
    }
    // Plan times count from the moment of this call, so 2500 means 2.5 virtual seconds after
    // Return. The plan is copied to the host and not emptied: a second Run() schedules the same
    // actions again unless the test replaces or clears them.
    void Run() {
        start = sim.NowMs();
        for (auto& [ms, action] : plan) sim.ScheduleAt(start + ms, action);
        Key(Qt::Key_Return);  // returns when the run has ended
    }
    // Compares the whole recorded text, argument included: "SetSpeed 60" does not count "SetSpeed
    // 6".
    size_t CallCount(const std::string& call) const {
        return static_cast<size_t>(std::count(calls->begin(), calls->end(), call));
    }

    fs::path savedContents;
    std::unique_ptr<SharedLibrary> standin;
    Calls* calls = nullptr;
    void (*end)(int32_t) = nullptr;
    void (*setPlayError)(int32_t) = nullptr;
    uint64_t start = 0;
    std::vector<std::pair<uint64_t, std::function<void()>>> plan;
};

// A click at the left edge turns forward to page 1 and one at the right edge turns back to page 0.
TEST_F(FastListeningTest, PlaysOverAndOverWithItsTextTurnedByClicks) {
    TrainingEntry& e = Listening("talk.ogg");
    e.param(1) = 3;  // below the range: plays at half speed
    WriteRecording("talk.ogg", true);
    int32_t pageAfterClick = -1, pageAfterBack = -1, pageAfterRepeat = -1;
    bool textOpenAfterRepeat = false;
    plan = {
        {2500, [&] { ExerciseFor(kKindHayamimi).ScreenClick(e, 5, ScreenHeight / 2); }},
        {2600, [&] { pageAfterClick = TrainingText.currentPage; }},
        {2700, [&] { ExerciseFor(kKindHayamimi).ScreenClick(e, ScreenWidth - 5, 5); }},
        {2800,
         [&] {
             pageAfterBack = TrainingText.currentPage;
             // Forward to page 1 again, so that page 0 after the repeat can come only from the
             // repeat and not from the click back.
             ExerciseFor(kKindHayamimi).ScreenClick(e, 5, ScreenHeight / 2);
         }},
        {3000, [&] { end(1); }},
        {3500,
         [&] {
             pageAfterRepeat = TrainingText.currentPage;
             textOpenAfterRepeat = TrainingText.IsOpen();
         }},
        {4000, [&] { Key(Qt::Key_Escape); }},
    };
    Run();
    // The correction is written to the entry too: 3 becomes 5, the same value the library gets in
    // "SetSpeed 5".
    EXPECT_EQ(e.param(1), 5);
    const Calls expected = {"initSA", "Create", "SetSpeed 5", "SetMixVolume 120",
                            "SetFileName talk.ogg", "Play",
                            // the end of the recording: again from the start
                            "Stop", "SetFileName talk.ogg", "Play",
                            // Escape
                            "Stop", "Delete"};
    // The full list is compared, which also shows that a repeat loads and plays the file again
    // without a new Create, SetSpeed or SetMixVolume.
    EXPECT_EQ(*calls, expected);
    EXPECT_EQ(pageAfterClick, 1);
    EXPECT_EQ(pageAfterBack, 0);
    EXPECT_EQ(pageAfterRepeat, 0);
    EXPECT_TRUE(textOpenAfterRepeat);
    EXPECT_FALSE(TrainingText.IsOpen());
    EXPECT_FALSE(ListeningPlaying());
    // No box is expected, and reporting the text of each one tells what went wrong.
    for (const MessageBoxRecord& box : sim.MessageBoxes()) ADD_FAILURE() << box.text;
}

TEST_F(FastListeningTest, SpacePausesAndResumesAndTheSpeedBoxReachesThePlayback) {
    // Above the range: 75 is brought down to 60, which the "SetSpeed 60" check below confirms.
    Listening("talk.ogg").param(1) = 75;
    WriteRecording("talk.ogg", false);
    plan = {
        {2500, [&] { Key(Qt::Key_Space); }},
        {2600, [&] { Key(Qt::Key_Space); }},
        {2700, [&] { SetAudioSpeed(15); }},
        {3000, [&] { Key(Qt::Key_Escape); }},
    };
    Run();
    // Leaves out the four set-up calls initSA, Create, SetSpeed and SetMixVolume, which come
    // before the file name.
    const Calls tail(calls->begin() + 4, calls->end());
    const Calls expected = {"SetFileName talk.ogg", "Play", "Pause", "Restart",
                            "SetSpeed 15",          "Stop", "Delete"};
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(CallCount("SetSpeed 60"), 1u);
    // Unloaded: the values stay with the entry.
    SetAudioSpeed(20);
    EXPECT_EQ(CallCount("SetSpeed 20"), 0u);
}

TEST_F(FastListeningTest, AnEndNoticeAfterStoppingIsIgnored) {
    Listening("talk.ogg");
    WriteRecording("talk.ogg", false);
    plan = {{3000, [&] { Key(Qt::Key_Escape); }}};
    Run();
    end(1);  // a late notice of the stopped playback
    // Gives work queued by the notice time to happen before the count; a wrongly started repeat
    // would show as a second "Play".
    sim.RunFor(100);
    EXPECT_EQ(CallCount("Play"), 1u);
}

TEST_F(FastListeningTest, APlayErrorShowsItsMessageAndLeavesTheRunSilent) {
    Listening("talk.ogg");
    WriteRecording("talk.ogg", false);
    // Set before the run, since AUD_Play returns it and leaves it as the last error; the message
    // text expected below belongs to this code.
    setPlayError(12);
    bool runningAfterError = false;
    plan = {
        {2500,
         [&] {
             // Read inside the run, because TrainingRunning is back at 0 once Run() returns.
             runningAfterError = TrainingRunning != 0;
             // With nothing playing, Space must not reach the library, hence the expected count of
             // 0 for "Pause".
             Key(Qt::Key_Space);
         }},
        {3000, [&] { Key(Qt::Key_Escape); }},
    };
    Run();
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_EQ(sim.MessageBoxes()[0].text, "ファイルがオープンされていません。");
    EXPECT_EQ(sim.MessageBoxes()[0].caption, "ハイパーリスニングのエラー");
    EXPECT_EQ(sim.MessageBoxes()[0].icon, MsgIcon::Error);
    EXPECT_TRUE(runningAfterError);
    EXPECT_EQ(calls->back(), "Delete");
    EXPECT_EQ(CallCount("Delete"), 1u);
    EXPECT_EQ(CallCount("Pause"), 0u);
}

TEST_F(FastListeningTest, AMissingLibraryIsToldAndTheRunGoesOn) {
    // A folder that does not exist, so loading the playback library fails.
    SetAudioLibFolder(folder / "nowhere");
    Listening("talk.ogg");
    WriteRecording("talk.ogg", false);
    plan = {{5000, [&] { Key(Qt::Key_Escape); }}};
    Run();
    // The run lasts until the Escape at 5000, so the failed load did not cut it short.
    EXPECT_EQ(sim.NowMs() - start, 5000u);
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_EQ(sim.MessageBoxes()[0].text, "AudioLib.dllのロードに失敗しました。");
    EXPECT_EQ(sim.MessageBoxes()[0].caption, "エラー");
    EXPECT_TRUE(calls->empty());
}

TEST_F(FastListeningTest, AMissingRecordingAsksForOne) {
    // Cancelled: the run ends once the instruction has been shown, through the finish, so the
    // panel and the launcher leave their running state.
    TrainingEntry& e = Listening("gone.ogg");
    int startsReleased = 0;
    LauncherSlots.DrawStartReleased = [&] { ++startsReleased; };
    // Neither a plan nor a queued file answer: the dialog counts as cancelled and the run has to
    // end without Escape.
    Run();
    EXPECT_EQ(TrainingRunning, 0);
    EXPECT_EQ(sim.NowMs() - start, 2000u);
    EXPECT_EQ(startsReleased, 1);
    TControlPanel& panel = *window->controlPanel;
    EXPECT_EQ(panel.GetButtonState(kButtonStart), ButtonState::Released);
    EXPECT_EQ(panel.GetButtonState(kButtonStop), ButtonState::Disabled);
    ASSERT_EQ(sim.FileDialogs().size(), 1u);
    EXPECT_EQ(sim.FileDialogs()[0].title, "音声ファイルの設定");
    EXPECT_EQ(sim.FileDialogs()[0].startFolder, ContentsFolder);
    EXPECT_TRUE(sim.FileDialogs()[0].mustExist);
    // The library was already set up when the dialog came, so the cancelled run has to release it
    // as well.
    EXPECT_EQ(calls->back(), "Delete");
    EXPECT_EQ(CallCount("Play"), 0u);

    // A name that does not exist is refused with a warning.
    sim.ClearRecords();
    sim.QueueFileAnswer(folder / "contents" / "nothing.ogg");
    Run();
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_EQ(sim.MessageBoxes()[0].text, "指定されたファイルが見つかりません。");
    EXPECT_EQ(sim.MessageBoxes()[0].caption, "確認");

    // A chosen file becomes the entry's recording and plays.
    WriteRecording("other.ogg", false);
    sim.QueueFileAnswer(folder / "contents" / "other.ogg");
    plan = {{3000, [&] { Key(Qt::Key_Escape); }}};
    Run();
    // The entry holds the name in Shift-JIS, so it is converted before being compared as a path.
    EXPECT_EQ(fs::path(sjis::ToUtf8(e.file)), folder / "contents" / "other.ogg");
    EXPECT_EQ(CallCount("SetFileName other.ogg"), 1u);
    // One "Play" over all three runs: the cancelled and the refused one added none.
    EXPECT_EQ(CallCount("Play"), 1u);
}

// Each case sets a speed in tenths, presses one arrow key and compares the stored value, the text
// of the box and, for a run, the speeds sent to the library. The limits 5 and 60 hold: a step past
// them leaves the value as it was.
TEST_F(FastListeningTest, ArrowKeysChangeTheStoredSpeedAndTheBoxShowsItAtOnce) {
    // The library hears of the new speed at the next start of a run, or from the box itself
    // when the key was pressed in it (its key release passes on the speed it shows).
    struct Case {
        const char* what;
        int32_t from;
        int key;
        int32_t to;
        // running presses the key 2.5 seconds into a run instead of at rest; focused presses it in
        // the speed box instead of on the window.
        bool running, focused;
        // The tenths as the box writes them, 26 as "2.6".
        const char* shown;
    };
    const Case cases[] = {
        {"right with none running", 10, Qt::Key_Right, 11, false, false, "1.1"},
        {"left at the slowest", 5, Qt::Key_Left, 5, false, false, "0.5"},
        {"right during the run", 25, Qt::Key_Right, 26, true, false, "2.6"},
        {"left during the run", 25, Qt::Key_Left, 24, true, false, "2.4"},
        {"right at the fastest", 60, Qt::Key_Right, 60, true, false, "6.0"},
        {"left in the box during the run", 25, Qt::Key_Left, 24, true, true, "2.4"},
    };
    WriteRecording("talk.ogg", false);
    // As the program connects the panel's speed box to the playback.
    window->controlPanel->Hooks().SetPlaybackSpeed = [](int32_t tenths) { SetAudioSpeed(tenths); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls->clear();
        Listening("talk.ogg").param(1) = c.from;
        // Listening() writes straight into the step menu, so the entry is prepared anew before the
        // key is pressed.
        window->PrepareEntry();
        QLineEdit* box = window->controlPanel->Edt[0];
        int32_t speed = -1;
        QString shown;
        // Reads the entry and the box right after the key, so a display that catches up only later
        // in the run would fail.
        const auto press = [&] {
            KeyIn(c.focused ? box : nullptr, c.key);
            speed = StepMenu[0].param(1);
            shown = box->text();
        };
        if (c.running) {
            plan = {{2500, press}, {3000, [&] { Key(Qt::Key_Escape); }}};
            Run();
            // The actions refer to variables of this pass of the loop and must not be scheduled
            // again in a later one.
            plan.clear();
            // Takes the focus off the box, so a focused case does not carry over into the next
            // pass.
            box->clearFocus();
            Calls speeds;
            for (const std::string& call : *calls)
                if (call.rfind("SetSpeed ", 0) == 0) speeds.push_back(call);
            // From 25 with Left, an unfocused key leaves just "SetSpeed 25", while one pressed in
            // the box adds "SetSpeed 24".
            Calls expected = {"SetSpeed " + std::to_string(c.from)};  // the start's
            if (c.focused) expected.push_back("SetSpeed " + std::to_string(c.to));
            EXPECT_EQ(speeds, expected);
        } else {
            press();
        }
        EXPECT_EQ(speed, c.to);
        EXPECT_EQ(shown.toStdString(), c.shown);
    }
}

}  // namespace
}  // namespace lumetra
