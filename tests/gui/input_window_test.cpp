// The number and time input dialog, driven by keys on the simulated host.

#include "engine/input_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include <unistd.h>

#include "app/settings/settings.h"

#include "curriculum/catalogue.h"
#include "engine/timing/timing.h"
#include "engine/training_display.h"
#include "engine/training_timer.h"
#include "platform/simulated_host.h"

namespace lumetra {
namespace {

// The dialog is tested alone, without a training window: it learns the current exercise from
// StepMenu[0] and TrainingRunning. ShowModal blocks, so each test schedules its keys or other
// events first. The times are absolute on a clock that starts at 0 with each test's own host.
class InputWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHost(&host_);
        // Qt's own events are delivered while the simulated host waits.
        host_.SetExtraDispatch([] { QCoreApplication::processEvents(); });
        MenuPosition = 0;
        // The chase entry is the default because the dialog treats the scatter kind specially;
        // tests that need scatter replace it.
        StepMenu[0] = KindCatalogue()[kKindChase];
        TrainingRunning = 0;
    }
    void TearDown() override {
        TrainingRunning = 0;
        SetHost(nullptr);
    }
    // Keys typed into the edit box at virtual time atMs.
    void TypeAt(uint64_t atMs, TInputWindow& w, const QString& keys) {
        // The window is captured by reference and has to live until the event has run; the keys
        // are copied.
        host_.ScheduleAt(atMs, [&w, keys] { QTest::keyClicks(w.edtTEXT, keys); });
    }
    void KeyAt(uint64_t atMs, TInputWindow& w, Qt::Key key) {
        host_.ScheduleAt(atMs, [&w, key] { QTest::keyClick(w.edtTEXT, key); });
    }
    SimulatedHost host_;
};

TEST_F(InputWindowTest, EnterConfirmsTheTypedNumber) {
    TInputWindow w(nullptr);
    EXPECT_EQ(w.Text(), "30");
    // The box opens with "30", which has to be emptied before typing.
    host_.ScheduleAt(10, [&] { w.edtTEXT->clear(); });
    TypeAt(20, w, "7&(");
    KeyAt(30, w, Qt::Key_Return);
    EXPECT_EQ(w.ShowModal(), TInputWindow::ModalResult::Ok);
    EXPECT_EQ(w.Text(), "7");  // "&" and "(" are never taken
    EXPECT_FALSE(w.isVisible());
}

TEST_F(InputWindowTest, EscapeCancels) {
    TInputWindow w(nullptr);
    KeyAt(500, w, Qt::Key_Escape);
    EXPECT_EQ(w.ShowModal(), TInputWindow::ModalResult::Cancel);
    EXPECT_EQ(host_.NowMs(), 500u);
}

TEST_F(InputWindowTest, TheDesktopsCloseCancels) {
    TInputWindow w(nullptr);
    host_.ScheduleAt(40, [&] { w.close(); });
    host_.ScheduleAt(5000, [&] { QTest::keyClick(w.edtTEXT, Qt::Key_Escape); });  // not a hang
    EXPECT_EQ(w.ShowModal(), TInputWindow::ModalResult::Cancel);
    // Ending at 40 ms rather than 5000 shows that the close itself ended the wait, not the later
    // Escape.
    EXPECT_EQ(host_.NowMs(), 40u);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(InputWindowTest, ClosesItselfWhenTheScatterTrainingTimeRunsOut) {
    StepMenu[0] = KindCatalogue()[kKindScat];
    TrainingRunning = 1;
    TInputWindow w(nullptr);
    host_.ScheduleAt(3500, [] { TrainingRunning = 0; });
    EXPECT_EQ(w.ShowModal(), TInputWindow::ModalResult::Cancel);
    EXPECT_GE(host_.NowMs(), 3500u);
    // The dialog may take up to a second to notice that the training is over.
    EXPECT_LE(host_.NowMs(), 4500u);
}

// The training window's finish as the training timer calls it at 100 %.
class FinishOnly : public TrainingHooks {
  public:
    void FinishTraining() override {
        // The dialog watches this flag, so clearing it is what lets ShowModal return. Stopping the
        // timer keeps the finish from being called again.
        TrainingRunning = 0;
        StopTrainingTimer();
        ++finishes;
    }
    void SwitchUnreadableOff() override {}
    int finishes = 0;
};

TEST_F(InputWindowTest, ClosesWhenTheTimerEndsAThirtySecondScatterTraining) {
    FinishOnly hooks;
    SetTrainingHooks(&hooks);
    StepMenu[0] = KindCatalogue()[kKindScat];
    StepMenu[0].param(8) = 0;  // thirty seconds
    TrainingRunning = 1;
    StartTrainingTimer();
    // The timer has used 12 of its 30 seconds when the dialog opens, so the dialog should stay for
    // about 18 more.
    host_.RunFor(12000);  // the question comes twelve seconds in
    TInputWindow w(nullptr);
    EXPECT_EQ(w.ShowModal(), TInputWindow::ModalResult::Cancel);
    EXPECT_EQ(hooks.finishes, 1);
    EXPECT_GE(host_.NowMs(), 30000u);
    EXPECT_LE(host_.NowMs(), 31000u);
    // `hooks` is a local object, so it is unregistered before it goes out of scope.
    SetTrainingHooks(nullptr);
}

TEST_F(InputWindowTest, StaysOpenAfterATrainingOfAnotherKindEnds) {
    TrainingRunning = 1;
    TInputWindow w(nullptr);
    // With the chase entry from SetUp, the training's end at 1500 ms must not close the dialog; it
    // waits for the keypad's Enter at 6000.
    host_.ScheduleAt(1500, [] { TrainingRunning = 0; });
    KeyAt(6000, w, Qt::Key_Enter);
    EXPECT_EQ(w.ShowModal(), TInputWindow::ModalResult::Ok);
    EXPECT_EQ(host_.NowMs(), 6000u);
}

TEST_F(InputWindowTest, OvalDialogWithTheBackgroundOfTheEntry) {
    namespace fs = std::filesystem;
    // The process number keeps test processes running side by side out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("lumetra_input_window_test_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "images");
    QImage back(215, 140, QImage::Format_RGB32);
    back.fill(QColor(20, 30, 90));
    ASSERT_TRUE(
        back.save(QString::fromStdString((folder / "images/TimeInput.bmp").string()), "BMP"));
    // StartFolder is where the picture is looked up, so it is set before the dialog is created.
    StartFolder = folder;

    TInputWindow w(nullptr);
    KeyAt(10, w, Qt::Key_Escape);
    w.ShowModal();
    EXPECT_EQ(w.size(), QSize(215, 140));
    // The dialog is hidden again after ShowModal, so isVisible would be false here; isVisibleTo
    // asks about the picture relative to its window.
    EXPECT_TRUE(w.imgBack->isVisibleTo(&w));
    EXPECT_EQ(w.imgBack->size(), QSize(215, 140));
    EXPECT_EQ(w.edtTEXT->geometry(), QRect(78, 60, 60, 30));
    // The outline is the inscribed ellipse: the centre is inside, the corners outside.
    EXPECT_TRUE(w.mask().contains(QPoint(107, 70)));
    // Measured from the centre (107.5, 70), this point gives about 0.96 + 0.94 = 1.9 in the
    // ellipse equation, well over the 1 of the outline.
    EXPECT_FALSE(w.mask().contains(QPoint(2, 2)));
    EXPECT_FALSE(w.mask().contains(QPoint(212, 137)));

    // A running scatter training asks with its own picture; without it the dialog stays black.
    StepMenu[0] = KindCatalogue()[kKindScat];
    TrainingRunning = 1;
    TInputWindow scat(nullptr);
    // The first dialog left the clock at 10 ms, so this key has to come later than that.
    KeyAt(20, scat, Qt::Key_Escape);
    scat.ShowModal();
    EXPECT_FALSE(scat.imgBack->isVisibleTo(&scat));
    // The global folder is reset so that later tests do not search a deleted one.
    StartFolder.clear();
    fs::remove_all(folder);
}

TEST(InputWindowBackground, PictureByKindAndTraining) {
    // Only scatter's picture is seen to change with the running flag: numbers while training, a
    // time otherwise.
    EXPECT_STREQ(InputWindowBackground(kKindScat, true), "images/NumberInput.bmp");
    EXPECT_STREQ(InputWindowBackground(kKindScat, false), "images/TimeInput.bmp");
    EXPECT_STREQ(InputWindowBackground(13, true), "images/TimeInput.bmp");
    EXPECT_STREQ(InputWindowBackground(14, false), "images/SecTimeInput.bmp");
    EXPECT_STREQ(InputWindowBackground(kKindTests, true), "images/SecTimeInput.bmp");
}

}  // namespace
}  // namespace lumetra
