// Every text file of the run folder is Shift-JIS (CP932) with CRLF line ends and no byte-order
// mark, as the program and the Windows-era tools read them.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/keyvalue.h"
#include "platform/sjis.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

const std::set<std::string> kTextExtensions = {".sr6", ".tav", ".dat", ".mt6", ".mtr",
                                               ".btn", ".ini", ".txt", ".lst"};

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The problems of one file's bytes, or "" when it is clean.
std::string CheckBytes(const std::string& b) {
    if (b.size() >= 3 && b.compare(0, 3, "\xEF\xBB\xBF") == 0) return "UTF-8 byte-order mark";
    for (size_t i = 0; i < b.size(); ++i) {
        if (b[i] == '\n' && (i == 0 || b[i - 1] != '\r')) return "LF without CR at byte " + std::to_string(i);
        if (b[i] == '\r' && (i + 1 == b.size() || b[i + 1] != '\n'))
            return "CR without LF at byte " + std::to_string(i);
    }
    bool lossless = true;
    std::string back = sjis::FromUtf8(sjis::ToUtf8(b), &lossless);
    if (!lossless || back != b) return "not valid CP932";
    return "";
}

TEST(RunFolderText, CheckerFindsEachFault) {
    EXPECT_EQ(CheckBytes("a\r\nb\r\n"), "");
    EXPECT_EQ(CheckBytes("\x82\xA0\r\n"), "");
    EXPECT_NE(CheckBytes("\xEF\xBB\xBF" "a\r\n"), "");
    EXPECT_NE(CheckBytes("a\nb"), "");
    EXPECT_NE(CheckBytes("a\rb"), "");
    EXPECT_NE(CheckBytes("\x82"), "");             // lone lead byte
    EXPECT_NE(CheckBytes("\xE3\x81\x82\r\n"), "");  // UTF-8 あ is not CP932 text
}

TEST(RunFolderText, EveryShippedTextFileIsShiftJisWithCrlf) {
    const fs::path dist = LUMETRA_DIST_DIR;
    ASSERT_TRUE(fs::is_directory(dist)) << dist;
    int checked = 0;
    for (const auto& e : fs::recursive_directory_iterator(dist)) {
        if (!e.is_regular_file()) continue;
        if (!kTextExtensions.count(Lower(e.path().extension().string()))) continue;
        // User files are the learner's, written at run time.
        if (e.path().lexically_relative(dist).begin()->string() == "user") continue;
        auto bytes = ReadFileBytes(e.path());
        ASSERT_TRUE(bytes) << e.path();
        EXPECT_EQ(CheckBytes(*bytes), "") << e.path();
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no text files in the run folder";
}

}  // namespace
}  // namespace lumetra
