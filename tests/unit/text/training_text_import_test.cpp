// The training start with its stored text missing: the learner's choice of a file that is not a
// ".tav" is imported (the same questions and messages as the display settings), and the
// training runs on the new ".tav"; a cancelled question or a failed import starts nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../platform/temp_folder.h"
#include "app/settings/settings.h"
#include "curriculum/user_data.h"
#include "engine/timing/timing.h"
#include "platform/paths.h"
#include "platform/simulated_host.h"
#include "platform/sjis.h"
#include "text/import/phrase_marks.h"
#include "text/training_text.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// No test creates a file of this name, so OpenText(kGone) has to go through the file chooser. The
// tests that expect a refusal also compare UD_TEXT with it, which shows that the stored name was
// left alone.
constexpr const char* kGone = "contents\\gone.tav";

// Binary mode keeps line ends and CP932 bytes exactly as given. The temporary stream closes at the
// end of the statement, so the bytes are on disk before the reader opens the file.
void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, so comparing it with the expected text fails
// instead of throwing.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file under folder, for checking that nothing was written.
std::vector<fs::path> FilesUnder(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out.push_back(e.path());
    // Directory iteration has no fixed order, and the lists taken before and after a call are
    // compared element by element.
    std::sort(out.begin(), out.end());
    return out;
}

class TrainingTextImportTest : public ::testing::Test {
  protected:
    // These are process-wide globals, so each test sets them again. TrainingRunning starts at 1 so
    // that a refused start shows as a drop to 0.
    void SetUp() override {
        SetHost(&sim);
        StartFolder = folder.path();
        ContentsFolder = folder.path() / "contents";
        fs::create_directories(ContentsFolder);
        UserData = UserDataRecord{};
        UserData.UD_TEXT = kGone;
        TrainingRunning = 1;
    }
    // The host is detached here, while sim still exists, because the fixture's members are
    // destroyed after TearDown. Without this the global host would point at a dead object.
    void TearDown() override {
        reader.CloseText();
        TrainingRunning = 0;
        SetHost(nullptr);
    }

    // The characters the reader delivers up to the first line end, in UTF-8.
    std::string FirstLine() {
        // The loop ends at the first result that is not a character, so a phrase or sentence mark
        // ends it as well. For 新しい文章。 it stops at the sentence mark owed after 。, with the whole
        // sentence collected.
        std::string line;
        while (reader.ReadChar() == kReadCharacter)
            line += sjis::ToUtf8(
                std::string{static_cast<char>(reader.lead), static_cast<char>(reader.trail)});
        return line;
    }

    // Members are destroyed in reverse order, so the folder outlives the reader that has files
    // open in it.
    testing::TempFolder folder;
    SimulatedHost sim;
    TextReader reader;
};

TEST_F(TrainingTextImportTest, ChosenUtf8FileIsImportedAndTheTrainingRunsOnIt) {
    const fs::path source = folder.path() / "downloads" / "港の朝.txt";
    WriteFile(source, "夜明けの港は静か😀\n");
    // The dialogs are answered from queues inside OpenText, so the answers must be queued before
    // the call and in the order of the questions.
    sim.QueueFileAnswer(source);
    // The question about phrase marks comes up only where MeCab works. Answering No gives the same
    // imported text on both kinds of machine.
    if (textimport::PhraseMarksAvailable()) sim.QueueMessageAnswer(MsgResult::No);

    ASSERT_TRUE(reader.OpenText(kGone));
    const fs::path tav = folder.path() / "contents" / "港の朝.tav";
    // The emoji has no Shift-JIS form and becomes 〓, and the single "\n" becomes "\r\n".
    EXPECT_EQ(ReadAll(tav), sjis::FromUtf8("夜明けの港は静か〓\r\n"));
    EXPECT_EQ(paths::FromStored(UserData.UD_TEXT), tav);
    EXPECT_EQ(reader.path, UserData.UD_TEXT);
    // The source lay in "downloads", yet the contents folder stays, because the training runs on
    // the new file and not on the source.
    EXPECT_EQ(ContentsFolder, folder.path() / "contents");
    EXPECT_EQ(TrainingRunning, 1);
    EXPECT_EQ(FirstLine(), "夜明けの港は静か〓");

    ASSERT_EQ(sim.FileDialogs().size(), 1u);
    EXPECT_EQ(sim.FileDialogs()[0].filter, "テキスト (*.tav)|*.TAV|すべて表示|*.*");
    ASSERT_FALSE(sim.MessageBoxes().empty());
    // The last box is the report, since the question about phrase marks may have come before it.
    const MessageBoxRecord& told = sim.MessageBoxes().back();
    EXPECT_EQ(told.icon, MsgIcon::Information);
    EXPECT_EQ(told.caption, "確認");
    EXPECT_NE(told.text.find("港の朝"), std::string::npos) << told.text;
    // Nine characters were imported and one of them was replaced by 〓, which is the 1 counted
    // here.
    EXPECT_NE(told.text.find("1 字"), std::string::npos) << told.text;
}

TEST_F(TrainingTextImportTest, PhraseMarksAskedForGoIntoTheText) {
    if (!textimport::PhraseMarksAvailable()) GTEST_SKIP() << "MeCab or its dictionary is missing";
    const fs::path source = folder.path() / "downloads" / "weather.txt";
    WriteFile(source, "今日は良い天気です。\n");
    sim.QueueFileAnswer(source);
    sim.QueueMessageAnswer(MsgResult::Yes);

    ASSERT_TRUE(reader.OpenText(kGone));
    // No "weather.tav" exists yet, so there is no question about replacing and the first box is
    // the one about phrase marks.
    EXPECT_EQ(sim.MessageBoxes()[0].buttons, MsgButtons::YesNoCancel);
    std::vector<int32_t> events;
    for (int i = 0; i < 4; ++i) events.push_back(reader.ReadChar());
    EXPECT_EQ(events, (std::vector<int32_t>{kReadCharacter, kReadCharacter, kReadCharacter,
                                            kReadPhraseMark}));  // 今日は/
}

TEST_F(TrainingTextImportTest, ReplacingAnExistingTavNeedsAYes) {
    const fs::path source = folder.path() / "downloads" / "text02.txt";
    const fs::path tav = folder.path() / "contents" / "text02.tav";
    WriteFile(source, "新しい文章。\n");
    WriteFile(tav, sjis::FromUtf8("古い文章。\r\n"));
    sim.QueueFileAnswer(source);
    // The answers follow the order of the questions: replacing the file first, then phrase marks.
    sim.QueueMessageAnswer(MsgResult::Yes);
    if (textimport::PhraseMarksAvailable()) sim.QueueMessageAnswer(MsgResult::No);

    ASSERT_TRUE(reader.OpenText(kGone));
    EXPECT_EQ(sim.MessageBoxes()[0].buttons, MsgButtons::YesNo);
    // Reading the new sentence from the old path shows that the file's contents were replaced.
    EXPECT_EQ(FirstLine(), "新しい文章。");
    EXPECT_EQ(paths::FromStored(UserData.UD_TEXT), tav);
}

// The user data holds names in CP932: a ".tav" whose name it cannot hold is refused rather
// than stored as the name of another file.
TEST_F(TrainingTextImportTest, ChosenTavWhoseNameCannotBeStoredStartsNothing) {
    const fs::path tav = folder.path() / "contents" / "\xF0\x9F\x98\x80.tav";  // an emoji
    WriteFile(tav, sjis::FromUtf8("あ\r\n"));
    sim.QueueFileAnswer(tav);

    EXPECT_FALSE(reader.OpenText(kGone));
    EXPECT_EQ(TrainingRunning, 0);
    // A chosen ".tav" is not imported, so no question comes first and the warning is the single
    // box.
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_EQ(sim.MessageBoxes()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(UserData.UD_TEXT, kGone);
}

struct CancelCase {
    const char* name;
    bool tavExists;                  // a ".tav" of the same name is already there
    // The number of answers is also the number of message boxes expected.
    std::vector<MsgResult> answers;  // to the questions, in order
    bool needsPhraseMarks;           // the case only exists with MeCab
};

class CancelledQuestion : public TrainingTextImportTest,
                          public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledQuestion, StartsNothingAndWritesNothing) {
    const CancelCase& c = GetParam();
    // Without MeCab the question is not asked, so the queued Cancel would stay unused and the
    // import would go on.
    if (c.needsPhraseMarks && !textimport::PhraseMarksAvailable())
        GTEST_SKIP() << "MeCab or its dictionary is missing";
    const fs::path source = folder.path() / "downloads" / "story.txt";
    WriteFile(source, "昔々あるところに。\n");
    if (c.tavExists) WriteFile(folder.path() / "contents" / "story.tav", "old");
    // Taken after the source and the old ".tav" are written, so a difference later can come only
    // from OpenText.
    const std::vector<fs::path> before = FilesUnder(folder.path());
    sim.QueueFileAnswer(source);
    for (MsgResult a : c.answers) sim.QueueMessageAnswer(a);

    EXPECT_FALSE(reader.OpenText(kGone));
    EXPECT_EQ(TrainingRunning, 0);
    EXPECT_FALSE(reader.IsOpen());
    // Questions are recorded as message boxes too. Equal counts mean that each answer was used and
    // that no report followed the cancel.
    EXPECT_EQ(sim.MessageBoxes().size(), c.answers.size()) << "no message after the answer";
    EXPECT_EQ(FilesUnder(folder.path()), before);
    // The folder comparison sees names and not contents, so an overwritten "story.tav" needs this
    // check of its own.
    if (c.tavExists) {
        EXPECT_EQ(ReadAll(folder.path() / "contents" / "story.tav"), "old");
    }
    EXPECT_EQ(UserData.UD_TEXT, kGone);
    EXPECT_EQ(ContentsFolder, folder.path() / "contents");
}

// In the last case the learner has already agreed to the replacement when the second question is
// cancelled. The old file must survive that, so nothing may be written before the last answer.
INSTANTIATE_TEST_SUITE_P(
    Questions, CancelledQuestion,
    ::testing::Values(CancelCase{"NoToReplacing", true, {MsgResult::No}, false},
                      CancelCase{"CancelOfPhraseMarks", false, {MsgResult::Cancel}, true},
                      CancelCase{"CancelOfPhraseMarksAfterYesToReplacing",
                                 true,
                                 {MsgResult::Yes, MsgResult::Cancel},
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    // A std::string and not a char pointer, because the binary case contains NUL bytes that would
    // cut a C string short.
    std::string bytes;
    const char* message;  // the start of what the learner is told
};

class FailedImport : public TrainingTextImportTest,
                     public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedImport, ShowsItsMessageAndStartsNothing) {
    const FailureCase& c = GetParam();
    const fs::path source = folder.path() / "downloads" / "bad.dat";
    WriteFile(source, c.bytes);
    sim.QueueFileAnswer(source);
    if (textimport::PhraseMarksAvailable()) sim.QueueMessageAnswer(MsgResult::No);

    EXPECT_FALSE(reader.OpenText(kGone));
    EXPECT_EQ(TrainingRunning, 0);
    EXPECT_FALSE(reader.IsOpen());
    ASSERT_FALSE(sim.MessageBoxes().empty());
    // Only the last box is judged, so it does not matter whether the question about phrase marks
    // came before the failure.
    const MessageBoxRecord& told = sim.MessageBoxes().back();
    EXPECT_EQ(told.icon, MsgIcon::Warning);
    EXPECT_EQ(told.caption, "確認");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(told.text.rfind(c.message, 0), 0u) << told.text;
    EXPECT_FALSE(fs::exists(folder.path() / "contents" / "bad.tav"));
    EXPECT_EQ(UserData.UD_TEXT, kGone);
}

// The binary source is four bytes, given with an explicit length, and 3000 NULs. The other source
// is readable but has only line ends and spaces, and it gets a different message.
INSTANTIATE_TEST_SUITE_P(
    Sources, FailedImport,
    ::testing::Values(FailureCase{"Binary",
                                  std::string("\xFF\xD8\xFF\xE0", 4) + std::string(3000, '\0'),
                                  "このファイルは文章のテキストとして読めません。"},
                      FailureCase{"OnlyBlankLines", "\n  \n\n", "このファイルには取り込める文章"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumetra
