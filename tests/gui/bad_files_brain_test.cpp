// Bad question and word files under kimorimi, flash recall and scatter grasp: a directory, a
// dangling link or an unreadable file is a missing file with the exercise's own message; an
// oversized file is read for what its format holds.

#include "tests/gui/bad_files.h"
#include "tests/gui/kimorimi_fixture.h"

namespace lumetra::kimorimi_tests {
namespace {

using bad_files::BadFile;

class BadBrainFiles : public BrainFixture, public ::testing::WithParamInterface<BadFile> {
  protected:
    // The only box shown, as text and caption.
    void ExpectOnlyBox(const std::string& text, const std::string& caption) {
        ASSERT_EQ(sim.MessageBoxes().size(), 1u);
        EXPECT_EQ(sim.MessageBoxes()[0].text, text);
        EXPECT_EQ(sim.MessageBoxes()[0].caption, caption);
    }
};

TEST_P(BadBrainFiles, KimorimiQuestionFile) {
    LUMETRA_SKIP_UNAVAILABLE(GetParam());
    const std::string shipped = bad_files::Bytes(fs::path(LUMETRA_DIST_DIR) / kKimorimiFile);
    ASSERT_FALSE(shipped.empty());
    bad_files::Place(GetParam(), folder / kKimorimiFile, shipped);
    Run(1, 3);  // Escape at the first answer
    if (GetParam() == BadFile::Oversized) {
        EXPECT_TRUE(sim.MessageBoxes().empty());
        EXPECT_EQ(dialogMs.size(), 1u);
        EXPECT_EQ(Kimorimi.line.size(), 4u * KimorimiLevel(3).count);
    } else {
        ExpectOnlyBox("Kimorimi.datが見つかりません。", "エラー");
        EXPECT_TRUE(dialogMs.empty());
    }
    EXPECT_EQ(TrainingRunning, 0);
}

TEST_P(BadBrainFiles, FlashRecallWordFile) {
    LUMETRA_SKIP_UNAVAILABLE(GetParam());
    // The shipped words, closed by a blank line so the zeros after them are never words.
    const std::string words = bad_files::Bytes(fs::path(LUMETRA_DIST_DIR) / kFlashWordFile);
    ASSERT_FALSE(words.empty());
    bad_files::Place(GetParam(), folder / kFlashWordFile, words + "\r\n");
    if (GetParam() == BadFile::Oversized) {
        std::vector<std::string> expected;
        const int32_t shown = static_cast<int32_t>(ParseScatWords(words + "\r\n", expected)) - 1;
        EXPECT_EQ(LoadScatWords(kFlashWordFile), shown);
        EXPECT_EQ(ScatWords, expected);
        EXPECT_TRUE(sim.MessageBoxes().empty());
        return;
    }
    Run(2, 1);
    ExpectOnlyBox("flash.dat", "データに異常があります！");
    EXPECT_TRUE(dialogMs.empty());
    EXPECT_EQ(TrainingRunning, 0);
}

TEST_P(BadBrainFiles, ScatterWordFile) {
    LUMETRA_SKIP_UNAVAILABLE(GetParam());
    bad_files::Place(GetParam(), folder / "Scat.dat",
                     sjis::FromUtf8("いぬ\r\nねこ\r\nおわり\r\n\r\n"));
    const int32_t shown = LoadScatWords("Scat.dat");
    if (GetParam() == BadFile::Oversized) {
        // Two words and the closing one; the blank line ends the reading before the zeros.
        EXPECT_EQ(shown, 2);
        EXPECT_TRUE(sim.MessageBoxes().empty());
    } else {
        EXPECT_EQ(shown, 0);
        ExpectOnlyBox("Scat.dat", "データに異常があります！");
    }
    EXPECT_EQ(CountScatWords(folder / "Scat.dat"), shown);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadBrainFiles, ::testing::ValuesIn(bad_files::kAllKinds),
                         [](const auto& info) { return std::string(bad_files::Name(info.param)); });

}  // namespace
}  // namespace lumetra::kimorimi_tests
