// Choosing a text file that is not a ".tav" in the display settings: it is imported into the
// contents folder and becomes the training text; nothing is replaced without asking.
#include <QLabel>
#include <QTest>
#include <memory>
#include <string>

#include "app/settings/settings.h"
#include "curriculum/user_data.h"
#include "launcher/display_settings.h"
#include "platform/paths.h"
#include "platform/sjis.h"
#include "tests/gui/launcher_fixture.h"
#include "text/import/phrase_marks.h"

namespace lumetra {
namespace {

using testing_support::WriteFile;

// Runs the text import from the click on the text label to the bytes written on disk. Each test
// writes a source file under the downloads folder, queues the answers for the file dialog and the
// message boxes, and then clicks; the answers must be queued first because the click opens the
// dialogs. The results are read from the .tav in the contents folder, from the stored UD_TEXT
// setting and from the recorded message boxes. Whether phrase marks are available depends on the
// machine, so the number of questions differs between machines.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TextImportChoiceTest : public testing_support::StartFolderTest {
  protected:
    void SetUp() override {
        StartFolderTest::SetUp();
        ContentsFolder = folder_ / "contents";
        // A known starting value in the stored form, with a backslash; the refusal and cancel
        // tests compare against the stored setting to show that it was not touched.
        UserData.UD_TEXT = "contents\\text01.tav";
        panel_ = std::make_unique<QWidget>();
        display_ = new DisplaySettingsPanel(panel_.get(), [](int) {});
    }
    void TearDown() override {
        panel_.reset();
        StartFolderTest::TearDown();
    }
    // Picks file in the dialog; answers the phrase-mark question (when it is asked) with marks.
    void Choose(const std::filesystem::path& file, MsgResult marks = MsgResult::No) {
        host_.QueueFileAnswer(file);
        // The answer is queued under the same condition that makes the import ask, so that no
        // answer is left over for a later message box.
        if (textimport::PhraseMarksAvailable()) host_.QueueMessageAnswer(marks);
        QTest::mouseClick(display_->lblTrnText, Qt::LeftButton);
    }

    std::unique_ptr<QWidget> panel_;
    DisplaySettingsPanel* display_ = nullptr;
};

TEST_F(TextImportChoiceTest, ATextFileIsImportedAndBecomesTheTrainingText) {
    const auto source = folder_ / "downloads" / "港の朝.txt";
    WriteFile(source, "港の朝\n夜明けの港は静かだった😀。\n");
    Choose(source);

    const auto tav = folder_ / "contents" / "港の朝.tav";
    // The line feeds become CR LF, and the emoji, which Shift_JIS cannot hold, becomes one 〓.
    EXPECT_EQ(ReadAll(tav), sjis::FromUtf8("港の朝\r\n夜明けの港は静かだった〓。\r\n"));
    EXPECT_EQ(paths::FromStored(UserData.UD_TEXT), tav);
    EXPECT_EQ(display_->lblTrnText->text(), QString::fromUtf8("港の朝"));
    EXPECT_EQ(ContentsFolder, folder_ / "contents");
    ASSERT_FALSE(host_.MessageBoxes().empty());
    // The last box is taken because the phrase-mark question may come before it; its "1 字" matches
    // the single replaced character.
    const MessageBoxRecord& told = host_.MessageBoxes().back();
    EXPECT_EQ(told.icon, MsgIcon::Information);
    EXPECT_NE(told.text.find("1 字"), std::string::npos) << told.text;
}

TEST_F(TextImportChoiceTest, AnExistingTavIsReplacedOnlyWhenTheLearnerSaysSo) {
    const auto source = folder_ / "downloads" / "text02.txt";
    const auto tav = folder_ / "contents" / "text02.tav";
    WriteFile(source, "新しい文章。\n");
    WriteFile(tav, "old");

    // Choose is not used here: answering No to the replacement ends the import before phrase marks
    // come up, so exactly one answer is needed.
    host_.QueueFileAnswer(source);
    host_.QueueMessageAnswer(MsgResult::No);
    display_->lblTrnTextClick();
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ReadAll(tav), "old");
    EXPECT_EQ(UserData.UD_TEXT, "contents\\text01.tav");

    host_.QueueFileAnswer(source);
    host_.QueueMessageAnswer(MsgResult::Yes);
    // The replacement question comes first and the phrase-mark question second, so the answers are
    // queued in that order.
    if (textimport::PhraseMarksAvailable()) host_.QueueMessageAnswer(MsgResult::No);
    display_->lblTrnTextClick();
    EXPECT_EQ(ReadAll(tav), sjis::FromUtf8("新しい文章。\r\n"));
    EXPECT_EQ(paths::FromStored(UserData.UD_TEXT), tav);
}

TEST_F(TextImportChoiceTest, AFileThatIsNoTextIsRefusedWithAMessage) {
    const auto source = folder_ / "downloads" / "photo.jpg";
    // The zeros are added by count because a plain literal would end at its first zero byte; the
    // file is 3004 bytes long.
    WriteFile(source, std::string("\xFF\xD8\xFF\xE0", 4) + std::string(3000, '\0'));
    Choose(source);
    ASSERT_FALSE(host_.MessageBoxes().empty());
    EXPECT_EQ(host_.MessageBoxes().back().icon, MsgIcon::Warning);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "contents" / "photo.tav"));
    EXPECT_EQ(UserData.UD_TEXT, "contents\\text01.tav");
}

TEST_F(TextImportChoiceTest, PhraseMarksAreOfferedOnlyWithMeCab) {
    const auto source = folder_ / "downloads" / "weather.txt";
    WriteFile(source, "今日は良い天気です。\n");
    Choose(source, MsgResult::Yes);
    const auto tav = folder_ / "contents" / "weather.tav";
    if (!textimport::PhraseMarksAvailable()) {
        // No question was asked; the text came in unmarked.
        EXPECT_EQ(host_.MessageBoxes().size(), 1u);
        EXPECT_EQ(ReadAll(tav), sjis::FromUtf8("今日は良い天気です。\r\n"));
        GTEST_SKIP() << "MeCab or its IPA dictionary is not installed";
    }
    // Two boxes: the phrase-mark question, then the closing message.
    ASSERT_EQ(host_.MessageBoxes().size(), 2u);
    EXPECT_EQ(host_.MessageBoxes()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(ReadAll(tav), sjis::FromUtf8("今日は/良い/天気です。$\r\n"));

    // Cancel leaves everything as it was.
    const std::string stored = UserData.UD_TEXT;
    // Without this the next import would find the old file and ask about replacing it, and the
    // check that no file was written would mean nothing.
    std::filesystem::remove(tav);
    Choose(source, MsgResult::Cancel);
    EXPECT_FALSE(std::filesystem::exists(tav));
    EXPECT_EQ(UserData.UD_TEXT, stored);
}

}  // namespace
}  // namespace lumetra
