// The number and time input dialog, driven by keys on the simulated host.

#include "engine/input_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "curriculum/catalogue.h"
#include "engine/timing/timing.h"
#include "platform/simulated_host.h"

namespace lumetra {
namespace {

class InputWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetHost(&host_);
        host_.SetExtraDispatch([] { QCoreApplication::processEvents(); });
        MenuPosition = 0;
        StepMenu[0] = KindCatalogue()[kKindChase];
        TrainingRunning = 0;
    }
    void TearDown() override {
        TrainingRunning = 0;
        SetHost(nullptr);
    }
    // Keys typed into the edit box at virtual time atMs.
    void TypeAt(uint64_t atMs, TInputWindow& w, const QString& keys) {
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

TEST_F(InputWindowTest, ClosesItselfWhenTheScatterTrainingTimeRunsOut) {
    StepMenu[0] = KindCatalogue()[kKindScat];
    TrainingRunning = 1;
    TInputWindow w(nullptr);
    host_.ScheduleAt(3500, [] { TrainingRunning = 0; });
    EXPECT_EQ(w.ShowModal(), TInputWindow::ModalResult::Cancel);
    EXPECT_GE(host_.NowMs(), 3500u);
    EXPECT_LE(host_.NowMs(), 4500u);
}

TEST_F(InputWindowTest, StaysOpenAfterATrainingOfAnotherKindEnds) {
    TrainingRunning = 1;
    TInputWindow w(nullptr);
    host_.ScheduleAt(1500, [] { TrainingRunning = 0; });
    KeyAt(6000, w, Qt::Key_Enter);
    EXPECT_EQ(w.ShowModal(), TInputWindow::ModalResult::Ok);
    EXPECT_EQ(host_.NowMs(), 6000u);
}

TEST(InputWindowBackground, PictureByKindAndTraining) {
    EXPECT_STREQ(InputWindowBackground(kKindScat, true), "images/NumberInput.bmp");
    EXPECT_STREQ(InputWindowBackground(kKindScat, false), "images/TimeInput.bmp");
    EXPECT_STREQ(InputWindowBackground(13, true), "images/TimeInput.bmp");
    EXPECT_STREQ(InputWindowBackground(14, false), "images/SecTimeInput.bmp");
    EXPECT_STREQ(InputWindowBackground(kKindTests, true), "images/SecTimeInput.bmp");
}

}  // namespace
}  // namespace lumetra
