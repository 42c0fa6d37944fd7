// Bad data files under the readers without a window of their own: the tool settings, the
// reading-test log (read by the report, appended by the book check), the step menu files, the
// metronome scripts and the training texts. A directory, a dangling link or an unreadable file
// is a missing file, with what the reader does for one; an oversized file is read for what its
// format holds.

#include <gtest/gtest.h>

#include <QApplication>
#include <optional>

#include "curriculum/report.h"
#include "curriculum/step_menu_file.h"
#include "curriculum/user_data.h"
#include "exercises/book_check.h"
#include "platform/simulated_host.h"
#include "platform/sjis.h"
#include "tests/gui/bad_files.h"
#include "tests/gui/training_sandbox.h"
#include "text/training_text.h"
#include "tools/metronome_script.h"
#include "tools/tool_settings.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;
using bad_files::BadFile;

// Puts each kind of bad file where a reader looks for its data, calls the reader, then checks what
// it returned and which boxes or dialogs the simulated host recorded. The fixture points the
// global record and menu paths into a new sandbox folder and puts them back afterwards. An
// oversized file is a good head followed by NUL bytes, so its result is compared with what the
// head holds; for step menus and metronome scripts a good copy is loaded first to compare with.
// The other kinds must give the reader's missing-file result, except that a log can be created
// through a dangling link.
class BadReaderFile : public ::testing::TestWithParam<BadFile> {
  protected:
    void SetUp() override {
        SetHost(&sim);
        sandbox.emplace("lumetra_badreader_");
        folder = sandbox->folder;
        fs::create_directories(folder / "user");
        // Saved before they are overwritten: both are globals, and a sandbox path left in them
        // would reach later tests in the same process.
        savedRecord_ = UserRecordFile;
        savedMenu_ = UserMenuFile;
        UserRecordFile = folder / "user" / "learner.lcs";
        UserMenuFile = folder / "user" / "learner.sr6";
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the paths, then the sandbox, then the host, which must be
        // detached before sim is destroyed with the fixture.
        UserRecordFile = savedRecord_;
        UserMenuFile = savedMenu_;
        sandbox.reset();
        SetHost(nullptr);
    }
    bool Oversized() const { return GetParam() == BadFile::Oversized; }

    SimulatedHost sim;
    std::optional<TrainingSandbox> sandbox;
    fs::path folder;

  private:
    fs::path savedRecord_, savedMenu_;
};

TEST_P(BadReaderFile, ToolSettings) {
    LUMETRA_SKIP_UNAVAILABLE(GetParam());
    const fs::path file = folder / "user" / "learner.mtd";
    bad_files::Place(GetParam(), file, "ToolKind=1\r\nTimerTime=300\r\nCTempoNum=120\r\n");
    ToolState state;
    // A value that matches neither expected result, so the tempo check shows that the reader sets
    // the field even when there is no file to read.
    state.tempo = 99;
    ReadToolSettings(file, state);
    // The oversized file gives the three values of its head; a missing one gives the defaults,
    // with 180 seconds on the timer and a tempo of 60.
    EXPECT_EQ(state.mode, Oversized() ? 1 : kToolScript);
    EXPECT_EQ(state.timerSeconds, Oversized() ? 300 : 180);
    EXPECT_EQ(state.tempo, Oversized() ? 120 : 60);
    EXPECT_TRUE(sim.MessageBoxes().empty());
}

TEST_P(BadReaderFile, ReportLog) {
    LUMETRA_SKIP_UNAVAILABLE(GetParam());
    const std::string record = sjis::FromUtf8("2026/01/02\tStep01-03\t読書 >> 900 文字/分");
    // The CR LF closes the record, so the NUL bytes after it cannot become part of the line
    // compared below.
    bad_files::Place(GetParam(), UserRecordFile, record + "\r\n");
    const std::vector<std::string> lines = BuildReport();
    if (Oversized()) {
        // Six lines stand before the first record, so reading index 6 needs at least seven; the
        // ASSERT stops the test if they are not there.
        ASSERT_GT(lines.size(), 6u);
        EXPECT_EQ(lines[6], record);
        // Read up to the cap: its NUL bytes in report pieces, and nothing beyond.
        EXPECT_LE(lines.size(), 7 + kReportLogMaxBytes / kReportPieceBytes + 1);
    } else {
        EXPECT_EQ(lines.size(), 4u);  // the report without its records
    }
    EXPECT_TRUE(sim.MessageBoxes().empty());
}

TEST_P(BadReaderFile, ReadingTestLogIsAppendedOrSaysItCannotBe) {
    LUMETRA_SKIP_UNAVAILABLE(GetParam());
    const std::string old = "2026/01/01\tStep01-01\tx\r\n";
    bad_files::Place(GetParam(), UserRecordFile, old);
    const bool written = WriteBookLog(kBookModeBook, 60);
    switch (GetParam()) {
        case BadFile::DanglingLink: {
            // The log is made where the link points, as any missing log is made.
            EXPECT_TRUE(written);
            EXPECT_TRUE(sim.MessageBoxes().empty());
            // Place pointed the link at this name in the same folder. It writes no head for a
            // link, so the file holds only what WriteBookLog put there, not the old line.
            const std::string made = bad_files::Bytes(folder / "user" / "no-such-target");
            EXPECT_EQ(made.substr(made.size() - 2), "\r\n");
            break;
        }
        case BadFile::Oversized:
            EXPECT_TRUE(written);
            EXPECT_TRUE(sim.MessageBoxes().empty());
            // Place made the file exactly kOversizedBytes long, so a greater size shows that the
            // entry was added at the end and the log was not rewritten.
            EXPECT_GT(fs::file_size(UserRecordFile), bad_files::kOversizedBytes);
            break;
        // Directory and Unreadable: neither can be opened for writing, so the call returns false
        // and the learner sees one box.
        default:
            EXPECT_FALSE(written);
            ASSERT_EQ(sim.MessageBoxes().size(), 1u);
            EXPECT_EQ(sim.MessageBoxes()[0].text, "ログファイルへの保存に失敗しました。");
            EXPECT_EQ(sim.MessageBoxes()[0].caption, "確認");
    }
}

TEST_P(BadReaderFile, StepMenuFile) {
    LUMETRA_SKIP_UNAVAILABLE(GetParam());
    const std::string shipped = bad_files::Bytes(fs::path(LUMETRA_DIST_DIR) / "step01.sr6");
    ASSERT_FALSE(shipped.empty());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before LoadStepMenu reads it.
    std::ofstream(folder / "step01.sr6", std::ios::binary) << shipped;
    CurrentStep = 1;
    LoadStepMenu(1);
    const StepMenuType shippedMenu = StepMenu;
    // If the shipped menu equalled the built-in one, the checks below could not tell a file that
    // was read from a fall back.
    ASSERT_NE(shippedMenu, DefaultMenu());

    // Replaces the good copy written above, under the same name, so the second load meets the bad
    // file where the first met a good one.
    bad_files::Place(GetParam(), folder / "step01.sr6", shipped);
    sim.ClearRecords();
    // With no learner's menu file in place, the second load has only step01.sr6 or the built-in
    // menu to draw on.
    fs::remove(UserMenuFile);
    LoadStepMenu(0);
    if (Oversized()) {
        EXPECT_EQ(StepMenu, shippedMenu);
        EXPECT_TRUE(sim.MessageBoxes().empty());
    } else {
        // StepMenu still held the shipped menu from the first load, so a difference shows that the
        // failed load replaced it and did not just leave it alone.
        EXPECT_FALSE(StepMenu == shippedMenu);  // the built-in menu
        ASSERT_EQ(sim.MessageBoxes().size(), 1u);
        EXPECT_EQ(sim.MessageBoxes()[0].text,
                  "カリキュラムファイル step01.sr6 が見つかりませんでした。\n"
                  "内部データを使用して続行します。");
        EXPECT_EQ(sim.MessageBoxes()[0].caption, "確認");
    }
}

TEST_P(BadReaderFile, MetronomeScript) {
    LUMETRA_SKIP_UNAVAILABLE(GetParam());
    const std::string shipped = bad_files::Bytes(fs::path(LUMETRA_DIST_DIR) / "Step01-3bs.mt6");
    ASSERT_FALSE(shipped.empty());
    std::ofstream(folder / "good.mt6", std::ios::binary) << shipped;
    MetronomeScript good;
    const int32_t goodLines = good.LoadScript(folder / "good.mt6");
    // More than one line, so a script that holds only its END_ line cannot pass for the good one.
    ASSERT_GT(goodLines, 1);

    bad_files::Place(GetParam(), folder / "bad.mt6", shipped);
    MetronomeScript script;
    const int32_t read = script.LoadScript(folder / "bad.mt6");
    if (Oversized()) {
        EXPECT_EQ(read, goodLines);
        // Equal line counts could hide changed lines; comparing the serialised text covers their
        // contents too.
        EXPECT_EQ(script.Serialise(), good.Serialise());
    } else {
        // A missing file is told by -1, not by a box, and the script is left with END_ in its
        // first slot, which makes it an empty script.
        EXPECT_EQ(read, -1);
        EXPECT_EQ(script.lines[0].command, kCmdEND_);
    }
    EXPECT_TRUE(sim.MessageBoxes().empty());
}

TEST_P(BadReaderFile, TrainingText) {
    LUMETRA_SKIP_UNAVAILABLE(GetParam());
    const std::string text = sjis::FromUtf8("あいうえお。");
    bad_files::Place(GetParam(), folder / "a.tav", text);
    TextReader reader;
    const bool opened = reader.OpenText("a.tav");
    switch (GetParam()) {
        case BadFile::Oversized:
            EXPECT_TRUE(opened);
            EXPECT_EQ(reader.ReadChar(), kReadCharacter);
            EXPECT_TRUE(sim.FileDialogs().empty());
            EXPECT_TRUE(sim.MessageBoxes().empty());
            break;
        // Kept apart from the default case because a file does exist here: the reader reports it
        // in a box, while a directory or dangling link leads to a file dialog and no box.
        case BadFile::Unreadable:
            EXPECT_FALSE(opened);
            ASSERT_EQ(sim.MessageBoxes().size(), 1u);
            EXPECT_EQ(sim.MessageBoxes()[0].text, "テキストファイルが見つかりません。");
            break;
        default:  // no text there: the learner is asked for one (and cancels)
            EXPECT_FALSE(opened);
            EXPECT_EQ(sim.FileDialogs().size(), 1u);
            EXPECT_TRUE(sim.MessageBoxes().empty());
    }
    // Called for every kind, so it also runs on a reader whose OpenText failed.
    reader.CloseText();
}

// Runs each test above once per kind; where permissions do not bind the user, the Unreadable runs
// are skipped and not failed.
INSTANTIATE_TEST_SUITE_P(Kinds, BadReaderFile, ::testing::ValuesIn(bad_files::kAllKinds),
                         [](const auto& info) { return std::string(bad_files::Name(info.param)); });

}  // namespace
}  // namespace lumetra
