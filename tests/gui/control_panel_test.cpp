// The training window's control panel on the offscreen platform with the simulated host: the
// buttons of the layout file, the information area of the kinds, the speed and time displays.

#include "engine/control_panel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/input_window.h"
#include "engine/speed_display.h"
#include "engine/speed_model.h"
#include "engine/timing/timing.h"
#include "platform/dialog_style.h"
#include "platform/picture_control.h"
#include "platform/simulated_host.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Creates the folders on the way and replaces an existing file. The stream is a temporary, so the
// file is flushed and closed when the statement ends and can be read at once.
void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Writes a plain picture of one colour, which a test can recognise from a single pixel. The ASSERT
// leaves this helper alone; the calling test goes on after the failure.
void WritePicture(const fs::path& file, QSize size, QColor colour) {
    fs::create_directories(file.parent_path());
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(QString::fromStdString(file.string()), "BMP"));
}

// One button per line: a name, left, top, width, height and the base name of its pictures. The
// button's index comes from the place of its line, so the lines must keep the order of the kButton
// constants.
constexpr const char* kLayout =
    "btnClose 194 12 24 24 CP_Close\r\n"
    "btnPrev 14 446 97 34 CP_Prev\r\n"
    "btnStop 14 400 200 36 CP_Stop\r\n"
    "btnStart 14 346 200 48 CP_Start\r\n"
    "btnNext 117 446 97 34 CP_Next\r\n";

// A test first puts its files and extra hooks in place, then calls Panel(), and only then Select()
// or Find(), which use the panel made there. The hooks do no work of their own but record what the
// panel asked for.
class ControlPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHost(&host_);
        host_.SetExtraDispatch([] { QCoreApplication::processEvents(); });
        // The process number and the test name keep tests running at the same time apart. Whatever
        // an earlier process with the same number left there is removed before use.
        folder_ = fs::temp_directory_path() /
                  ("lumetra_panel_" + std::to_string(getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "images");
        StartFolder = folder_;
        ContentsFolder = folder_ / "contents";
        SettingsStore = DefaultSettings();
        UserData = UserDataRecord{};
        TrainingRunning = 0;
        MenuPosition = 0;
        StepMenu = DefaultMenu();
        hooks_.PlayEffect = [this](int32_t n) { effects_.push_back(n); };
        // The length is read when the panel asks, not when the hook is set, so a test may change
        // drawn_c_ after the panel exists.
        hooks_.SectionCDrawnLength = [this] { return drawn_c_; };
        hooks_.SelectUnreadableMode = [this](int32_t m) { unreadable_.push_back(m); };
        hooks_.ShowFatalError = [this](const std::string& t) { fatal_.push_back(t); };
        hooks_.Start = [this] { commands_.push_back("start"); };
        hooks_.Stop = [this] { commands_.push_back("stop"); };
    }
    // The panel goes first, while the host and the hooks it may still use exist. The global
    // display pointer is then cleared, and the folder is deleted last.
    void TearDown() override {
        panel_.reset();
        SetTrainingDisplay(nullptr);
        TrainingRunning = 0;
        SetHost(nullptr);
        fs::remove_all(folder_);
    }

    // Makes the panel (after the test has put its files in place) and shows it.
    TControlPanel& Panel() {
        // The hooks are handed over here, which is why tests fill in their extra ones before
        // calling Panel().
        panel_ = std::make_unique<TControlPanel>(nullptr, hooks_);
        panel_->show();
        return *panel_;
    }
    // Selects an entry of the kind's catalogue defaults and lays the panel out for it.
    TrainingEntry& Select(int32_t kind) {
        // The catalogue row is copied into the menu, so changes made by a test stay out of the
        // catalogue. What is returned refers to this one menu place: after a further Select, a
        // reference from an earlier one shows the new kind's entry.
        StepMenu[0] = KindCatalogue()[kind];
        MenuPosition = 0;
        panel_->LayoutPanel();
        return StepMenu[0];
    }
    template <typename T>
    T* Find(const char* name) {
        // The lookup goes by object name and type together, so a control of another type with the
        // same name counts as not found.
        T* w = panel_->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // After clearing, the text arrives key by key, and the box applies its range to every
    // intermediate text: "12" is first handled as "1".
    void Type(QLineEdit* box, const QString& keys) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, keys);
    }

    SimulatedHost host_;
    fs::path folder_;
    ControlPanelHooks hooks_;
    std::unique_ptr<TControlPanel> panel_;
    std::vector<int32_t> effects_, unreadable_;
    std::vector<std::string> fatal_, commands_;
    int32_t drawn_c_ = 3;
};

TEST_F(ControlPanelTest, ButtonsComeFromTheLayoutFileAndAMissingPictureShowsItsPath) {
    WriteFile(folder_ / "images/ControlPanel.btn", kLayout);
    for (const char* name : {"CP_Close", "CP_Prev", "CP_Stop", "CP_Start", "CP_Next"}) {
        // The pressed picture of CP_Stop is left out on purpose. The other nine exist, so exactly
        // one warning is expected.
        WritePicture(folder_ / "images" / (std::string(name) + ".bmp"), {200, 48}, Qt::blue);
        if (std::string(name) != "CP_Stop")
            WritePicture(folder_ / "images" / (std::string(name) + "-ON.bmp"), {200, 48}, Qt::red);
    }
    TControlPanel& p = Panel();
    // A missing picture produces a warning but does not make loading fail: the five buttons are
    // there and the fatal hook stays silent.
    ASSERT_TRUE(p.LoadButtons());
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    const MessageBoxRecord& box = host_.MessageBoxes()[0];
    EXPECT_EQ(box.caption, "ファイルが見つかりません！");
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_NE(box.text.find("CP_Stop-ON.bmp"), std::string::npos) << box.text;
    for (int i = 0; i < kControlPanelButtons; ++i) ASSERT_NE(p.Button(i), nullptr) << i;
    EXPECT_EQ(p.Button(kButtonStart)->geometry(), QRect(14, 346, 200, 48));
    // The picture is 200 x 48, yet the button measures 24 x 24: sizes come from the layout file,
    // not from the picture.
    EXPECT_EQ(p.Button(kButtonClose)->size(), QSize(24, 24));
    EXPECT_TRUE(fatal_.empty());
}

TEST_F(ControlPanelTest, AMissingLayoutFileIsFatal) {
    TControlPanel& p = Panel();
    // No layout file was written. Loading then gives up, reports through the fatal hook once and
    // leaves the buttons null, so Button() has to be checked before use.
    EXPECT_FALSE(p.LoadButtons());
    ASSERT_EQ(fatal_.size(), 1u);
    EXPECT_EQ(fatal_[0], "画像データファイルが見つかりませんでした。");
    EXPECT_EQ(p.Button(kButtonStart), nullptr);
}

TEST_F(ControlPanelTest, IdleButtonsFollowThePositionAndSectionC) {
    WriteFile(folder_ / "images/ControlPanel.btn", kLayout);
    TControlPanel& p = Panel();
    // No pictures exist in this test, so loading warns; the answer is queued in advance because
    // the message box asks for it while LoadButtons runs.
    host_.QueueMessageAnswer(MsgResult::Ok);
    ASSERT_TRUE(p.LoadButtons());
    drawn_c_ = 2;  // positions 9 and 10 drawn
    struct Case {
        int32_t position;
        ButtonState previous, next;
    } cases[] = {{0, ButtonState::Disabled, ButtonState::Released},
                 {9, ButtonState::Released, ButtonState::Released},
                 {10, ButtonState::Released, ButtonState::Disabled}};
    // Position 0 has nothing before it, and with two entries drawn in section C position 10 is the
    // last, so one arrow is off at each end. At 9 both work, since 10 still follows.
    for (const Case& c : cases) {
        MenuPosition = c.position;
        p.IdleButtons();
        EXPECT_EQ(p.GetButtonState(kButtonPrevious), c.previous) << c.position;
        EXPECT_EQ(p.GetButtonState(kButtonNext), c.next) << c.position;
        EXPECT_EQ(p.GetButtonState(kButtonStop), ButtonState::Disabled);
        EXPECT_EQ(p.GetButtonState(kButtonStart), ButtonState::Released);
        EXPECT_EQ(p.GetButtonState(kButtonClose), ButtonState::Released);
    }
    // The position is still 10, where idle buttons would leave Previous usable; while a training
    // runs both arrows are off.
    p.RunningButtons();
    EXPECT_EQ(p.GetButtonState(kButtonStart), ButtonState::Pressed);
    EXPECT_EQ(p.GetButtonState(kButtonStop), ButtonState::Released);
    EXPECT_EQ(p.GetButtonState(kButtonNext), ButtonState::Disabled);
    EXPECT_EQ(p.GetButtonState(kButtonPrevious), ButtonState::Disabled);
}

TEST_F(ControlPanelTest, StartStaysPressedAndRunsItsCommandStopIsReleased) {
    WriteFile(folder_ / "images/ControlPanel.btn", kLayout);
    TControlPanel& p = Panel();
    ASSERT_TRUE(p.LoadButtons());
    Select(kKindChase);
    QTest::mouseClick(p.Button(kButtonStart), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(p.GetButtonState(kButtonStart), ButtonState::Pressed);
    // The start hook merely records its call and does not switch the panel to its running state,
    // so Stop is made usable by hand before the click.
    p.SetButtonState(kButtonStop, ButtonState::Released);
    QTest::mouseClick(p.Button(kButtonStop), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(p.GetButtonState(kButtonStop), ButtonState::Released);
    EXPECT_EQ(commands_, (std::vector<std::string>{"start", "stop"}));
    // Each accepted click gives effect 10.
    EXPECT_EQ(effects_, (std::vector<int32_t>{10, 10}));
    // A disabled button takes no clicks.
    QTest::mouseClick(p.Button(kButtonPrevious), Qt::LeftButton, {}, QPoint(5, 5));
    // Still two commands: the click on the disabled button ran nothing.
    EXPECT_EQ(commands_.size(), 2u);
}

TEST_F(ControlPanelTest, TheTimePopupSetsTheTrainingTime) {
    TControlPanel& p = Panel();
    TrainingEntry& e = Select(kKindChase);
    auto* lblTime = Find<QLabel>("lblTime");
    auto* pmTime = Find<QMenu>("pmTime");
    EXPECT_EQ(lblTime->text(), "10");
    // Zero stands for the shortest time and shows as ".5". Writing the parameter does not repaint
    // the label, hence the call to ShowTime.
    e.param(8) = 0;
    p.SpeedDisplay()->ShowTime(0);
    EXPECT_EQ(lblTime->text(), ".5");

    QTest::mouseClick(lblTime, Qt::RightButton);
    ASSERT_TRUE(pmTime->isVisible());
    // Dark over the dark training screen, as the boxes and dialogs there.
    EXPECT_EQ(pmTime->palette().color(QPalette::Window), DialogPalette().color(QPalette::Window));
    ASSERT_EQ(pmTime->actions().size(), 8);
    for (QAction* a : pmTime->actions()) EXPECT_TRUE(a->isVisible());
    // The action is triggered directly and the menu then hidden, so the visibility check further
    // down starts from a closed menu.
    pmTime->findChild<QAction*>("N151")->trigger();
    pmTime->hide();
    EXPECT_EQ(e.param(8), 15);
    EXPECT_EQ(lblTime->text(), "15");

    // While a training runs the menu does not open.
    p.SetTimePopupAuto(false);
    // With the automatic popup switched off, the same right click that opened the menu before has
    // no effect.
    QTest::mouseClick(lblTime, Qt::RightButton);
    EXPECT_FALSE(pmTime->isVisible());
}

TEST_F(ControlPanelTest, MoreAsksForTheTimeInTheInputDialog) {
    TControlPanel& p = Panel();
    TrainingEntry& e = Select(kKindBlock);
    QAction* more = Find<QMenu>("pmTime")->findChild<QAction*>("more1");
    ASSERT_NE(more, nullptr);
    // The cases build on each other. Escape after "12" must keep the 7 accepted before. A negative
    // number and a text both fall back to 30, and the 45 between them proves that the second 30
    // was really set and did not just remain.
    struct Case {
        const char* typed;
        Qt::Key close;
        int32_t expected;
    } cases[] = {{"7", Qt::Key_Return, 7},
                 {"12", Qt::Key_Escape, 7},
                 {"-5", Qt::Key_Return, 30},
                 {"45", Qt::Key_Return, 45},
                 {"x", Qt::Key_Enter, 30}};
    for (const Case& c : cases) {
        // Scheduled before the trigger, since the action opens a modal dialog and returns once it
        // is closed. The keys are sent 100 ms into that time, and for the same reason the loop
        // variable may be captured by reference.
        host_.ScheduleAfter(100, [&] {
            auto* dialog = p.findChild<TInputWindow*>("InputWindow");
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->isVisible());
            dialog->edtTEXT->clear();
            QTest::keyClicks(dialog->edtTEXT, c.typed);
            QTest::keyClick(dialog->edtTEXT, c.close);
        });
        more->trigger();
        EXPECT_EQ(e.param(8), c.expected) << c.typed;
        EXPECT_EQ(Find<QLabel>("lblTime")->text(), QString::number(c.expected));
        // The dialog must be gone before the next pass, which looks for one by the same name.
        EXPECT_EQ(p.findChild<TInputWindow*>("InputWindow"), nullptr);  // released
    }
}

TEST_F(ControlPanelTest, TheSliderPicksTheLevelUnderThePointer) {
    Panel();
    TrainingEntry& e = Select(kKindChase);
    auto* slider = Find<PictureControl>("imgSpSlider");
    auto* lblSpeed = Find<QLabel>("lblSpeed");
    auto* pane = Find<PictureControl>("imgConPane");
    // The source picture of the bars, kept to compare its pixels with what the panel has drawn.
    const QImage bars = Find<PictureControl>("imgBars")->Picture();
    EXPECT_TRUE(slider->isVisible());
    EXPECT_EQ(lblSpeed->text(), QString::number(e.param(9)));

    // A level is 13 pixels wide, level = x / 13 + 1. At 0 that is level 1, at 128 it is 9 + 1 =
    // 10.
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(0, 5));
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 1);
    // Built by hand so that the event carries the held left button, as a drag does.
    QMouseEvent move(QEvent::MouseMove, QPointF(128, 5), slider->mapToGlobal(QPointF(128, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 10);
    EXPECT_EQ(lblSpeed->text(), "10");
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(40, 5));
    // The release sets the level as well: it comes from x = 40, not from the last move at 128.
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 4);  // 40 / 13 + 1
    // The bar is full up to the level: 4 x 13 - 1 pixels.
    const QImage shown = pane->Picture();
    // Level 4 fills 51 pixels, 0 to 50. The filled part is copied from the strip of the bars
    // picture that starts at row 33 and the rest from the one at row 22, so x = 50 and x = 60 lie
    // on either side of the edge.
    EXPECT_EQ(shown.pixel(kSliderLeft + 50, kSliderTop + 5), bars.pixel(50, 33 + 5));
    EXPECT_EQ(shown.pixel(kSliderLeft + 60, kSliderTop + 5), bars.pixel(60, 22 + 5));
    // After the release the pointer no longer drags.
    QApplication::sendEvent(slider, &move);
    // The event sent again still reports the left button as held, so it is the slider's own memory
    // of the press that ended the drag.
    EXPECT_EQ(TrainingSpeed.CurrentLevel(), 4);

    // Without speed: "-", disabled, no slider; the eye movement shows its level only.
    Select(kKindNumber);
    // Kinds without a level must not leave the previous kind's number or slider standing on the
    // panel.
    EXPECT_EQ(lblSpeed->text(), "-");
    EXPECT_FALSE(lblSpeed->isEnabled());
    EXPECT_FALSE(slider->isVisible());
    Select(kKindEyeBalls);
    EXPECT_EQ(lblSpeed->text(), "2");
    EXPECT_FALSE(slider->isVisible());
}

TEST_F(ControlPanelTest, ADoubleClickOnTheLevelGivesItBack) {
    Panel();
    Select(kKindChase);
    // A held level is kept from the automatic changes; the double click has to clear the flag
    // again.
    TrainingSpeed.SetHeld(true);
    QTest::mouseDClick(Find<QLabel>("lblSpeed"), Qt::LeftButton);
    EXPECT_EQ(TrainingSpeed.held, 0);
}

TEST_F(ControlPanelTest, TheSpeedModeSelectorStoresTheModeAndMovesItsIndicator) {
    Panel();
    TrainingEntry& e = Select(kKindChase);
    auto* zone = Find<PictureControl>("BtnSpeedC");
    auto* indi = Find<PictureControl>("IndiSMD");
    ASSERT_TRUE(zone->isVisible());
    // The three places are 48 pixels apart, starting at 38: modes 0, 1 and 2 put the indicator at
    // 38, 86 and 134.
    EXPECT_EQ(indi->x(), e.param(10) * 48 + 38);
    // The pairs 36/37 and 76/77 sit on the borders between the zones. The first click goes to the
    // far end, so the step back to mode 0 is a real change.
    struct Case {
        int x, mode, indicatorX;
    } cases[] = {{100, 2, 134}, {10, 0, 38}, {36, 0, 38}, {37, 1, 86}, {76, 1, 86}, {77, 2, 134}};
    for (const Case& c : cases) {
        QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(c.x, 8));
        EXPECT_EQ(e.param(10), c.mode) << c.x;
        EXPECT_EQ(indi->x(), c.indicatorX) << c.x;
    }
    // Every click sounds, also one that chooses the mode already set, as 36 does after 10.
    EXPECT_EQ(effects_.size(), std::size(cases));

    // Leaving mode 2 during a training gives the level back to the automatic changes.
    e.param(10) = 2;
    // The level is given back in a running training, so this state is set up by hand: mode 2,
    // training on, level held. Choosing mode 0 must then release it.
    TrainingRunning = 1;
    TrainingSpeed.SetHeld(true);
    QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(TrainingSpeed.held, 0);
}

TEST_F(ControlPanelTest, TheUnreadableSelector) {
    Panel();
    TrainingEntry& e = Select(kKindLineCatch);
    auto* zone = Find<PictureControl>("BtnYomenai");
    auto* indi = Find<PictureControl>("IndiYomenai");
    ASSERT_TRUE(zone->isVisible());
    EXPECT_EQ(indi->pos(), QPoint(180, 175));  // param4 1
    // The modes run from right to left: 3, 2, then 1, with the border between 2 and 1 at 131/132.
    // The indicator places 86, 132 and 180 are not evenly spaced, so they cannot be calculated
    // from the mode as the speed indicator's are.
    struct Case {
        int x, mode, indicatorX;
    } cases[] = {{100, 2, 132}, {50, 3, 86}, {150, 1, 180}, {131, 2, 132}, {132, 1, 180}};
    for (const Case& c : cases) {
        QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(c.x, 8));
        EXPECT_EQ(e.param(4), c.mode) << c.x;
        EXPECT_EQ(indi->x(), c.indicatorX) << c.x;
        EXPECT_EQ(unreadable_.back(), c.mode);
    }
    // Off switches the reader's presentation off; the entry keeps its mode for the next time.
    QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(20, 8));
    // The leftmost zone is Off. The hook gets 0, while the entry keeps the 1 chosen by the last
    // case.
    EXPECT_EQ(indi->x(), 38);
    EXPECT_EQ(unreadable_.back(), 0);
    EXPECT_EQ(e.param(4), 1);
    // Five cases and the click on Off, one sound each.
    EXPECT_EQ(effects_.size(), 6u);
}

TEST_F(ControlPanelTest, TheCharacterSizeSelectorRelaysTheChaseOut) {
    int relayouts = 0;
    // Counts the calls, since the chase has to be laid out again exactly once for a click that
    // changes the character size.
    hooks_.RelayoutChase = [&] { ++relayouts; };
    Panel();
    TrainingEntry& e = Select(kKindChase);
    QTest::mouseClick(Find<PictureControl>("BtnCSize"), Qt::LeftButton, {}, QPoint(90, 8));
    EXPECT_EQ(e.param(3), 2);
    EXPECT_EQ(Find<PictureControl>("IndiCS")->x(), 134);
    EXPECT_EQ(relayouts, 1);
}

TEST_F(ControlPanelTest, EditBoxesKeepTheirRanges) {
    std::vector<int32_t> speeds;
    hooks_.SetPlaybackSpeed = [&](int32_t v) { speeds.push_back(v); };
    Panel();
    // Above the maximum both the entry and the box take the limit: 75 becomes 50. Below the
    // minimum the entry takes the limit but the box keeps its text, because a further digit may
    // follow: without that, the "1" of "12" would be replaced at once. The listening speed is held
    // in tenths, so 2.55 is cut to 2.5 and stored as 25.
    struct Case {
        const char* name;
        int32_t kind;
        int box;
        const char* typed;
        int param, expected;
        const char* shown;
    } cases[] = {
        {"block_above_max", kKindBlock, 0, "75", 2, 50, "50"},
        {"block_below_min", kKindBlock, 0, "1", 2, 6, "1"},
        {"listening_decimal", kKindHayamimi, 0, "2.55", 1, 25, "2.5"},
        {"listening_below_min", kKindHayamimi, 0, "0.4", 1, 10, "0.4"},
        {"scat_count", kKindScat, 0, "12", 2, 12, "12"},
        {"number_flash", kKindNumber, 0, "10", 1, 10, "10"},
        {"tests_time_typed", kKindTests, 0, "120", 2, 120, "120"},
        {"tests_count_above_max", kKindTests, 5, "9", 7, 7, "7"},
        {"not_a_number_keeps_old", kKindBrain, 0, "x", 1, 1, "1"},
    };
    // Select copies a new catalogue row for each case, so the values one case typed do not reach
    // the next.
    for (const Case& c : cases) {
        TrainingEntry& e = Select(c.kind);
        QLineEdit* box = panel_->Edt[c.box];
        ASSERT_TRUE(box->isVisible()) << c.name;
        Type(box, c.typed);
        EXPECT_EQ(e.param(c.param), c.expected) << c.name;
        EXPECT_EQ(box->text(), c.shown) << c.name;
    }
    // The later case with 0.4 stored the minimum of 10 but did not pass it to the playback, so the
    // last speed passed on is still the 25 from 2.55.
    EXPECT_EQ(speeds.back(), 25);
    // Even the text that was no number raised no message in these boxes; the listening speed box
    // treats such a text differently.
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(ControlPanelTest, EditBoxArrowsAndSwallowedKeys) {
    Panel();
    TrainingEntry& e = Select(kKindNumber);
    QLineEdit* box = panel_->Edt[0];
    Type(box, "10");
    QTest::keyClick(box, Qt::Key_Up);
    // 10 is the upper limit of this box, so Up leaves it there, and the Down that follows shows
    // that the arrows do work.
    EXPECT_EQ(e.param(1), 10);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(e.param(1), 9);
    EXPECT_EQ(box->text(), "9");
    Type(box, "'%3");
    // The quote and the percent sign are swallowed before they reach the text, so only the 3 is
    // left to be stored.
    EXPECT_EQ(box->text(), "3");
    EXPECT_EQ(e.param(1), 3);

    // The listening speed shows one decimal; a text that is not a number is an error.
    TrainingEntry& h = Select(kKindHayamimi);
    EXPECT_EQ(panel_->Edt[0]->text(), "1.0");
    QTest::keyClick(panel_->Edt[0], Qt::Key_Up);
    // One arrow step is a tenth here, because the entry holds the speed in tenths.
    EXPECT_EQ(h.param(1), 11);
    EXPECT_EQ(panel_->Edt[0]->text(), "1.1");
    Type(panel_->Edt[0], "a");
    // The speed reached with the arrow is kept after the error: a text that cannot be read
    // replaces nothing.
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].caption, "エラー");
    EXPECT_EQ(h.param(1), 11);
}

TEST_F(ControlPanelTest, ShowEditValueShowsAValueChangedOutsideTheBox) {
    // A key of the training window changes the entry; the box shows the new value at once, in
    // its own form, also while the window is away.
    struct Case {
        const char* what;
        int32_t kind;
        int tag, param;
        int32_t value;
        const char* shown;
    };
    // Each value differs from the kind's default, since the check before the refresh relies on the
    // box still showing something else.
    const Case cases[] = {
        {"scatter count", kKindScat, 0, 2, 11, "11"},
        {"block lines", kKindBlock, 0, 2, 7, "7"},
        {"listening speed", kKindHayamimi, 0, 1, 26, "2.6"},
        {"listening speed, whole", kKindHayamimi, 0, 1, 30, "3.0"},
        {"test count", kKindTests, 5, 7, 4, "4"},
    };
    Panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrainingEntry& e = Select(c.kind);
        QLineEdit* box = panel_->Edt[static_cast<size_t>(c.tag)];
        // isHidden looks at the box's own flag. isVisible would also depend on the window, which
        // is taken away a few lines below.
        ASSERT_FALSE(box->isHidden());
        e.param(c.param) = c.value;
        // Shows that writing to the entry does not refresh the box by itself; the new text has to
        // come from ShowEditValue.
        EXPECT_NE(box->text().toStdString(), c.shown);
        panel_->hide();
        panel_->ShowEditValue(c.tag);
        panel_->show();
        EXPECT_EQ(box->text().toStdString(), c.shown);
    }
    // A box the entry's kind does not show is left as it is.
    TrainingEntry& eye = Select(kKindEyeBalls);
    const QString before = panel_->Edt[0]->text();
    eye.param(2) = 2;
    // The eye movement uses the same parameter for something else, so its 2 must not be written
    // into the hidden box.
    panel_->ShowEditValue(0);
    EXPECT_EQ(panel_->Edt[0]->text(), before);
}

TEST_F(ControlPanelTest, AKeyLetGoAfterItsBoxWasHiddenEditsNothing) {
    // Escape in the scatter's box hides the window and the reload selects an eye-movement entry,
    // which has no boxes: the Escape let go afterwards reaches the hidden box.
    Panel();
    Select(kKindScat);
    QLineEdit* box = panel_->Edt[0];
    ASSERT_TRUE(box->isVisible());
    box->setFocus();
    // The box loses its entry while it may still have the focus. From here on the menu place
    // belongs to another kind, and an edit would change a value that is not the box's own.
    TrainingEntry& eye = Select(kKindEyeBalls);
    ASSERT_FALSE(box->isVisible());
    // A copy, because `eye` refers to the menu row itself and would follow an unwanted change.
    const TrainingEntry before = eye;
    QTest::keyRelease(box, Qt::Key_Escape);
    // Both releases come without a press. Escape must not raise a message about the old text, and
    // Up must not step parameter 2, the one the scatter's box edits.
    QTest::keyRelease(box, Qt::Key_Up);
    EXPECT_TRUE(host_.MessageBoxes().empty());
    EXPECT_EQ(eye.param(2), before.param(2));
}

TEST_F(ControlPanelTest, LayoutShowsTheEntryOfEachKind) {
    // Three different levels, so a label that takes the figure of its neighbour would be noticed.
    UserData.UD_EYE1 = 4;
    UserData.UD_EYE2 = 5;
    UserData.UD_EYE3 = 6;
    // Written before the panel is made. It is the one kind picture in the folder, which the check
    // at the end of the test relies on.
    WritePicture(folder_ / "images/05_Chase.bmp", {202, 196}, QColor(200, 10, 10));
    Panel();
    Select(kKindEyeBalls);
    EXPECT_EQ(Find<QLabel>("Label2")->text(), "5");
    EXPECT_EQ(Find<QLabel>("Label3")->pos(), QPoint(110, 142));
    EXPECT_TRUE(Find<PictureControl>("BtnPR2")->isVisible());
    EXPECT_FALSE(Find<PictureControl>("BtnSpeedC")->isVisible());

    Select(kKindChase);
    EXPECT_EQ(Find<PictureControl>("imgConPane")->Picture().pixel(13, 52), qRgb(200, 10, 10));
    EXPECT_EQ(Find<PictureControl>("BtnSubMenu")->height(), 32);
    EXPECT_FALSE(Find<QLabel>("Label1")->isVisible());

    TrainingEntry& t = Select(kKindTests);
    t.param(2) = 60;
    t.param(7) = 1;
    // The parameters were changed after Select had laid the panel out, so the layout has to run
    // once more to bring them into the boxes.
    panel_->LayoutPanel();
    EXPECT_EQ(panel_->Edt[0]->text(), "60");
    EXPECT_EQ(panel_->Edt[5]->text(), "1");
    EXPECT_EQ(panel_->Edt[3]->pos(), QPoint(184, 127));

    TrainingEntry& h = Select(kKindHayamimi);
    EXPECT_EQ(Find<VolumeGauge>("ggVol")->Progress(), h.param(2));
    // Just the file name is shown, without any folder.
    EXPECT_EQ(Find<QLabel>("FNAME")->text(), "013_Kenryoku.ogg");
    // A kind without its picture keeps the one shown before.
    EXPECT_EQ(Find<PictureControl>("imgConPane")->Picture().pixel(13, 52), qRgb(200, 10, 10));
}

TEST_F(ControlPanelTest, TheFirstSelectorAndTheBrainSubKinds) {
    // The brain kind takes the value for one of its sub-kinds from this figure; 7 differs from the
    // 1 in its catalogue row, so the change can be seen.
    UserData.UD_KIMO = 7;
    Panel();
    TrainingEntry& c = Select(kKindChase);
    auto* zone = Find<PictureControl>("BtnSubMenu");
    QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(c.param(1), 1);
    EXPECT_EQ(Find<PictureControl>("IndiPR1")->y(), 130);

    TrainingEntry& b = Select(kKindBrain);
    QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(b.param(2), 1);
    // Choosing the row also replaces the value being edited: parameter 1 takes the user's figure
    // and the box moves beside that row.
    EXPECT_EQ(b.param(1), 7);
    EXPECT_EQ(panel_->Edt[0]->text(), "7");
    EXPECT_EQ(panel_->Edt[0]->y(), 127);
    // The level labels choose their rows too; during a training the sub-kind stays.
    QTest::mouseClick(Find<QLabel>("Label3"), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(b.param(2), 2);
    TrainingRunning = 1;
    // This point lies in the first row, which would select sub-kind 0, so an unchanged 2 shows
    // that the running training blocked the click.
    QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(b.param(2), 2);
}

TEST_F(ControlPanelTest, FileLabelOpensTheDialogOfTheKind) {
    std::vector<fs::path> counted;
    // The fixed 42 lets the test recognise the hook's answer in the label, and the recorded paths
    // show which file was counted.
    hooks_.ScatWordCount = [&](const fs::path& f) {
        counted.push_back(f);
        return 42;
    };
    Panel();
    Select(kKindScat);
    // Queued before the click, as the dialog asks for its answer while the click is being handled.
    host_.QueueFileAnswer(folder_ / "words2.dat");
    QTest::mouseClick(Find<QLabel>("FNAME"), Qt::LeftButton);
    ASSERT_EQ(host_.FileDialogs().size(), 1u);
    const FileDialogRequest& r = host_.FileDialogs()[0];
    EXPECT_EQ(r.title, "分散把握トレのデータ");
    EXPECT_EQ(r.filter, "すべて表示|*.*");
    EXPECT_EQ(r.startFolder, StartFolder);
    EXPECT_EQ(r.fileName, "Scat.dat");
    EXPECT_TRUE(r.mustExist);
    // The file lies directly in the start folder and is stored by its name alone, whereas the word
    // count below gets the full path.
    EXPECT_EQ(CurrentEntry().file, "words2.dat");
    EXPECT_EQ(Find<QLabel>("FNAME")->text(), "words2.dat");
    EXPECT_EQ(Find<QLabel>("Label1")->text(), "42");
    EXPECT_EQ(counted.back(), folder_ / "words2.dat");

    // The listening kind keeps the path below the contents folder.
    Select(kKindHayamimi);
    host_.QueueFileAnswer(ContentsFolder / "talks" / "a.ogg");
    QTest::mouseClick(Find<QLabel>("FNAME"), Qt::LeftButton);
    // The stored path is relative to the contents folder and uses a forward slash; the label
    // leaves out the subfolder.
    EXPECT_EQ(CurrentEntry().file, "talks/a.ogg");
    EXPECT_EQ(Find<QLabel>("FNAME")->text(), "a.ogg");

    // The image training's voice: choosing one selects the own-voice row, even when cancelled.
    TrainingEntry& i = Select(kKindImage);
    // An empty answer is a cancelled dialog: the row is still selected, but the file stays as it
    // was.
    host_.QueueFileAnswer(std::nullopt);
    QTest::mouseClick(Find<QLabel>("FNAME"), Qt::LeftButton);
    EXPECT_EQ(host_.FileDialogs().back().title, "イメージトレーニング音声");
    EXPECT_EQ(i.param(1), 1);
    EXPECT_EQ(i.file, "MmBrnk.wav");
}

TEST_F(ControlPanelTest, TheVolumeZoneDragsTheGauge) {
    std::vector<int32_t> volumes;
    // The volume is passed on to sound that is playing, so the hook has to say that there is some.
    hooks_.AudioPlaying = [] { return true; };
    hooks_.SetMixVolume = [&](int32_t v) { volumes.push_back(v); };
    Panel();
    TrainingEntry& e = Select(kKindHayamimi);
    auto* zone = Find<PictureControl>("imgVolume");
    QTest::mousePress(zone, Qt::LeftButton, {}, QPoint(47, 5));
    // The zone's 95 pixels cover the range 0 to 200: at 47 that is 9400 / 95 = 98, cut to a whole
    // number.
    EXPECT_EQ(e.param(2), 47 * 200 / 95);
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 5), zone->mapToGlobal(QPointF(300, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zone, &move);
    // A position of 300 lies far beyond the zone; without the limit it would give 631.
    EXPECT_EQ(e.param(2), 200);
    EXPECT_EQ(Find<VolumeGauge>("ggVol")->Progress(), 200);
    EXPECT_TRUE(volumes.empty());
    QTest::mouseRelease(zone, Qt::LeftButton, {}, QPoint(90, 5));
    // The mixer is not called during the drag but once at the release, and with the volume of the
    // last move: the release point itself, x = 90, would have given 189.
    EXPECT_EQ(volumes, (std::vector<int32_t>{200}));
}

// The start buttons stay pressed for a whole training: their pressed pictures in the run folder
// must stand apart from the released ones at a glance, not by a shade.
TEST(ShippedButtonPictures, PressedStartButtonsStandOut) {
    const fs::path images = fs::path(LUMETRA_DIST_DIR) / "images";
    // The average brightness lies between 0 and 255, so -1 can mark a picture that did not load.
    // The ASSERTs below test for it, since a difference taken with -1 would mean nothing.
    auto meanGrey = [](const fs::path& file) {
        QImage img;
        if (!img.load(QString::fromStdString(file.string()))) return -1.0;
        double sum = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) sum += qGray(img.pixel(x, y));
        return sum / (img.width() * img.height());
    };
    for (const char* base : {"CP_Start", "CP_Stop", "TW-Start"}) {
        SCOPED_TRACE(base);
        const double released = meanGrey(images / (std::string(base) + ".bmp"));
        const double pressed = meanGrey(images / (std::string(base) + "-ON.bmp"));
        ASSERT_GE(released, 0);
        ASSERT_GE(pressed, 0);
        // The difference keeps its sign: the pressed picture has to be the brighter one, by at
        // least 60 of 255 grey steps.
        EXPECT_GE(pressed - released, 60.0);
    }
}

// The layout file's lines: at most five used, a line that does not give its six fields makes no
// button but keeps the indexes of the ones after it, and the line buffer splits overlong lines.
TEST(ButtonLayoutFile, LinesMakeButtonsByIndex) {
    const std::string line = "b 1 2 30 40 Pic\r\n";
    const std::string longLabel(250, 'x');
    // Lines after the fifth are dropped, and a last line without an end still counts. A bad line
    // keeps its place as an empty entry, so the buttons behind it hold their indexes. The overlong
    // line is cut inside its row of x: the first piece has no numbers and makes nothing, while the
    // second starts with the remaining x as its name and has its six fields. An empty file gives
    // no entries at all.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<bool> made;  // index n: whether line n made a button
    } cases[] = {
        {"seven_lines_make_five",
         line + line + line + line + line + line + line,
         {true, true, true, true, true}},
        {"three_lines_make_three", line + line + line, {true, true, true}},
        {"no_line_end_at_the_end", line + "b 1 2 30 40 Pic", {true, true}},
        {"missing_picture_keeps_the_index", line + "b 1 2 30 40\r\n" + line, {true, false, true}},
        {"not_a_number", "b 1 two 30 40 Pic\n" + line, {false, true}},
        {"negative_size", "b 1 2 -3 40 Pic\n", {false}},
        {"overlong_line_reads_as_two", longLabel + " 1 2 3 4 P\n", {false, true}},
        {"empty_file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = ParseButtonLayout(c.bytes);
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(lines.size(), c.made.size());
        for (size_t n = 0; n < lines.size(); ++n) EXPECT_EQ(lines[n].has_value(), c.made[n]) << n;
    }
    const auto parsed = ParseButtonLayoutLine("btnStart 14 346 200 48 CP_Start\r\n");
    ASSERT_TRUE(parsed);
    // The line end does not become part of the last field; otherwise the picture name would carry
    // a CR and its file would not be found.
    EXPECT_EQ(*parsed, (ButtonLayoutLine{"btnStart", 14, 346, 200, 48, "CP_Start"}));
}

// Tenths are always written with one decimal: 10 keeps its zero as "1.0", and a value below ten
// gets a leading one, "0.5".
TEST(ControlPanelValues, ListeningSpeedText) {
    EXPECT_EQ(ListeningSpeedText(10), "1.0");
    EXPECT_EQ(ListeningSpeedText(25), "2.5");
    EXPECT_EQ(ListeningSpeedText(5), "0.5");
    EXPECT_EQ(ListeningSpeedText(60), "6.0");
}

}  // namespace
}  // namespace lumetra
