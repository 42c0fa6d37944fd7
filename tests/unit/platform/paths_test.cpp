/*
 * Checks how names stored in Shift-JIS, with either kind of separator, are taken apart, turned
 * into file system paths and turned back. It goes on to the lookup that forgives letter case, the
 * choice of a folder the trainer may write to, and the copying of shipped defaults into it. Most
 * tests walk a table of cases; those that need real files use a TempFolder. The start folder is
 * set for the whole process, so the test that sets it also clears it.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/sjis.h"
#include "temp_folder.h"

namespace lumetra::paths {
namespace {

// The directory part keeps its separator, so directory and name together give the stored text
// back. The extension starts at the last dot of the name alone: "a.b.tav" gives ".tav", while the
// dot in "dir.d\file" does not count.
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
    // An extension is swapped when there is one and appended when there is none.
    EXPECT_EQ(ReplaceExtension("step07-smt.mtr", ".mt6"), "step07-smt.mt6");
    EXPECT_EQ(ReplaceExtension("my", ".mt6"), "my.mt6");
}

TEST(Paths, StoredNamesBecomePaths) {
    EXPECT_EQ(FromStored("contents\\a.tav"), fs::path("contents/a.tav"));
    EXPECT_EQ(FromStored("\x83\x5C\\b"), fs::path("ソ/b"));
    EXPECT_EQ(Join("/base", "contents\\a.tav"), fs::path("/base/contents/a.tav"));
    EXPECT_EQ(Join("/base", "/abs/x"), fs::path("/abs/x"));
    // The separator stays a slash here; only the characters are converted to Shift-JIS.
    EXPECT_EQ(ToStored(fs::path("ソ/b")), "\x83\x5C/b");
}

TEST(Paths, AbsoluteStoredNames) {
    // A drive letter with a colon is enough, even without a separator as in "d:x". A digit before
    // the colon is no drive.
    for (const char* stored : {"/home/u/", "\\x", "C:\\Lumetra\\user\\", "d:x", "\\\\server\\s"})
        EXPECT_TRUE(IsAbsoluteStored(stored)) << stored;
    for (const char* stored : {"", ".\\user\\", "user\\", "1:\\x", "\x83\x5C"})
        EXPECT_FALSE(IsAbsoluteStored(stored)) << stored;
}

TEST(Paths, NamesRelativeToAFolder) {
    struct Case {
        const char* name;
        fs::path path;
        // No value means the path has no faithful relative name: it lies outside the folder, is
        // itself relative, or holds a character the code page lacks.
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
    // Whole path components are compared after ".." is resolved: "/run/user/../Data" is inside,
    // while "/runner/user" is not, although its text begins with "/run".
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
    // The full path contains the start folder's name, which the code page cannot hold, so no exact
    // form exists. ToStored then falls back to the part below the start folder.
    EXPECT_EQ(ToStoredExactly(start / "contents" / "a.tav"), std::nullopt);
    const std::string stored = ToStored(start / "contents" / "a.tav");
    EXPECT_EQ(stored, ".\\contents\\a.tav");
    EXPECT_TRUE(FileExists(Join(start, stored)));
    // This file lies beside the start folder, so the full path is stored. The match must begin one
    // separator after the folder's own stored text, and the two UTF-8 bytes of the accented letter
    // become a single "?".
    EXPECT_EQ(ToStored(tmp / "caf\xC3\xA9.tav").find("caf?.tav"), ToStored(tmp.path()).size() + 1);
    EXPECT_EQ(ToStored(fs::path("/x/ソ")), "/x/\x83\x5C");
    // Cleared so that later tests in this process do not get names relative to a folder that was
    // only this test's.
    SetStartFolder({});
}

TEST(Paths, MissingNameFallsBackToAnotherLetterCase) {
    testing::TempFolder tmp;
    fs::create_directories(tmp / "Data");
    std::ofstream(tmp / "Data" / "IllustList.dat") << "x";
    // Every component is matched, not just the last: both "data" and "illustlist.dat" are found
    // under another case.
    EXPECT_EQ(Resolve(tmp / "data" / "illustlist.dat"), tmp / "Data" / "IllustList.dat");
    EXPECT_TRUE(FileExists(tmp / "DATA" / "ILLUSTLIST.DAT"));
    EXPECT_FALSE(FileExists(tmp / "Data"));  // a folder is not a file
    EXPECT_FALSE(FileExists(tmp / "data" / "other.dat"));
    // With nothing to match, the path comes back unchanged, so a caller can still use it to create
    // the file or report it.
    EXPECT_EQ(Resolve(tmp / "nope" / "x"), tmp / "nope" / "x");
    // Two names that differ only in case: no guess.
    std::ofstream(tmp / "a.txt") << "1";
    std::ofstream(tmp / "A.TXT") << "2";
    // "A.txt" exists in neither spelling and both files would match, so the name asked for is
    // returned as it is.
    EXPECT_EQ(Resolve(tmp / "A.txt"), tmp / "A.txt");
}

TEST(Paths, WritableFolderOfAStartFolder) {
    struct Case {
        const char* name;
        bool writable;
        // Null stands for a variable that is not set; an empty or relative value is treated the
        // same way.
        const char* xdg;
        const char* home;
        fs::path folder;
    } cases[] = {
        {"a writable run folder stays portable", true, "/x", "/h", "/run"},
        {"XDG_DATA_HOME", false, "/x/data", "/h", "/x/data/lumetra"},
        {"no XDG_DATA_HOME", false, nullptr, "/h", "/h/.local/share/lumetra"},
        {"an empty XDG_DATA_HOME", false, "", "/h", "/h/.local/share/lumetra"},
        {"a relative XDG_DATA_HOME is ignored", false, "data", "/h", "/h/.local/share/lumetra"},
        {"nowhere else to write", false, nullptr, "", "/run"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseWritableFolder("/run", c.writable, c.xdg, c.home), c.folder) << c.name;

    testing::TempFolder tmp;
    // Here the folder is really tested for writing instead of being told the answer.
    EXPECT_EQ(WritableFolder(tmp.path()), tmp.path());
}

TEST(Paths, SeedingCopiesTheShippedDefaultsOnceAndNeverOverwrites) {
    testing::TempFolder tmp;
    // "share" plays the installed, read-only side and "home/lumetra" the learner's own folder.
    const fs::path start = tmp / "share", learner = tmp / "home" / "lumetra";
    auto write = [](const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    };
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        // The empty braces make a default iterator, which marks the end of the stream, so the
        // whole file is read.
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string menu = "\x83\x5C\r\n1\r\n";  // Shift-JIS, CRLF: copied byte for byte
    write(start / "user" / "TAV2010.sr6", menu);
    write(start / "user" / "sub" / "a.dat", "a");
    write(start / "Data" / "metro.dat", "m");
    write(start / "tav2012.ini", "TW_X=1\r\n");
    write(start / "images" / "x.bmp", "not seeded");
    // Present before the first seeding, so it shows that a file already there is kept while its
    // missing neighbours are still copied.
    write(learner / "user" / "sub" / "a.dat", "mine");
    // Installed files are read-only; the learner's copies are not.
    fs::permissions(start / "user" / "TAV2010.sr6", fs::perms::owner_read | fs::perms::group_read);

    ASSERT_TRUE(SeedWritableFolder(start, learner));
    EXPECT_EQ(read(learner / "user" / "TAV2010.sr6"), menu);
    EXPECT_NE(fs::status(learner / "user" / "TAV2010.sr6").permissions() & fs::perms::owner_write,
              fs::perms::none);
    EXPECT_EQ(read(learner / "user" / "sub" / "a.dat"), "mine");
    EXPECT_EQ(read(learner / "Data" / "metro.dat"), "m");
    EXPECT_EQ(read(learner / "tav2012.ini"), "TW_X=1\r\n");
    EXPECT_FALSE(fs::exists(learner / "images"));

    // Once the learner's folder has its settings, what the learner removed stays removed.
    fs::remove(learner / "Data" / "metro.dat");
    // Success is reported although nothing is copied, so a caller can run this at each start.
    ASSERT_TRUE(SeedWritableFolder(start, learner));
    EXPECT_FALSE(fs::exists(learner / "Data" / "metro.dat"));

    // A portable run folder is its own writable folder: nothing to seed.
    EXPECT_TRUE(SeedWritableFolder(start, start));
    // Copying a folder into itself would show up as a nested "user" folder.
    EXPECT_FALSE(fs::exists(start / "user" / "user"));
}

}  // namespace
}  // namespace lumetra::paths
