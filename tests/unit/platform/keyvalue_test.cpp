/*
 * Checks key=value files from raw text to disk and back: lookup in lines held in memory, splitting
 * at line ends, the backup taken on reading, the save that replaces a whole file, and the clearing
 * of temporaries. Tests that touch the disk work in their own TempFolder. They compare raw bytes
 * rather than parsed values, so line ends and Shift-JIS text count as part of the result.
 */
#include "platform/keyvalue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "temp_folder.h"

namespace lumetra {
namespace {

// A missing file reads as "<missing>", so a comparison cannot mistake it for an empty one.
std::string Slurp(const fs::path& p) { return ReadFileBytes(p).value_or("<missing>"); }

// Binary mode keeps the line ends as given; the stream closes on return, so the bytes are on file
// before the code under test reads them.
void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}

TEST(KeyValue, LooksUpTheFirstLineOfTheKeyInAnyCase) {
    KeyValueFile kv;
    kv.SetLines({"noequals", "tw_x=12", "TW_X=99", "a=b=c", "empty=", "spaced= 5", "big=2147483648",
                 "neg=-2147483648", "plus=+7", "junk=12x"});
    // "tw_x=12" stands before "TW_X=99", so 12 wins. A line is split at its first "=", which
    // leaves "b=c" for the key "a".
    EXPECT_EQ(kv.GetInt("TW_X", -1), 12);
    EXPECT_EQ(kv.GetText("A", ""), "b=c");
    // The default 3 marks text that is not a whole int32: a leading space, trailing letters, or
    // 2147483648, which is one above the largest value. -2147483648 still fits, and a plus sign is
    // accepted.
    struct Case {
        const char* key;
        int32_t expected;
    } cases[] = {{"empty", 3}, {"spaced", 3}, {"big", 3},  {"neg", INT32_MIN},
                 {"plus", 7},  {"junk", 3},   {"missing", 3}, {"noequals", 3}};
    for (const auto& c : cases) EXPECT_EQ(kv.GetInt(c.key, 3), c.expected) << c.key;
    // An empty value gives the default, as a missing key does; Find is what tells the two apart.
    EXPECT_EQ(kv.GetText("empty", "def"), "def");
    EXPECT_FALSE(kv.Find("missing"));
    EXPECT_TRUE(kv.Find("empty"));
}

TEST(KeyValue, ReadsAnyLineEnds) {
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A line end closes a line and does not open another: "a", CRLF, CRLF is "a" and one empty
    // line, not two.
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(KeyValue, BackupIsWrittenOnlyWhenTheFileExists) {
    testing::TempFolder tmp;
    const fs::path file = tmp / "tav2012.ini", backup = BackupPathFor(file);
    EXPECT_EQ(backup, tmp / "tav2012.~ini");
    EXPECT_EQ(BackupPathFor(tmp / "TAV2010.dat"), tmp / "TAV2010.~dat");

    KeyValueFile kv;
    EXPECT_FALSE(kv.ReadWithBackup(file, backup));
    EXPECT_FALSE(fs::exists(backup));

    Write(file, "a=1\nunknown=2");
    EXPECT_TRUE(kv.ReadWithBackup(file, backup));
    // The backup is written from the lines read, not copied: the input had a bare LF and no final
    // line end, the backup has CRLF after both lines. The unknown key is kept.
    EXPECT_EQ(Slurp(backup), "a=1\r\nunknown=2\r\n");
}

TEST(KeyValue, SaveReplacesTheWholeFileAtomically) {
    testing::TempFolder tmp;
    const fs::path file = tmp / "x.dat";
    Write(file, "old=1\r\nother=2\r\n");
    KeyValueWriter w;
    w.Add("UD_STEP", 3);
    w.Add("UD_FONT", "\x82\x6C\x82\x72");
    ASSERT_TRUE(w.Save(file));
    EXPECT_EQ(Slurp(file), "UD_STEP=3\r\nUD_FONT=\x82\x6C\x82\x72\r\n");
    // One entry in the folder means the temporary file was renamed over the old one and not left
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

TEST(KeyValue, FailedSaveKeepsTheOldFileAndSaysWhy) {
    testing::TempFolder tmp;
    // A folder where the file should be.
    fs::create_directories(tmp / "dir.ini");
    std::string error;
    KeyValueWriter w;
    w.Add("a", 1);
    EXPECT_FALSE(w.Save(tmp / "dir.ini", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(tmp / "dir.ini"));
    // A folder that does not exist.
    EXPECT_FALSE(w.Save(tmp / "missing" / "a.ini", &error));
    // An unwritable folder keeps the old file whole (root may write anywhere; skip then).
    fs::create_directories(tmp / "ro");
    Write(tmp / "ro" / "a.ini", "keep=1\r\n");
    // Mode 0555 stops new files in the folder, but a.ini itself can still be written by its owner.
    // A save that wrote into the old file in place would succeed here and fail the test.
    chmod((tmp / "ro").c_str(), 0555);
    if (geteuid() != 0) {
        EXPECT_FALSE(w.Save(tmp / "ro" / "a.ini", &error));
        EXPECT_EQ(Slurp(tmp / "ro" / "a.ini"), "keep=1\r\n");
    }
    // Entries can only be removed from a folder that is writable, so the mode is put back before
    // the test ends.
    chmod((tmp / "ro").c_str(), 0755);
}

// A kill between writing and renaming leaves the temporary file; the next start removes what is
// left, and nothing else.
TEST(KeyValue, LeftoverTemporariesAreRemovedAndNothingElse) {
    testing::TempFolder tmp;
    Write(tmp / "tav2012.ini", "a=1\r\n");
    Write(tmp / "tav2012.ini.tmp~", "a=");
    Write(tmp / "TAV2010.dat.tmp~", "");
    Write(tmp / "notes.tmp", "mine");
    Write(tmp / "tmp~", "mine");
    fs::create_directories(tmp / "folder.tmp~");
    fs::create_directories(tmp / "sub");
    Write(tmp / "sub" / "deeper.tmp~", "");
    fs::create_symlink(tmp / "tav2012.ini", tmp / "link.tmp~");
    // The two are the regular files with a name before ".tmp~". The folder, the link, the file in
    // "sub" and the bare "tmp~" do not count.
    EXPECT_EQ(RemoveLeftoverTemporaries(tmp.path()), 2);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(tmp.path()))
        left.push_back(e.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder.tmp~", "link.tmp~", "notes.tmp", "sub",
                                              "tav2012.ini", "tmp~"}));
    EXPECT_TRUE(fs::exists(tmp / "sub" / "deeper.tmp~"));
    EXPECT_EQ(RemoveLeftoverTemporaries(tmp / "missing"), 0);
}

TEST(KeyValue, ReaderTakesAnyBytes) {
    testing::TempFolder tmp;
    KeyValueFile kv;
    EXPECT_FALSE(kv.Read(tmp.path()));  // a folder
    EXPECT_TRUE(kv.Lines().empty());

    std::string huge(10 << 20, 'x');
    Write(tmp / "huge", "k=" + huge);  // a 10 MB line with no end
    ASSERT_TRUE(kv.Read(tmp / "huge"));
    EXPECT_EQ(kv.Find("K")->size(), huge.size());
    EXPECT_EQ(kv.GetInt("k", 4), 4);

    std::string garbage;
    // 151 is odd, so the low byte runs through all 256 values before repeating: each occurs 16
    // times in 4096 bytes, NUL, CR, LF and "=" among them.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 151 + 7) & 0xFF);
    Write(tmp / "garbage", garbage);
    ASSERT_TRUE(kv.Read(tmp / "garbage"));
    EXPECT_EQ(kv.GetInt("anything", 9), 9);
}

}  // namespace
}  // namespace lumetra
