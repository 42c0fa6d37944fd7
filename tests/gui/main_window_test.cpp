// The training window on the offscreen platform with the simulated host: starting and stopping
// trainings with the keys, the end by time, the reordering keys, previous and next, the idle
// buttons and the full-screen layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/control_panel.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/launcher_slots.h"
#include "engine/main_window.h"
#include "engine/main_window_layout.h"
#include "engine/peer_slots.h"
#include "engine/speed_display.h"
#include "engine/speed_model.h"
#include "engine/training_timer.h"
#include "tests/gui/exercise_window_fixture.h"
#include "text/screen_writer.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

class MainWindowTest : public ExerciseWindowFixture {
  protected:
    void SetUp() override {
        BeginSandbox("lumetra_mw_", kKindNumber);
        // The tests stand in for opening texts; the sound service's effects are recorded.
        PeerSlots.OpenTrainingText = [](const std::string&) { return true; };
        PeerSlots.UnreadableOff = [this] { unreadableOffAt.push_back(sim.NowMs()); };
        OpenWindow();
    }

    // Escape at a virtual time, as the learner would press it.
    void EscapeAt(uint64_t ms) {
        sim.ScheduleAt(ms, [this] { Key(Qt::Key_Escape); });
    }

    std::vector<uint64_t> unreadableOffAt;
};

TEST_F(MainWindowTest, EnterStartsATrainingThatEscapeStops) {
    Use(kKindNumber, -1);
    bool pacedWhileRunning = false;
    sim.ScheduleAt(3000, [&] { pacedWhileRunning = sim.Pacing(); });
    EscapeAt(5000);
    Key(Qt::Key_Return);  // returns when the training has ended
    EXPECT_EQ(TrainingRunning, 0);
    // The host was told while the training ran, and told again when it ended.
    EXPECT_TRUE(pacedWhileRunning);
    EXPECT_FALSE(sim.Pacing());
    EXPECT_EQ(sim.PacingChanges(), 2);
    EXPECT_EQ(sim.NowMs(), 5000u + 2000u);  // the grid's last progress line stays two seconds
    EXPECT_EQ(TrainingTimerInterval(), 0u);
    EXPECT_EQ(window->controlPanel->GetButtonState(kButtonStart), ButtonState::Released);
    EXPECT_EQ(window->controlPanel->GetButtonState(kButtonStop), ButtonState::Disabled);
}

TEST_F(MainWindowTest, AFinishedTrainingLeavesTheUserDataOnDisk) {
    // A level earned is written when the training ends, not only at exit: an unclean end
    // afterwards loses nothing of it.
    const fs::path saved = UserDataFile;
    fs::create_directories(folder / "user");
    UserDataFile = folder / "user" / "TAV2010.dat";
    Use(kKindNumber, -1);
    UserData.UD_SIYA = 4;
    EscapeAt(3000);
    Key(Qt::Key_Return);
    std::ifstream in(UserDataFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("UD_SIYA=4\r\n"), std::string::npos) << text;
    EXPECT_TRUE(sim.MessageBoxes().empty());
    UserDataFile = saved;
}

TEST_F(MainWindowTest, ThirtySecondEntryEndsItselfAtSecondThirty) {
    Use(kKindNumber, 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(TrainingRunning, 0);
    EXPECT_EQ(sim.NowMs(), 30000u + 2000u);  // the grid's last progress line stays two seconds
}

TEST_F(MainWindowTest, BlockCheckpointsFollowTheOneSecondPause) {
    // The block switches the unreadable presentation off at each checkpoint (20..80 %) and the
    // finish does once more; its time starts after the one-second pause. The text on the screen
    // is not this test's subject: a paced stand-in takes the block's place.
    struct PacedStandIn : Exercise {
        StepResult Step(TrainingEntry&, ExerciseWindow&, bool) override {
            return StepResult::kPaced;
        }
    };
    RegisterExercise(kKindBlock, std::make_unique<PacedStandIn>());
    Use(kKindBlock, 0);
    PrepareEntry();
    Key(Qt::Key_Return);
    EXPECT_EQ(unreadableOffAt, (std::vector<uint64_t>{7000, 13000, 19000, 25000, 31000}));
}

TEST_F(MainWindowTest, AStepThatAsksForNoPacingIsNotHeld) {
    // A line-catch or block step returning 0 goes straight on to the next step: every second
    // step here asks for no pacing, so two steps share one interval of the wait table.
    struct AlternatingStandIn : Exercise {
        int* steps;
        explicit AlternatingStandIn(int* s) : steps(s) {}
        StepResult Step(TrainingEntry&, ExerciseWindow&, bool) override {
            return ++*steps % 2 == 0 ? StepResult::kPaced : StepResult::kDone;
        }
    };
    SettingsStore.WaitTable[2] = {600, 500, 400, 350, 300, 250, 200, 150, 100, 50};
    for (int32_t kind : {kKindLineCatch, kKindBlock}) {
        SCOPED_TRACE(kind);
        int steps = 0;
        RegisterExercise(kind, std::make_unique<AlternatingStandIn>(&steps));
        TrainingEntry& e = Use(kind, -1);
        e.param(9) = 1;
        PrepareEntry();
        EscapeAt(sim.NowMs() + 1000 + 6000);
        Key(Qt::Key_Return);
        EXPECT_NEAR(steps, 2 * 6000 / 600, 2);
    }
}

TEST_F(MainWindowTest, APacedStepIsHeldEvenWithAStoredLevelOutsideTheTables) {
    // Levels 0 and 11 show as "-" but must not let the loop run the steps back to back: they
    // are held to the nearest level of the table (600 ms at level 1, 50 ms at level 10).
    struct CountingStandIn : Exercise {
        int* steps;
        explicit CountingStandIn(int* s) : steps(s) {}
        StepResult Step(TrainingEntry&, ExerciseWindow&, bool) override {
            ++*steps;
            return StepResult::kPaced;
        }
    };
    SettingsStore.WaitTable[2] = {600, 500, 400, 350, 300, 250, 200, 150, 100, 50};
    for (const auto& [stored, interval] : {std::pair{0, 600}, std::pair{11, 50}}) {
        SCOPED_TRACE(stored);
        int steps = 0;
        RegisterExercise(kKindBlock, std::make_unique<CountingStandIn>(&steps));
        TrainingEntry& e = Use(kKindBlock, -1);
        e.param(9) = stored;
        PrepareEntry();
        const uint64_t start = sim.NowMs();
        EscapeAt(start + 1000 + 6000);  // the one-second pause, then six seconds of steps
        Key(Qt::Key_Return);
        EXPECT_NEAR(steps, 6000 / interval, 2);
    }
}

TEST_F(MainWindowTest, KeysInASettingsBoxReachTheWindowOnce) {
    TrainingEntry& e = Use(kKindScat, -1);
    e.param(2) = 8;
    PrepareEntry();
    QLineEdit* edt1 = window->controlPanel->Edt[0];
    edt1->setFocus();
    // The window sees the key first (one step up) and the box then does its own step.
    QTest::keyClick(edt1, Qt::Key_Up);
    EXPECT_GE(e.param(2), 9);
    EXPECT_LE(e.param(2), 10);
    const int32_t after = e.param(2);
    edt1->clearFocus();
    QTest::keyClick(window.get(), Qt::Key_Down);  // no control has the focus: one step down
    EXPECT_EQ(e.param(2), after - 1);
}

TEST_F(MainWindowTest, EnterDuringATrainingCommitsTheHeldSpeed) {
    TrainingEntry& e = Use(kKindChase, -1);
    e.param(9) = 4;
    PrepareEntry();
    sim.ScheduleAt(1500, [this] { Key(Qt::Key_Right); });
    sim.ScheduleAt(1600, [this] {
        Key(Qt::Key_Return);
        EXPECT_EQ(AdvanceRequested, 1);
    });
    sim.ScheduleAt(1700, [this] { Key(Qt::Key_Space); });  // any key clears the request
    sim.ScheduleAt(1800, [] { EXPECT_EQ(AdvanceRequested, 0); });
    EscapeAt(2000);
    Key(Qt::Key_Return);
    EXPECT_EQ(CurrentEntry().param(9), 5);
    EXPECT_EQ(TrainingSpeed.held, 0);
}

TEST_F(MainWindowTest, EscapeDuringTheAfterimageEndsAtOnce) {
    TrainingEntry& e = Use(kKindImage, -1);
    e.param(1) = 2;
    EscapeAt(10000);  // inside the 20-second display
    Key(Qt::Key_Return);
    EXPECT_EQ(sim.NowMs(), 10000u);
    EXPECT_EQ(effects, std::vector<int32_t>{1});  // the start signal, no closing effect 5
}

TEST_F(MainWindowTest, AfterimageRunsItsCourseAndEndsItself) {
    TrainingEntry& e = Use(kKindImage, -1);
    e.param(1) = 2;
    Key(Qt::Key_Return);
    EXPECT_EQ(sim.NowMs(), 4500u + 20000u + 2000u);
    EXPECT_EQ(effects, (std::vector<int32_t>{1, 5}));
}

TEST_F(MainWindowTest, EveryKindCanBeStartedAndStopped) {
    int runs = 0;
    LauncherSlots.RunTool = [&runs] {
        ++runs;
        PumpWait(700);  // a script playing in the tools window
    };
    for (int32_t kind = 1; kind <= 20; ++kind) {
        SCOPED_TRACE(kind);
        Use(kind, -1);
        // The voice variants end at once without a recording here; the afterimage runs 24 s.
        if (kind == kKindImage) StepMenu[MenuPosition].param(1) = 2;
        // Fast listening refuses a start without its recording.
        if (kind == kKindHayamimi) std::ofstream(folder / "013_Kenryoku.ogg") << "x";
        PrepareEntry();
        const uint64_t start = sim.NowMs();
        EscapeAt(start + 3000);
        StartTraining();  // the launcher's way, also for kinds that run in the tools window
        EXPECT_EQ(TrainingRunning, 0);
        EXPECT_EQ(sim.NowMs(), start + 3000);
    }
    EXPECT_GT(runs, 0);
}

TEST_F(MainWindowTest, StartIsRefusedWhileATrainingRuns) {
    Use(kKindNumber, -1);
    int nested = 0;
    sim.ScheduleAt(1000, [&] {
        const uint64_t before = sim.NowMs();
        window->ControlCommand(kButtonStart);
        Key(Qt::Key_Return);
        nested += sim.NowMs() == before ? 1 : 0;  // both returned at once
    });
    EscapeAt(2000);
    Key(Qt::Key_Return);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(sim.NowMs(), 2000u);
}

TEST_F(MainWindowTest, StopButtonEndsTheTrainingThenHidesTheWindow) {
    Use(kKindNumber, -1);
    sim.ScheduleAt(1000, [this] { window->ControlCommand(kButtonStop); });
    Key(Qt::Key_Return);
    EXPECT_EQ(sim.NowMs(), 1000u);
    EXPECT_TRUE(window->isVisible());
    window->ControlCommand(kButtonClose);
    EXPECT_FALSE(window->isVisible());
}

struct SwapCase {
    const char* name;
    int position;
    bool down;
    int sectionALength;
    int expectedPosition;
    bool swapped;
};

void PrintTo(const SwapCase& c, std::ostream* os) {
    *os << c.name;
}

class ReorderTest : public MainWindowTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(ReorderTest, ShiftPageKeysSwapWithTheNeighbour) {
    const SwapCase& c = GetParam();
    for (size_t i = 0; i < 12; ++i) StepMenu[i] = CatalogueRow(static_cast<int32_t>(i % 8 + 1));
    for (int i = c.sectionALength; i < 6; ++i)
        StepMenu[static_cast<size_t>(i)] = CatalogueRow(kKindEmpty);
    LauncherSlots.SectionLength = [&c](int32_t s) { return s == 0 ? c.sectionALength : 3; };
    int redraws = 0;
    LauncherSlots.DrawMenuList = [&redraws] { ++redraws; };
    const StepMenuType before = StepMenu;
    MenuPosition = c.position;
    Key(c.down ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(MenuPosition, c.expectedPosition);
    if (c.swapped) {
        EXPECT_EQ(StepMenu[static_cast<size_t>(c.expectedPosition)],
                  before[static_cast<size_t>(c.position)]);
        EXPECT_EQ(StepMenu[static_cast<size_t>(c.position)],
                  before[static_cast<size_t>(c.expectedPosition)]);
        EXPECT_EQ(redraws, 1);
    } else {
        EXPECT_EQ(StepMenu, before);
        EXPECT_EQ(redraws, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReorderTest,
    ::testing::Values(SwapCase{"UpAtOneDoesNothing", 1, false, 6, 1, false},
                      SwapCase{"UpAtTwoSwapsWithOne", 2, false, 6, 1, true},
                      SwapCase{"UpAtSixSwapsWithFive", 6, false, 6, 5, true},
                      SwapCase{"UpAtSevenDoesNothing", 7, false, 6, 7, false},
                      SwapCase{"DownAtZeroSwapsWithOne", 0, true, 6, 1, true},
                      SwapCase{"DownAtFiveOfSixSwapsWithSix", 5, true, 6, 6, true},
                      SwapCase{"DownAtSixDoesNothing", 6, true, 6, 6, false},
                      SwapCase{"DownOntoAnEmptySlotDoesNothing", 3, true, 4, 3, false},
                      SwapCase{"DownAtTheLastOfFourDoesNothing", 4, true, 4, 4, false}),
    [](const ::testing::TestParamInfo<SwapCase>& i) { return std::string(i.param.name); });

TEST_F(MainWindowTest, ShiftPageKeysAreIgnoredDuringATraining) {
    Use(kKindNumber, -1);
    MenuPosition = 2;
    Use(kKindNumber, -1);
    const StepMenuType before = StepMenu;
    sim.ScheduleAt(500, [this] { Key(Qt::Key_PageUp, Qt::ShiftModifier); });
    EscapeAt(1000);
    Key(Qt::Key_Return);
    EXPECT_EQ(MenuPosition, 2);
    EXPECT_EQ(StepMenu, before);
}

struct StepCase {
    const char* name;
    std::vector<int> empty;  // positions holding empty slots
    int sectionCLength;
    int from;
    bool next;
    int expected;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class PreviousNextTest : public MainWindowTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PreviousNextTest, SkipsEmptySlots) {
    const StepCase& c = GetParam();
    for (int p : c.empty) StepMenu[static_cast<size_t>(p)] = CatalogueRow(kKindEmpty);
    LauncherSlots.SectionLength = [&c](int32_t s) { return s == 2 ? c.sectionCLength : 6; };
    MenuPosition = c.from;
    window->ControlCommand(c.next ? kButtonNext : kButtonPrevious);
    EXPECT_EQ(MenuPosition, c.expected);
    EXPECT_EQ(PreparedPosition, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PreviousNextTest,
    ::testing::Values(StepCase{"PreviousStepsBackOne", {}, 3, 5, false, 4},
                      StepCase{"PreviousSkipsEmptySlots", {3, 4}, 3, 5, false, 2},
                      StepCase{"PreviousOverOnlyEmptiesGoesToZero", {1, 2, 3}, 3, 4, false, 0},
                      StepCase{"PreviousFromOneGoesToZero", {}, 3, 1, false, 0},
                      StepCase{"NextStepsOnOne", {}, 3, 2, true, 3},
                      StepCase{"NextSkipsEmptySlots", {4, 5, 6}, 3, 3, true, 7},
                      StepCase{"NextPastSectionCGoesToZero", {10}, 2, 9, true, 0},
                      StepCase{"NextFromTheLastGoesToZero", {}, 3, 11, true, 0}),
    [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

TEST_F(MainWindowTest, NextButtonClickedWithTheMouse) {
    MenuPosition = 3;
    PrepareEntry();
    PictureButton* next = window->controlPanel->Button(kButtonNext);
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(MenuPosition, 4);
}

TEST_F(MainWindowTest, IdleButtonsFollowThePosition) {
    LauncherSlots.SectionLength = [](int32_t s) { return s == 2 ? 2 : 6; };
    struct Row {
        int position;
        ButtonState previous, next;
    };
    for (const Row r : {Row{0, ButtonState::Disabled, ButtonState::Released},
                        Row{9, ButtonState::Released, ButtonState::Released},
                        Row{10, ButtonState::Released, ButtonState::Disabled}}) {
        SCOPED_TRACE(r.position);
        MenuPosition = r.position;
        window->IdleButtons();
        TControlPanel* p = window->controlPanel;
        EXPECT_EQ(p->GetButtonState(kButtonPrevious), r.previous);
        EXPECT_EQ(p->GetButtonState(kButtonNext), r.next);
        EXPECT_EQ(p->GetButtonState(kButtonStop), ButtonState::Disabled);
        EXPECT_EQ(p->GetButtonState(kButtonStart), ButtonState::Released);
        EXPECT_EQ(p->GetButtonState(kButtonClose), ButtonState::Released);
    }
}

TEST_F(MainWindowTest, RunningButtonsDuringATraining) {
    Use(kKindNumber, -1);
    MenuPosition = 0;
    sim.ScheduleAt(100, [this] {
        TControlPanel* p = window->controlPanel;
        EXPECT_EQ(p->GetButtonState(kButtonStart), ButtonState::Pressed);
        EXPECT_EQ(p->GetButtonState(kButtonStop), ButtonState::Released);
        EXPECT_EQ(p->GetButtonState(kButtonNext), ButtonState::Disabled);
        EXPECT_EQ(p->GetButtonState(kButtonPrevious), ButtonState::Disabled);
    });
    EscapeAt(200);
    Key(Qt::Key_Return);
}

TEST(MainWindowGeometryTest, FillsTheMonitorAroundTheControlPanel) {
    const MainWindowGeometry g =
        ComputeMainWindowGeometry(QRect(1920, 0, 1280, 1024), QSize(232, 560), QSize(24, 24));
    EXPECT_EQ(g.window, QRect(1920, 0, 1280, 1024));
    EXPECT_EQ(g.controlPane, QRect(1048, 13, 232, 560));
    EXPECT_EQ(g.screen, QRect(24, 18, 1024, 988));
    EXPECT_EQ(g.drawing, QSize(1018, 982));
    EXPECT_EQ(g.cornerLB, QPoint(0, 1000));
    EXPECT_EQ(g.cornerRB, QPoint(1256, 1000));
}

TEST_F(MainWindowTest, LayoutCoversTheMonitorAndSnapsBackAfterADrag) {
    const QRect monitor = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window->geometry(), monitor);
    EXPECT_EQ(ScreenWidth, window->pnlScreen->width() - 6);
    EXPECT_EQ(ScreenHeight, window->pnlScreen->height() - 6);
    EXPECT_EQ(window->pnlConPane->x() + window->pnlConPane->width(), monitor.width());
    EXPECT_EQ(window->pnlConPane->y(), 13);

    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(window->DragActive);
    QMouseEvent move(QEvent::MouseMove, QPointF(48, 28), window->mapToGlobal(QPointF(48, 28)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &move);
    EXPECT_EQ(window->pos(), monitor.topLeft() + QPoint(40, 20));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(48, 28));
    EXPECT_FALSE(window->DragActive);
    EXPECT_EQ(window->geometry(), monitor);
}

TEST_F(MainWindowTest, TheScreenWriterDrawsOnTheScreenPanel) {
    EXPECT_EQ(ScreenImage.size(), QSize(ScreenWidth, ScreenHeight));
    EXPECT_EQ(BackBuffer.size(), QSize(ScreenWidth, ScreenHeight));
    // A click on the shown screen reaches the current entry's exercise.
    struct Clicks : Exercise {
        void ScreenClick(TrainingEntry&, int32_t x, int32_t y) override { at = QPoint(x, y); }
        QPoint at{-1, -1};
    };
    auto clicks = std::make_unique<Clicks>();
    Clicks* seen = clicks.get();
    RegisterExercise(kKindNumber, std::move(clicks));
    ShowScreen(1);
    QWidget* target = window->pnlScreen->childAt(window->pnlScreen->rect().center());
    if (!target) target = window->pnlScreen;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    EXPECT_GE(seen->at.x(), 0);
    EXPECT_FALSE(window->DragActive);
}

TEST_F(MainWindowTest, EyeMovementPatternAndLevels) {
    UserData.UD_EYE1 = 3;
    UserData.UD_EYE3 = 1;
    MenuPosition = 4;
    TrainingEntry& e = Use(kKindEyeBalls, -1);
    e.param(1) = 2;
    PrepareEntry();  // newly selected: pattern 0 with its level
    EXPECT_EQ(e.param(1), 0);
    EXPECT_EQ(e.param(9), 3);
    e.param(1) = 2;
    PrepareEntry();  // prepared again at the same place: the pattern stays
    EXPECT_EQ(e.param(1), 2);
    EXPECT_EQ(e.param(9), 1);

    // The exercise moves the level by the learner's reactions (and misses); the finish stores
    // the level in use when the training ends.
    int32_t levelAtEscape = -1;
    sim.ScheduleAfter(1500, [] { TrainingSpeed.SetLevel(6); });
    sim.ScheduleAt(sim.NowMs() + 2000, [this, &levelAtEscape] {
        levelAtEscape = TrainingSpeed.CurrentLevel();
        Key(Qt::Key_Escape);
    });
    Key(Qt::Key_Return);
    EXPECT_GE(levelAtEscape, 1);
    EXPECT_EQ(UserData.UD_EYE3, levelAtEscape);
    EXPECT_EQ(e.param(1), 0);
}

TEST_F(MainWindowTest, FastListeningKeepsItsSpeedInRange) {
    for (const auto& [given, stored] : {std::pair{3, 5}, std::pair{75, 60}, std::pair{20, 20}}) {
        SCOPED_TRACE(given);
        TrainingEntry& e = Use(kKindHayamimi, -1);
        e.param(1) = given;
        EscapeAt(sim.NowMs() + 2500);
        Key(Qt::Key_Return);
        EXPECT_EQ(e.param(1), stored);
    }
    TrainingEntry& e = Use(kKindHayamimi, -1);
    e.param(1) = 60;
    Key(Qt::Key_Right);
    EXPECT_EQ(e.param(1), 60);
    Key(Qt::Key_Left);
    EXPECT_EQ(e.param(1), 59);
}

TEST_F(MainWindowTest, EscapeWithoutATrainingSavesReloadsAndHides) {
    const Settings savedSettings = SettingsStore;
    fs::create_directories(folder / "user");
    SettingsStore.UserFolder = (folder / "user").string() + "/";
    BuildUserPaths();
    bool toolsHidden = false;
    LauncherSlots.HideToolsWindow = [&toolsHidden] { toolsHidden = true; };
    UserData.UD_EYE2 = 7;
    MenuPosition = 5;
    Key(Qt::Key_Escape);
    EXPECT_TRUE(toolsHidden);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(fs::exists(UserDataFile));
    EXPECT_TRUE(fs::exists(UserMenuFile));
    EXPECT_EQ(MenuPosition, 0);
    EXPECT_EQ(UserData.UD_EYE2, 7);  // reloaded from what was saved
    SettingsStore = savedSettings;
    BuildUserPaths();
}

TEST_F(MainWindowTest, ShownAgainAfterTheMenuChangedItShowsTheEntryEnterStarts) {
    // The scatter's panel was on show; while the window was hidden the menu was reloaded and
    // position 0 now holds an eye-movement entry. Showing the window again from the launcher
    // lays the panel out for that entry, not the scatter's (with its settings box).
    Use(kKindScat, -1);
    PrepareEntry();
    TControlPanel& panel = *window->controlPanel;
    ASSERT_TRUE(panel.Edt[0]->isVisible());
    window->hide();
    UserData.UD_EYE1 = 4;
    Use(kKindEyeBalls, -1);
    window->ShowForEntry();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(panel.Edt[0]->isVisible());
    EXPECT_TRUE(panel.Label1->isVisible());
    EXPECT_EQ(panel.Label1->text(), "4");
    EXPECT_EQ(CurrentEntry().param(9), 4);

    // Shown while already visible: nothing is prepared again (the entry keeps its settings).
    CurrentEntry().param(1) = 2;
    window->ShowForEntry();
    EXPECT_EQ(CurrentEntry().param(1), 2);
}

TEST_F(MainWindowTest, ScriptedEntryHandsOverToTheToolsWindow) {
    std::vector<std::string> calls;
    LauncherSlots.HideToolsWindow = [&calls] { calls.push_back("hide tools"); };
    LauncherSlots.PrepareTools = [&calls] { calls.push_back("prepare tools"); };
    LauncherSlots.PlaceSelection = [&calls] { calls.push_back("place selection"); };
    LauncherSlots.StoreToolSettings = [&calls] { calls.push_back("store"); };
    MenuPosition = 3;
    Use(kKindSmooth, -1);
    PrepareEntry();
    EXPECT_FALSE(window->isVisible());
    // The tools window is prepared after the training window went away, so it stays shown.
    EXPECT_EQ(calls, (std::vector<std::string>{"hide tools", "prepare tools", "place selection"}));
    calls.clear();
    EscapeAt(sim.NowMs() + 1000);
    StartTraining();
    EXPECT_EQ(calls.front(), "store");
}

TEST_F(MainWindowTest, BrainTrainingHidesTheFirstSettingsBox) {
    Use(kKindBrain, -1);
    PrepareEntry();
    QWidget* edt1 = window->controlPanel->Edt[0];
    const bool shownBefore = edt1->isVisibleTo(window->controlPanel);
    EXPECT_TRUE(shownBefore);
    sim.ScheduleAt(sim.NowMs() + 500,
                   [edt1, this] { EXPECT_FALSE(edt1->isVisibleTo(window->controlPanel)); });
    EscapeAt(sim.NowMs() + 1000);
    Key(Qt::Key_Return);
    EXPECT_EQ(edt1->isVisibleTo(window->controlPanel), shownBefore);
}

using MainWindowDeathTest = MainWindowTest;

TEST_F(MainWindowDeathTest, FatalErrorEndsTheProgramWithCodeOne) {
    EXPECT_EXIT(ShowFatalError("画像データファイルが見つかりませんでした。", ""),
                ::testing::ExitedWithCode(1), "");
}

TEST_F(MainWindowTest, UnreadableTextRefusesTheStart) {
    PeerSlots.OpenTrainingText = [](const std::string&) {
        TrainingRunning = 0;
        return false;
    };
    Use(kKindChase, 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(TrainingRunning, 0);
    EXPECT_EQ(sim.NowMs(), 1000u);  // only the pause, no training time
    EXPECT_EQ(TrainingTimerInterval(), 0u);
}

}  // namespace
}  // namespace lumetra
