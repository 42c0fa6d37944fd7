// The training report of launcher button 2: the exact text on the clipboard and its counter.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <memory>

#include "curriculum/report.h"
#include "curriculum/user_data.h"
#include "launcher/top_panel.h"
#include "platform/sjis.h"
#include "tests/gui/launcher_fixture.h"

namespace lumetra {
namespace {

using testing_support::WriteFile;

// Checks how a report is built from global state and the user's record file. CurrentStep,
// ReportCounter and UserData.UD_TIMS fill the heading lines, and the record file supplies the rest
// as Shift-JIS bytes. MakeReport puts the joined text on the clipboard and shows a message box,
// while BuildReport returns the single lines, still measured in Shift-JIS bytes. This heading
// matches the values from SetUp, step 3 with both counts at 0.
const char* const kHead =
    "【レ ポ ート】第 × 回目（訓練回数：0 回目）\r\n"
    "【TAVのStep】　ステップ　3（0 回目）\r\n"
    "【状況】‥トレーニングの感想・気をつけた点・感じたこと・疑問など\r\n";

class ReportTest : public testing_support::StartFolderTest {
  protected:
    void SetUp() override {
        StartFolderTest::SetUp();
        MakeUserFolder();
        // Tests that create no panel still need the user paths in place before WriteRecord uses
        // UserRecordFile.
        BuildUserPaths();
        CurrentStep = 3;
        ReportCounter = 0;
        // The clipboard outlives a single test; a known old text keeps an earlier report from
        // passing as the new one.
        QGuiApplication::clipboard()->setText("earlier clipboard text");
    }
    std::string Clipboard() const { return QGuiApplication::clipboard()->text().toStdString(); }
    void WriteRecord(const std::string& sjisBytes) { WriteFile(UserRecordFile, sjisBytes); }
};

TEST_F(ReportTest, WithoutARecordFileTheReportIsFourLinesTheLastEmpty) {
    MakeReport();
    EXPECT_EQ(Clipboard(), std::string(kHead));
    const auto lines = QGuiApplication::clipboard()->text().split("\r\n");
    // Three line ends split the text into four parts, the last one empty.
    EXPECT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.back().isEmpty());
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    const auto& box = host_.MessageBoxes()[0];
    EXPECT_EQ(
        box.text,
        "クリップボード上にレポートを作成しました。\nメモ帳などを開き、「貼り付け」てください。");
    EXPECT_EQ(box.caption, "確認");
    EXPECT_EQ(box.icon, MsgIcon::Information);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
}

TEST_F(ReportTest, TheRecordFileIsCopiedLineByLineUnderItsHeading) {
    const std::string first = sjis::FromUtf8("2026/12/01 ごんぎつね 1200字/分");
    const std::string second = sjis::FromUtf8("2026/12/02 ごんぎつね 1350字/分");
    WriteRecord(first + "\r\n\r\n" + second + "\r\n");
    UserData.UD_TIMS = 7;
    ReportCounter = 2;
    MakeReport();
    // The 2 comes from ReportCounter and the 7 from UD_TIMS. The empty line inside the record is
    // kept, but the record's final line end adds no line after the last entry.
    EXPECT_EQ(Clipboard(),
              "【レ ポ ート】第 × 回目（訓練回数：2 回目）\r\n"
              "【TAVのStep】　ステップ　3（7 回目）\r\n"
              "【状況】‥トレーニングの感想・気をつけた点・感じたこと・疑問など\r\n"
              "\r\n"
              "\r\n"
              "【これまでのトレーニング記録】\r\n"
              "2026/12/01 ごんぎつね 1200字/分\r\n"
              "\r\n"
              "2026/12/02 ごんぎつね 1350字/分");
}

TEST_F(ReportTest, LongRecordLinesAreCutIntoPiecesOfAtMost99Bytes) {
    struct Case {
        std::string line;
        std::vector<size_t> pieces;
    };
    const std::string kana = sjis::FromUtf8("あ");  // two bytes
    const Case cases[] = {
        {std::string(150, 'x'), {99, 51}},
        {std::string(99, 'x'), {99}},  // no empty piece after a line that fills one exactly
        {std::string(198, 'x'), {99, 99}},
        // A double-byte character across byte 99 starts the next piece instead of being split.
        {std::string(98, 'x') + kana + "yz", {98, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.size());
        WriteRecord(c.line + "\r\nlast\r\n");
        const auto lines = BuildReport();
        // Six lines come before the record: three of heading, two empty and the record's own
        // title. The 150-byte case thus gives 6 + 2 + 1 = 9 lines.
        ASSERT_EQ(lines.size(), 6 + c.pieces.size() + 1);
        std::string joined;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(lines[6 + i].size(), c.pieces[i]) << i;
            joined += lines[6 + i];
        }
        // Cutting neither drops nor adds a byte.
        EXPECT_EQ(joined, c.line);
        EXPECT_EQ(lines.back(), "last");
    }
}

// A lone line feed and a full line end both close a line, and the unfinished "three" still counts,
// giving 6 + 3 = 9 lines.
TEST_F(ReportTest, ALastLineWithoutLineEndAndLoneLineFeedsAreRead) {
    WriteRecord("one\ntwo\r\nthree");
    const auto lines = BuildReport();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6], "one");
    EXPECT_EQ(lines[7], "two");
    EXPECT_EQ(lines[8], "three");
}

TEST_F(ReportTest, PressingTheButtonTwiceGivesTheSameTextTwice) {
    WriteImages();
    auto panel = std::make_unique<TTopPanel>();
    CurrentStep = 3;
    WriteRecord(sjis::FromUtf8("記録") + "\r\n");
    host_.ClearRecords();  // the warning of the missing step file at creation
    panel->ButtonClick(2);
    const std::string once = Clipboard();
    // Equal texts show that making a report changes neither the counter nor the record it reads.
    panel->ButtonClick(2);
    EXPECT_EQ(Clipboard(), once);
    EXPECT_EQ(host_.MessageBoxes().size(), 2u);
    EXPECT_NE(once.find("【これまでのトレーニング記録】\r\n記録"), std::string::npos);
}

TEST_F(ReportTest, EveryUserReloadSetsTheCounterToZero) {
    WriteImages();
    auto panel = std::make_unique<TTopPanel>();
    // A value other than zero is needed here, since SetUp already leaves the counter at 0.
    ReportCounter = 9;
    UserReload();
    EXPECT_EQ(ReportCounter, 0);
}

}  // namespace
}  // namespace lumetra
