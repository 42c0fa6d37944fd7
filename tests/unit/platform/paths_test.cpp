#include "platform/paths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace lumetra::paths {
namespace {

TEST(Paths, PartsOfStoredNames) {
    struct Case {
        std::string stored, dir, name, ext;
    } cases[] = {
        {"C:\\x\\my.mtr", "C:\\x\\", "my.mtr", ".mtr"},
        {"contents/a.b.tav", "contents/", "a.b.tav", ".tav"},
        {"noext", "", "noext", ""},
        {"dir.d\\file", "dir.d\\", "file", ""},
        // ソ is 0x83 0x5C: its second byte is not a separator.
        {"\x83\x5C.tav", "", "\x83\x5C.tav", ".tav"},
        {"a\\\x83\x5C", "a\\", "\x83\x5C", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DirectoryPart(c.stored), c.dir) << c.stored;
        EXPECT_EQ(FileNamePart(c.stored), c.name) << c.stored;
        EXPECT_EQ(ExtensionPart(c.stored), c.ext) << c.stored;
    }
    EXPECT_EQ(ReplaceExtension("step07-smt.mtr", ".mt6"), "step07-smt.mt6");
    EXPECT_EQ(ReplaceExtension("my", ".mt6"), "my.mt6");
}

TEST(Paths, StoredNamesBecomePaths) {
    EXPECT_EQ(FromStored("contents\\a.tav"), fs::path("contents/a.tav"));
    EXPECT_EQ(FromStored("\x83\x5C\\b"), fs::path("ソ/b"));
    EXPECT_EQ(Join("/base", "contents\\a.tav"), fs::path("/base/contents/a.tav"));
    EXPECT_EQ(Join("/base", "/abs/x"), fs::path("/abs/x"));
    EXPECT_EQ(ToStored(fs::path("ソ/b")), "\x83\x5C/b");
}

TEST(Paths, MissingNameFallsBackToAnotherLetterCase) {
    testing::TempFolder tmp;
    fs::create_directories(tmp / "Data");
    std::ofstream(tmp / "Data" / "IllustList.dat") << "x";
    EXPECT_EQ(Resolve(tmp / "data" / "illustlist.dat"), tmp / "Data" / "IllustList.dat");
    EXPECT_TRUE(FileExists(tmp / "DATA" / "ILLUSTLIST.DAT"));
    EXPECT_FALSE(FileExists(tmp / "Data"));  // a folder is not a file
    EXPECT_FALSE(FileExists(tmp / "data" / "other.dat"));
    EXPECT_EQ(Resolve(tmp / "nope" / "x"), tmp / "nope" / "x");
    // Two names that differ only in case: no guess.
    std::ofstream(tmp / "a.txt") << "1";
    std::ofstream(tmp / "A.TXT") << "2";
    EXPECT_EQ(Resolve(tmp / "A.txt"), tmp / "A.txt");
}

}  // namespace
}  // namespace lumetra::paths
