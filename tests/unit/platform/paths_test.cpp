#include "platform/paths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/sjis.h"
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

TEST(Paths, AbsoluteStoredNames) {
    for (const char* stored : {"/home/u/", "\\x", "C:\\Lumetra\\user\\", "d:x", "\\\\server\\s"})
        EXPECT_TRUE(IsAbsoluteStored(stored)) << stored;
    for (const char* stored : {"", ".\\user\\", "user\\", "1:\\x", "\x83\x5C"})
        EXPECT_FALSE(IsAbsoluteStored(stored)) << stored;
}

TEST(Paths, NamesRelativeToAFolder) {
    struct Case {
        const char* name;
        fs::path path;
        std::optional<std::string> stored;
    } cases[] = {
        {"the folder itself", "/run", "."},
        {"the folder with a separator", "/run/", "."},
        {"a folder in it", "/run/user/", ".\\user"},
        {"a file below", "/run/contents/ごんぎつね.tav",
         ".\\contents\\" + sjis::FromUtf8("ごんぎつね.tav")},
        {"through ..", "/run/user/../Data", ".\\Data"},
        {"outside", "/other/user", std::nullopt},
        {"a sibling sharing the prefix", "/runner/user", std::nullopt},
        {"out through ..", "/run/../other", std::nullopt},
        {"relative", "run/user", std::nullopt},
        {"a name CP932 cannot hold below", "/run/caf\xC3\xA9", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ToStoredRelative(c.path, "/run"), c.stored) << c.name;
    // Only the part below the folder must fit the code page.
    EXPECT_EQ(ToStoredRelative("/caf\xC3\xA9/run/user", "/caf\xC3\xA9/run"), ".\\user");
}

// A path Shift-JIS cannot hold is stored relative to the start folder when it lies in it, so
// what is stored reads back as the same file; outside it, "?" is all that can be done.
TEST(Paths, NamesShiftJisCannotHoldAreStoredRelativeToTheStartFolder) {
    testing::TempFolder tmp;
    const fs::path start = tmp / "caf\xC3\xA9 \xED\x95\x9C";
    fs::create_directories(start / "contents");
    std::ofstream(start / "contents" / "a.tav") << "x";
    SetStartFolder(start);
    EXPECT_EQ(ToStoredExactly(start / "contents" / "a.tav"), std::nullopt);
    const std::string stored = ToStored(start / "contents" / "a.tav");
    EXPECT_EQ(stored, ".\\contents\\a.tav");
    EXPECT_TRUE(FileExists(Join(start, stored)));
    EXPECT_EQ(ToStored(tmp / "caf\xC3\xA9.tav").find("caf?.tav"), ToStored(tmp.path()).size() + 1);
    EXPECT_EQ(ToStored(fs::path("/x/ソ")), "/x/\x83\x5C");
    SetStartFolder({});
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
