// Bad button layout files under the training window's control panel: a directory, a dangling
// link or an unreadable file is a missing layout (the fatal box's text, never an exception's);
// an oversized one gives its five buttons.

#include <gtest/gtest.h>

#include <QApplication>
#include <optional>

#include "engine/button_layout.h"
#include "engine/control_panel.h"
#include "engine/speed_display.h"
#include "platform/simulated_host.h"
#include "tests/gui/bad_files.h"
#include "tests/gui/training_sandbox.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;
using bad_files::BadFile;

// Places each kind of bad file where a button layout belongs and checks two ways of reading it:
// the control panel's LoadButtons, which reports through the fatal-error hook, and
// ReadButtonLayout on its own. The fixture attaches the simulated host and a sandbox folder first,
// and its hook gathers the fatal texts for the test to compare. The text below is the good head of
// the file: followed by NUL bytes it must still load, while the other kinds must give no layout.
constexpr const char* kLayout =
    "close 10 10 40 30 CPClose\r\nprev 60 10 40 30 CPPrev\r\nstop 110 10 40 30 CPStop\r\n"
    "start 160 10 40 30 CPStart\r\nnext 210 10 40 30 CPNext\r\n";

// GoogleTest builds a new fixture for each test and kind, so boxes and fatal texts do not carry
// over from one run to the next.
class BadLayoutFile : public ::testing::TestWithParam<BadFile> {
  protected:
    void SetUp() override {
        SetHost(&sim);
        sandbox.emplace("lumetra_badlayout_");
        hooks.ShowFatalError = [this](const std::string& t) { fatal.push_back(t); };
    }
    void TearDown() override {
        // The panel goes first, while the sandbox and host it was made under still stand. The host
        // is detached last, but before sim, a member, is destroyed with the fixture.
        panel.reset();
        SetTrainingDisplay(nullptr);
        sandbox.reset();
        SetHost(nullptr);
    }

    SimulatedHost sim;
    // Optional, so that SetUp can build it after the host is set and TearDown can end it before
    // the host is detached.
    std::optional<TrainingSandbox> sandbox;
    ControlPanelHooks hooks;
    std::unique_ptr<TControlPanel> panel;
    std::vector<std::string> fatal;
};

TEST_P(BadLayoutFile, ControlPanelLayout) {
    // Has to stand in the test body itself: GTEST_SKIP returns from the function that holds it,
    // here before any file is placed.
    LUMETRA_SKIP_UNAVAILABLE(GetParam());
    const fs::path file = sandbox->folder / "images" / "ControlPanel.btn";
    bad_files::Place(GetParam(), file, kLayout);
    panel = std::make_unique<TControlPanel>(nullptr, hooks);
    // Pictures are missing: the panel names each, which is not what is checked here.
    for (int i = 0; i < 10; ++i) sim.QueueMessageAnswer(MsgResult::Ok);
    const bool loaded = panel->LoadButtons();
    if (GetParam() == BadFile::Oversized) {
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(fatal.empty());
        for (int i = 0; i < kControlPanelButtons; ++i) EXPECT_NE(panel->Button(i), nullptr) << i;
        // Boxes are allowed in this case, but only with the missing-file caption, so any other
        // complaint fails the test.
        for (const MessageBoxRecord& box : sim.MessageBoxes())
            EXPECT_EQ(box.caption, "ファイルが見つかりません！") << box.text;
    } else {
        EXPECT_FALSE(loaded);
        // Comparing whole vectors also checks the count: one fatal text, not two.
        EXPECT_EQ(fatal, std::vector<std::string>{"画像データファイルが見つかりませんでした。"});
        EXPECT_TRUE(sim.MessageBoxes().empty());
    }
}

TEST_P(BadLayoutFile, LayoutReader) {
    LUMETRA_SKIP_UNAVAILABLE(GetParam());
    const fs::path file = sandbox->folder / "images" / "TWButtons.btn";
    bad_files::Place(GetParam(), file, kLayout);
    const ButtonLayout layout = ReadButtonLayout(file);
    if (GetParam() == BadFile::Oversized) {
        EXPECT_EQ(layout.status, ButtonLayout::Status::Ok);
        // An ASSERT, since the next check indexes element 4 and must not run on a shorter list.
        ASSERT_EQ(layout.buttons.size(), static_cast<size_t>(kMaxLayoutButtons));
        EXPECT_EQ(layout.buttons[4]->picture, "CPNext");
    } else {
        EXPECT_EQ(layout.status, ButtonLayout::Status::FileMissing);
        EXPECT_TRUE(layout.buttons.empty());
    }
}

// The last argument names each run by its kind, such as
// Kinds/BadLayoutFile.LayoutReader/Oversized, so a filter can pick one.
INSTANTIATE_TEST_SUITE_P(Kinds, BadLayoutFile, ::testing::ValuesIn(bad_files::kAllKinds),
                         [](const auto& info) { return std::string(bad_files::Name(info.param)); });

}  // namespace
}  // namespace lumetra
