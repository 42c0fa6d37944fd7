// The script player of the tools window, run as a training through the training window on the
// offscreen platform and the simulated host: the metronome's beats and their spacing, the
// announcements and their waits, the script commands, the background countdown, live changes
// typed while it beats, the stopwatch, the timer and the free metronome with its log. Effects,
// count-ins and voices are recorded with the virtual time they were asked for.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/launcher_slots.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "engine/training_timer.h"
#include "exercises/image_training.h"
#include "exercises/registry.h"
#include "platform/gauge.h"
#include "platform/simulated_host.h"
#include "platform/sjis.h"
#include "tests/gui/training_sandbox.h"
#include "tools/tools_window.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

struct Event {
    uint64_t ms;
    std::string what;  // "e<n>" an effect, "signal" the count-in, else a voice file's name
};

// Plays nothing; each recording is "heard" until PlayVoice's limit stops it.
class StandInVoice : public VoicePlayer {
  public:
    explicit StandInVoice(std::vector<Event>& events, SimulatedHost& sim)
        : events_(events), sim_(sim) {}
    bool Start(const fs::path& file, std::function<void()>, std::string*) override {
        events_.push_back({sim_.NowMs(), file.filename().string()});
        return true;
    }
    void Stop() override {}

  private:
    std::vector<Event>& events_;
    SimulatedHost& sim_;
};

// The launcher's copy of the values.
class FieldsRecord : public ToolFieldsView {
  public:
    void ShowStopwatch(const QString& text) override { stopwatch = text; }
    void ShowTimer(const QString& text) override { timer = text; }
    void ShowCounter(const QString& text) override { counter = text; }
    QString stopwatch, timer, counter;
};

class ToolsPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHost(&sim);
        sandbox.emplace("lumetra_player_");
        folder = sandbox->folder;
        fs::create_directories(folder / "Data");
        savedToolsFile = UserToolsFile;
        UserToolsFile = folder / "TAV2010.mtd";
        for (auto& row : StepMenu) row = CatalogueRow(kKindConcent);
        MenuPosition = 0;
        PreparedPosition = 0;
        TrainingRunning = 0;
        AdvanceRequested = 0;
        ClearExercises();
        RegisterExercises();
        PeerSlots = PeerSlotTable{};
        PeerSlots.PlayEffect = [this](int32_t n) {
            events.push_back({sim.NowMs(), "e" + std::to_string(n)});
        };
        PeerSlots.StartSignal = [this] { events.push_back({sim.NowMs(), "signal"}); };
        LauncherSlots = LauncherSlotTable{};
        SetVoicePlayer(&voice);
        main = std::make_unique<TMainWindow>();
        tools = std::make_unique<TToolsWindow>(QRect(0, 0, 1024, 768));
        tools->SetFieldsView(&fields);
        LauncherSlots.RunTool = [this] { tools->RunTool(); };
        sim.ClearRecords();
    }

    void TearDown() override {
        tools.reset();
        main.reset();
        StopTrainingTimer();
        TrainingRunning = 0;
        SetVoicePlayer(nullptr);
        PeerSlots = PeerSlotTable{};
        LauncherSlots = LauncherSlotTable{};
        ClearExercises();
        UserToolsFile = savedToolsFile;
        SetHost(nullptr);
        sandbox.reset();
    }

    // Loads a script given as lines of UTF-8 text (TABs between the fields).
    void Script(const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& l : lines) bytes += sjis::FromUtf8(l) + "\r\n";
        std::ofstream(folder / "player.mt6", std::ios::binary) << bytes;
        ASSERT_GE(tools->Script().LoadScript(folder / "player.mt6"), 0);
    }

    void Touch(const std::string& name) { std::ofstream(folder / name) << "RIFF"; }

    // The tool shown as it is at the start of an entry.
    void Tool(int32_t mode) {
        tools->State().mode = mode;
        tools->ShowToolState();
    }

    // Starts the scripted entry; the training runs inside this call. Returns its length.
    uint64_t Run() {
        const uint64_t start = sim.NowMs();
        StartTraining();
        EXPECT_FALSE(TrainingRunning);
        return sim.NowMs() - start;
    }

    void Key(int key) { QTest::keyClick(tools.get(), static_cast<Qt::Key>(key)); }
    void Type(QLineEdit* box, const char* text) {
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> v;
        for (const auto& e : events) v.push_back(e.what);
        return v;
    }
    // The times of the events named what, in order.
    std::vector<uint64_t> Times(const std::string& what) const {
        std::vector<uint64_t> v;
        for (const auto& e : events)
            if (e.what == what) v.push_back(e.ms);
        return v;
    }
    // The beats (effects 2 and 3) in order.
    std::vector<Event> Beats() const {
        std::vector<Event> v;
        for (const auto& e : events)
            if (e.what == "e2" || e.what == "e3") v.push_back(e);
        return v;
    }
    static std::vector<uint64_t> Gaps(const std::vector<Event>& v) {
        std::vector<uint64_t> g;
        for (size_t i = 1; i < v.size(); ++i) g.push_back(v[i].ms - v[i - 1].ms);
        return g;
    }

    SimulatedHost sim;
    std::optional<TrainingSandbox> sandbox;
    fs::path folder;
    fs::path savedToolsFile;
    std::vector<Event> events;
    StandInVoice voice{events, sim};
    FieldsRecord fields;
    std::unique_ptr<TMainWindow> main;
    std::unique_ptr<TToolsWindow> tools;
};

using Seq = std::vector<std::string>;
using Ms = std::vector<uint64_t>;

TEST_F(ToolsPlayerTest, AScriptBlockIsAnnouncedAndBeatsItsMeasures) {
    Touch("4b1L.wav");
    Script({"MTRN\t120\t4\t1\t2\t", "END_\t-1\t-1\t-1\t-1\t"});
    Tool(kToolScript);
    QString counterInSecondMeasure, tempoShown;
    sim.ScheduleAt(5500, [&] {
        counterInSecondMeasure = tools->CTimes1->text();
        tempoShown = tools->CTempo->text();
    });
    Run();

    EXPECT_EQ(Names(),
              (Seq{"e2", "4b1L.wav", "e2", "e3", "e3", "e3", "e2", "e3", "e3", "e3", "e5"}));
    const uint64_t start = events[0].ms;
    EXPECT_EQ(events[1].ms - start, 1000u);  // one second of silence, then the voice
    const auto beats = Beats();
    ASSERT_EQ(beats.size(), 9u);             // the run's opening accent and the eight beats
    const uint64_t firstBeat = beats[1].ms;  // after the voice's two seconds
    EXPECT_GE(firstBeat - events[1].ms, 2000u);
    EXPECT_LE(firstBeat - events[1].ms, 2002u);
    EXPECT_EQ(Gaps({beats.begin() + 1, beats.end()}), Ms(7, 500));
    EXPECT_EQ(events.back().ms - beats.back().ms, 500u);  // the last beat keeps its length
    EXPECT_EQ(counterInSecondMeasure, "2");
    EXPECT_EQ(tempoShown, "120");
    EXPECT_EQ(fields.counter, "2");
}

TEST_F(ToolsPlayerTest, ATempoChangeBetweenLinesIsAnnouncedAndAnEqualOneIsNot) {
    for (const char* f : {"4b1L.wav", "2b1L.wav", "tup.wav", "tdn.wav"}) Touch(f);
    const struct {
        const char* name;
        int tempo1, tempo2, beats2;
        const char* voice;  // "" for none
    } cases[] = {
        {"faster", 100, 120, 4, "tup.wav"},
        {"slower", 120, 100, 4, "tdn.wav"},
        {"equal", 100, 100, 4, ""},
        {"other rhythm", 100, 120, 2, "2b1L.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Script({"MTRN\t" + std::to_string(c.tempo1) + "\t4\t1\t1\t",
                "MTRN\t" + std::to_string(c.tempo2) + "\t" + std::to_string(c.beats2) + "\t1\t1\t",
                "END_\t-1\t-1\t-1\t-1\t"});
        Tool(kToolScript);
        Run();
        const auto beats = Beats();
        ASSERT_EQ(beats.size(), 1u + 4u + static_cast<size_t>(c.beats2));
        std::vector<std::string> voices;
        for (const auto& e : events)
            if (e.what.find(".wav") != std::string::npos) voices.push_back(e.what);
        const uint64_t block1Beat = 60000u / static_cast<uint64_t>(c.tempo1);
        const uint64_t gap = beats[5].ms - beats[4].ms;  // last of block 1 to first of block 2
        if (*c.voice) {
            EXPECT_EQ(voices, (Seq{"4b1L.wav", c.voice}));
            EXPECT_GE(gap, block1Beat + 3000);
            EXPECT_LE(gap, block1Beat + 3002);
        } else {
            EXPECT_EQ(voices, (Seq{"4b1L.wav"}));
            EXPECT_EQ(gap, block1Beat);  // nothing waited
        }
    }
}

TEST_F(ToolsPlayerTest, OffBeatSoundOffLeavesOnlyTheFirstBeatOfEachMeasure) {
    Script({"S_OF\t-1\t-1\t-1\t-1\t", "MTRN\t120\t3\t0\t2\t", "END_\t-1\t-1\t-1\t-1\t"});
    Tool(kToolScript);
    bool markShown = false;
    sim.ScheduleAt(1000, [&] { markShown = !tools->RythmSoundChecked->isHidden(); });
    Run();
    EXPECT_EQ(Names(), (Seq{"e2", "e2", "e2", "e5"}));
    EXPECT_EQ(events[2].ms - events[1].ms, 1500u);  // three beats of 500 ms, two of them silent
    EXPECT_TRUE(markShown);
}

TEST_F(ToolsPlayerTest, TendWaitsForTheCountdownAndPassesOnceItHasEnded) {
    Script({"T_NB\t60\t-1\t-1\t-1\t", "TEND\t-1\t-1\t-1\t-1\t", "SDPP\t-1\t-1\t-1\t-1\t",
            "T_NB\t10\t-1\t-1\t-1\t", "TEND\t-1\t-1\t-1\t-1\t", "TEND\t-1\t-1\t-1\t-1\t",
            "SDPI\t-1\t-1\t-1\t-1\t", "END_\t-1\t-1\t-1\t-1\t"});
    Tool(kToolScript);
    QString remainingAt30;
    int32_t progressAt30 = -1;
    sim.ScheduleAt(30050, [&] {
        remainingAt30 = tools->edtTimer->text();
        progressAt30 = tools->cgTimer->Progress();
    });
    QString afterTend;
    size_t timersAfterTend = 99;
    sim.ScheduleAt(60200, [&] {
        afterTend = tools->edtTimer->text();
        timersAfterTend = sim.RunningTimers();
    });
    Run();

    // Opening accent, the first countdown's beep, SDPP after 60 s, the second countdown's beep
    // at once, SDPI after its 10 s (the second TEND passes at once), the end.
    EXPECT_EQ(Names(), (Seq{"e2", "e4", "e4", "e4", "e5", "e5"}));
    const uint64_t start = events[0].ms;
    EXPECT_EQ((Ms{events[1].ms - start, events[2].ms - start, events[3].ms - start,
                  events[4].ms - start, events[5].ms - start}),
              (Ms{0, 60000, 60500, 70500, 71000}));
    EXPECT_EQ(remainingAt30, "30");
    EXPECT_EQ(progressAt30, 300);
    EXPECT_EQ(afterTend, "0");
    EXPECT_EQ(timersAfterTend, 0u);
}

TEST_F(ToolsPlayerTest, TendWithoutAnyCountdownWaitsForEscape) {
    Script({"TEND\t-1\t-1\t-1\t-1\t", "SDPP\t-1\t-1\t-1\t-1\t", "END_\t-1\t-1\t-1\t-1\t"});
    Tool(kToolScript);
    sim.ScheduleAfter(30000, [this] { Key(Qt::Key_Escape); });
    EXPECT_EQ(Run(), 30000u);
    EXPECT_EQ(Names(), (Seq{"e2", "e5"}));  // SDPP never ran
}

TEST_F(ToolsPlayerTest, EscapeStopsTheMetronomeAtOnce) {
    Script({"MTRN\t60\t4\t0\t30\t", "SDPP\t-1\t-1\t-1\t-1\t", "END_\t-1\t-1\t-1\t-1\t"});
    Tool(kToolScript);
    sim.ScheduleAfter(4500, [this] { Key(Qt::Key_Escape); });
    EXPECT_EQ(Run(), 4500u);
    EXPECT_EQ(Times("e5"), Ms{4500});
    EXPECT_TRUE(Times("e4").empty());
}

TEST_F(ToolsPlayerTest, ALiveTempoChangeIsAnnouncedAtTheMeasureEnd) {
    Touch("3b1P.wav");
    Touch("tup.wav");
    Script({"MTRN\t60\t3\t0\t3\t", "END_\t-1\t-1\t-1\t-1\t"});
    Tool(kToolScript);
    // Typed during the first measure, whose beats fall at 3001, 4001 and 5001.
    sim.ScheduleAt(4500, [this] { Type(tools->CTempo, "90"); });
    QString counterAfter, blockTimeAfter;
    sim.ScheduleAt(8100, [&] {
        counterAfter = tools->CTimes1->text();
        blockTimeAfter = tools->CTime->text();
    });
    Run();

    const auto beats = Beats();
    ASSERT_GE(beats.size(), 5u);
    EXPECT_EQ((Ms{beats[2].ms - beats[1].ms, beats[3].ms - beats[2].ms}), (Ms{1000, 1000}));
    const auto tup = Times("tup.wav");
    ASSERT_EQ(tup.size(), 1u);
    EXPECT_EQ(tup[0] - beats[3].ms, 1000u);  // at the end of the first measure
    EXPECT_GE(beats[4].ms - tup[0], 2000u);  // the next measure after the voice
    EXPECT_LE(beats[4].ms - tup[0], 2002u);
    EXPECT_EQ(beats[4].what, "e2");
    // The announced block counts from 1 again: three measures at 90.
    const std::vector<Event> after(beats.begin() + 4, beats.end());
    EXPECT_EQ(Gaps(after), Ms(8, 666));
    EXPECT_EQ(counterAfter, "1");
    EXPECT_EQ(blockTimeAfter, "6");
    EXPECT_EQ(tools->State().tempo, 90);
}

TEST_F(ToolsPlayerTest, ATempoBelowTheBoxRangeTypedDuringARunIsNotTaken) {
    Touch("tup.wav");
    Script({"M_OF\t-1\t-1\t-1\t-1\t", "MTRN\t60\t2\t0\t3\t", "MTRN\t100\t2\t0\t2\t",
            "SDPP\t-1\t-1\t-1\t-1\t", "END_\t-1\t-1\t-1\t-1\t"});
    Tool(kToolScript);
    // The beats of the first block fall at 1000, 2000, ...: "0" during the first measure keeps
    // the tempo; "120" during the second takes effect at its end, after the one-second beep.
    sim.ScheduleAt(1500, [this] { Type(tools->CTempo, "0"); });
    sim.ScheduleAt(3500, [this] { Type(tools->CTempo, "120"); });
    // "0" for the next block: that line is left out.
    sim.ScheduleAt(3600, [this] { Type(tools->NTempo, "0"); });
    Run();

    EXPECT_EQ(Names(), (Seq{"e2", "e4", "e2", "e3", "e2", "e3", "e4", "e2", "e3", "e4", "e5"}));
    const auto beats = Beats();
    ASSERT_EQ(beats.size(), 7u);
    EXPECT_EQ((Ms{beats[1].ms, beats[2].ms, beats[3].ms, beats[4].ms}),
              (Ms{1000, 2000, 3000, 4000}));
    // The change at the end of the second measure: a beep with its second, then 500 ms beats.
    EXPECT_EQ(Times("e4")[1], 4000u);
    EXPECT_EQ((Ms{beats[5].ms, beats[6].ms}), (Ms{5000, 5500}));
    EXPECT_EQ(Times("e4")[2], 6000u);  // SDPP right after the first block: the 0 line left out
    EXPECT_TRUE(Times("tup.wav").empty());
}

TEST_F(ToolsPlayerTest, ABeatCountWithoutAnAnnouncementIsBeatenSilently) {
    for (const char* f : GuideFiles)
        if (*f) Touch(f);
    Script({"MTRN\t120\t2\t0\t2\t", "END_\t-1\t-1\t-1\t-1\t"});
    Tool(kToolScript);
    // The first measure's beats fall at 3001 and 3501; nine beats per measure from then on.
    sim.ScheduleAt(3200, [this] { Type(tools->CRythm, "9"); });
    Run();
    EXPECT_EQ(Times("2b1P.wav").size(), 1u);
    size_t voices = 0;
    for (const auto& e : events)
        if (e.what.find(".wav") != std::string::npos) ++voices;
    EXPECT_EQ(voices, 1u);
    const auto beats = Beats();
    ASSERT_EQ(beats.size(), 1u + 2u + 9u);
    EXPECT_EQ(beats[3].what, "e2");
    EXPECT_EQ(beats[3].ms - beats[2].ms, 500u);
}

TEST_F(ToolsPlayerTest, AFreeMetronomeStartedWithTempoZeroBeatsAtSixty) {
    Tool(kToolMetronome);
    tools->CTempo->setText("0");
    tools->CRythm->setText("1");
    tools->CTimes0->setText("2");
    tools->ButtonClick(6);  // announcements off
    Run();
    EXPECT_EQ(Names(), (Seq{"signal", "e4", "e2", "e2", "e5"}));
    EXPECT_EQ(events[3].ms - events[2].ms, 1000u);
    EXPECT_EQ(tools->CTempo->text(), "60");
}

TEST_F(ToolsPlayerTest, AnInterruptGoesOnWithTheNextValuesAtTheBlockEnd) {
    Touch("2b1P.wav");
    Touch("tup.wav");
    Script({"MTRN\t60\t2\t0\t1\t", "MTRN\t120\t2\t0\t1\t", "END_\t-1\t-1\t-1\t-1\t"});
    Tool(kToolScript);
    bool markShown = false;
    sim.ScheduleAt(3500, [&] {
        tools->ButtonClick(7);
        markShown = !tools->WarikomiChecked->isHidden();
    });
    Run();

    EXPECT_TRUE(markShown);
    EXPECT_TRUE(tools->WarikomiChecked->isHidden());
    EXPECT_EQ(Times("tup.wav").size(), 2u);  // the interrupt's block, then line 2 itself
    const auto beats = Beats();
    ASSERT_EQ(beats.size(), 7u);
    EXPECT_EQ(beats[2].ms - beats[1].ms, 1000u);  // the first block at 60
    EXPECT_EQ(beats[4].ms - beats[3].ms, 500u);   // the next values at 120 without a new line
    EXPECT_EQ(beats[6].ms - beats[5].ms, 500u);
    EXPECT_EQ(Times("tup.wav")[0] - beats[2].ms, 2000u);  // block end after the second beat
}

TEST_F(ToolsPlayerTest, ScriptCommandsReachTheBookCheckTheStopDialogAndTheVoices) {
    Touch("smoothch.wav");
    Touch("pagcatch.wav");
    Script({"SMSP\t120\t-1\t-1\t-1\t", "RDSP\t90\t-1\t-1\t-1\t", "PGSP\t-1\t-1\t-1\t-1\t",
            "STPD\t-1\t-1\t-1\t-1\t本を用意してください", "M_SM\t-1\t-1\t-1\t-1\t",
            "M_PG\t-1\t-1\t-1\t-1\t", "SDST\t-1\t-1\t-1\t-1\t", "SDPI\t-1\t-1\t-1\t-1\t",
            "END_\t-1\t-1\t-1\t-1\t"});
    Tool(kToolScript);
    std::vector<std::pair<int32_t, int32_t>> checks;
    tools->OpenBookCheck = [&] {
        checks.push_back({CurrentEntry().param(1), CurrentEntry().param(2)});
    };
    const uint64_t length = Run();

    EXPECT_EQ(checks, (std::vector<std::pair<int32_t, int32_t>>{{0, 120}, {1, 90}, {2, -1}}));
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    const MessageBoxRecord& box = sim.MessageBoxes()[0];
    EXPECT_EQ(box.text, "本を用意してください\n\n準備ができたら「OK」をクリックしてください。");
    EXPECT_EQ(box.caption, "スタンバイ");
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(Names(), (Seq{"e2", "smoothch.wav", "pagcatch.wav", "signal", "e5", "e5"}));
    // The guidance voices start at once (no lead-in), each held for its two seconds.
    EXPECT_EQ(Times("smoothch.wav")[0] - events[0].ms, 0u);
    EXPECT_GE(Times("pagcatch.wav")[0] - Times("smoothch.wav")[0], 2000u);
    EXPECT_LE(length, 4000u + 4 + 500);
}

TEST_F(ToolsPlayerTest, TheRunStartsAtTheLineSelectedInTheListAndKeepsItsLineInView) {
    std::vector<std::string> lines(3, "SDPI\t-1\t-1\t-1\t-1\t");
    lines.insert(lines.end(), 7, "SDPP\t-1\t-1\t-1\t-1\t");
    lines.push_back("END_\t-1\t-1\t-1\t-1\t");
    Script(lines);
    Tool(kToolScript);
    tools->State().selectedRow = 3;
    // Line 5 plays from 1000 to 1500: four rows above it would scroll the list by one.
    int32_t scrollTop = -1;
    int markerTop = -1;
    bool scrollBarEnabled = true;
    sim.ScheduleAt(1100, [&] {
        scrollTop = tools->State().scrollTop;
        markerTop = tools->IndiCM->y();
        scrollBarEnabled = tools->scbMLIST->isEnabled();
    });
    Run();
    EXPECT_EQ(Names(), (Seq{"e2", "e4", "e4", "e4", "e4", "e4", "e4", "e4", "e5"}));
    EXPECT_EQ(scrollTop, 1);
    EXPECT_EQ(markerTop, 275 + 28 * 4);
    EXPECT_FALSE(scrollBarEnabled);
    EXPECT_TRUE(tools->scbMLIST->isEnabled());
}

TEST_F(ToolsPlayerTest, TheStopwatchStopsWithEnterAndItsDisplayStopsAt999Point9) {
    Tool(kToolStopwatch);
    QString at12;
    sim.ScheduleAfter(12345, [&] { at12 = tools->lblSW->text(); });
    sim.ScheduleAfter(20071, [this] { Key(Qt::Key_Return); });
    EXPECT_EQ(Run(), 20071u);
    EXPECT_EQ(at12, "012.3");
    EXPECT_EQ(tools->lblSW->text(), "020.0");
    EXPECT_EQ(fields.stopwatch, "020.0");
    EXPECT_EQ(Names(), (Seq{"signal"}));

    QString before, after;
    sim.ScheduleAfter(998950, [&] { before = tools->lblSW->text(); });
    sim.ScheduleAfter(999050, [&] { after = tools->lblSW->text(); });
    sim.ScheduleAfter(1000500, [this] { Key(Qt::Key_Enter); });
    Run();
    EXPECT_EQ(before, "998.9");
    EXPECT_EQ(after, "999.9");
    EXPECT_EQ(tools->lblSW->text(), "999.9");
}

TEST_F(ToolsPlayerTest, ATimerRunTwiceWithTheSameLengthCountsItsRuns) {
    Tool(kToolTimer);
    tools->edtTimer->setText("300");
    for (const char* count : {"1", "2"}) {
        SCOPED_TRACE(count);
        events.clear();
        QString shownCount, remaining, launcherRemaining;
        int32_t progress = -1;
        sim.ScheduleAfter(150500, [&] {
            shownCount = tools->TTimes->text();
            remaining = tools->edtTimer->text();
            launcherRemaining = fields.timer;
            progress = tools->cgTimer->Progress();
        });
        EXPECT_EQ(Run(), 301000u);  // the countdown and the second after its end signal
        EXPECT_EQ(shownCount, count);
        EXPECT_EQ(remaining, "150");
        EXPECT_EQ(launcherRemaining, "150");
        EXPECT_EQ(progress, 150500);
        EXPECT_EQ(Names(), (Seq{"signal", "e5"}));
        EXPECT_EQ(events[1].ms - events[0].ms, 300000u);
        EXPECT_EQ(tools->edtTimer->text(), "300");
        EXPECT_EQ(tools->cgTimer->Progress(), 0);
    }
}

TEST_F(ToolsPlayerTest, AnEndlessFreeMetronomeBeepsBeforeEveryMeasureAndLogsItsBlocks) {
    Tool(kToolMetronome);
    tools->CTempo->setText("120");
    tools->CRythm->setText("2");
    tools->CTimes0->setText("0");
    tools->ButtonClick(6);  // announcements off
    sim.ScheduleAfter(7200, [this] { Key(Qt::Key_Escape); });
    EXPECT_EQ(Run(), 7200u);

    EXPECT_EQ(Names(), (Seq{"signal", "e4", "e2", "e3", "e4", "e2", "e3", "e4", "e2", "e3", "e4",
                            "e2", "e5"}));
    EXPECT_EQ(Times("e4"), (Ms{0, 2000, 4000, 6000}));
    EXPECT_EQ(Times("e2"), (Ms{1000, 3000, 5000, 7000}));
    EXPECT_EQ(Times("e3"), (Ms{1500, 3500, 5500}));

    std::ifstream in(folder / "Data" / "metro.dat", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].size(), 18u);  // "yyyy/mm/dd  hh:mm "
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + 1, lines.end()),
        (std::vector<std::string>{"M_OF\t-1\t-1\t-1\t-1", "S_ON\t-1\t-1\t-1\t-1",
                                  "MTRN\t120\t2\t0\t1", "MTRN\t120\t2\t0\t2", "MTRN\t120\t2\t0\t3",
                                  "MTRN\t120\t2\t0\t4", "END_\t-1\t-1\t-1\t-1", ""}));
}

TEST_F(ToolsPlayerTest, ALinkedFreeMetronomeEndsWithItsCountdown) {
    Tool(kToolMetronome);
    tools->ButtonClick(4);  // the linked timer
    tools->edtTimer->setText("10");
    tools->CTempo->setText("120");
    tools->CRythm->setText("1");
    tools->CTimes0->setText("2");
    tools->ButtonClick(6);
    EXPECT_EQ(Run(), 10000u);
    EXPECT_EQ(Names(), (Seq{"signal", "e4", "e2", "e2", "e4", "e5"}));
    EXPECT_EQ(Times("e4"), (Ms{0, 2000}));
    EXPECT_EQ(Times("e5"), Ms{10000});
    EXPECT_EQ(sim.RunningTimers(), 0u);
}

}  // namespace
}  // namespace lumetra
