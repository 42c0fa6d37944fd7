// The step dialog on its own: its look, the limits kept as keys are released, and how it closes.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "curriculum/step_dialog.h"
#include "curriculum/user_data.h"
#include "platform/simulated_host.h"

namespace lumetra {
namespace {

class StepDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHost(&host_);
        host_.SetExtraDispatch([] { QCoreApplication::processEvents(); });
        UserData = UserDataRecord{};
        CurrentStep = 5;
    }
    void TearDown() override { SetHost(nullptr); }

    // Runs the dialog in step mode: at 10 ms the box holds `start` (unless null), then each key
    // is pressed and released, then Enter. Returns the box's text when it closed.
    std::string Run(const char* start, const std::vector<Qt::Key>& keys,
                    TMenuReset::ModalResult expect = TMenuReset::ModalResult::Ok) {
        TMenuReset d;
        d.SetStepMode();
        host_.ScheduleAt(10, [&] {
            if (start) d.edtSTEP->setText(QString::fromUtf8(start));
            for (Qt::Key k : keys) QTest::keyClick(d.edtSTEP, k);
            QTest::keyClick(d.edtSTEP, Qt::Key_Return);
        });
        EXPECT_EQ(d.ShowModal(), expect);
        EXPECT_FALSE(d.isVisible());
        return d.Text();
    }

    SimulatedHost host_;
};

TEST_F(StepDialogTest, StepModeShowsTheCurrentStepInABorderlessWindow) {
    TMenuReset d;
    d.SetStepMode();
    EXPECT_EQ(d.Text(), "5");
    EXPECT_EQ(d.size(), QSize(300, 177));
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(d.edtSTEP->x(), 216);
    EXPECT_EQ(d.edtSTEP->width(), 50);
    EXPECT_EQ(d.edtSTEP->font().family(), "Arial");
    EXPECT_EQ(d.edtSTEP->font().pixelSize(), 27);
    EXPECT_TRUE(d.edtSTEP->font().bold());
    EXPECT_FALSE(d.edtSTEP->testAttribute(Qt::WA_InputMethodEnabled));
    // Without images/MenuReset.bmp the built-in background is shown.
    EXPECT_FALSE(d.imgBack->pixmap().isNull());
    EXPECT_EQ(d.imgBack->pixmap().size(), QSize(300, 177));
}

TEST_F(StepDialogTest, KeyReleasesKeepTheNumberWithinTheCurriculum) {
    struct Case {
        const char* start;
        std::vector<Qt::Key> keys;
        const char* shown;
    };
    const Case cases[] = {
        {"31", {Qt::Key_Up}, "31"},
        {"1", {Qt::Key_Down}, "1"},
        {"7", {Qt::Key_Up, Qt::Key_Up}, "9"},
        {"7", {Qt::Key_Down}, "6"},
        {"", {Qt::Key_4, Qt::Key_5}, "31"},  // corrected at the release of the 5
        {"", {Qt::Key_0}, "0"},              // 0 is left for the step change to mend
        {"", {}, ""},
        {"", {Qt::Key_1, Qt::Key_2}, "12"},
        {"99999999999", {Qt::Key_Up}, "6"},  // not a number: the current step, plus one
        {"2147483647", {Qt::Key_Up}, "31"},
        {"", {Qt::Key_A}, "5"},  // a letter turns into the current step
        {"-3", {Qt::Key_Up}, "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("start '") + c.start + "'");
        EXPECT_EQ(Run(c.start, c.keys), c.shown);
    }
}

TEST_F(StepDialogTest, AmpersandParenthesisAndEscapeNeverReachTheBox) {
    TMenuReset d;
    d.SetStepMode();
    host_.ScheduleAt(10, [&] {
        d.edtSTEP->clear();
        QTest::keyClicks(d.edtSTEP, "1&(2");
    });
    host_.ScheduleAt(20, [&] { QTest::keyClick(d.edtSTEP, Qt::Key_Enter); });
    EXPECT_EQ(d.ShowModal(), TMenuReset::ModalResult::Ok);
    EXPECT_EQ(d.Text(), "12");
}

TEST_F(StepDialogTest, EscapeCancelsAndThePictureButtonsCloseForTheMouse) {
    {
        TMenuReset d;
        d.SetStepMode();
        host_.ScheduleAfter(10, [&] { QTest::keyClick(d.edtSTEP, Qt::Key_Escape); });
        EXPECT_EQ(d.ShowModal(), TMenuReset::ModalResult::Cancel);
    }
    {
        // The desktop's close cancels too, rather than leaving a hidden dialog waited for.
        TMenuReset d;
        d.SetStepMode();
        host_.ScheduleAfter(10, [&] { d.close(); });
        host_.ScheduleAfter(5000, [&] { QTest::keyClick(d.edtSTEP, Qt::Key_Escape); });
        const uint64_t from = host_.NowMs();
        EXPECT_EQ(d.ShowModal(), TMenuReset::ModalResult::Cancel);
        EXPECT_LT(host_.NowMs() - from, 5000u);
        EXPECT_FALSE(d.isVisible());
    }
    for (auto [at, result] : {std::pair{QPoint(90, 144), TMenuReset::ModalResult::Ok},
                              std::pair{QPoint(200, 144), TMenuReset::ModalResult::Cancel}}) {
        std::vector<int> effects;
        TMenuReset d;
        d.PlayEffect = [&](int e) { effects.push_back(e); };
        d.SetStepMode();
        host_.ScheduleAfter(10, [&, at = at] { QTest::mouseClick(&d, Qt::LeftButton, {}, at); });
        EXPECT_EQ(d.ShowModal(), result);
        EXPECT_EQ(effects, std::vector<int>{10});
    }
}

TEST_F(StepDialogTest, TextsThatAreNotWholeNumbersReadAsTheCurrentStep) {
    EXPECT_EQ(StepFromText("12"), 12);
    EXPECT_EQ(StepFromText(" 3 "), 3);
    EXPECT_EQ(StepFromText("0"), 0);
    EXPECT_EQ(StepFromText("-4"), -4);
    for (const char* t : {"", "  ", "x", "3a", "1.5", "99999999999", "+"})
        EXPECT_EQ(StepFromText(t), 5) << t;
}

}  // namespace
}  // namespace lumetra
