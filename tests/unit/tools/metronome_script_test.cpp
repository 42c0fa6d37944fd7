/*
 * Checks the custom metronome script, from loading and normalising to saving, and the log of
 * metronome runs. A script is a row of slots: loading fills them from text lines, puts defaults in
 * place of values out of range, works out the seconds of each command and closes the row with one
 * "END_". Most tests write bytes to a temporary start folder, load them through the fixture and
 * compare the slots or the serialised text with lines built by Line. The log tests add a pinned
 * clock and time zone, because the log's header shows local time.
 */
#include "tools/metronome_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "platform/keyvalue.h"
#include "platform/simulated_host.h"
#include "tests/unit/platform/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& p, std::string_view bytes) {
    // Binary mode matters, as the tests choose between CR LF and a bare LF on purpose.
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const fs::path& p) {
    return ReadFileBytes(p).value_or("<missing>");
}

// One line as the script file holds it.
std::string Line(const char* keyword, int a = -1, int b = -1, int c = -1, int d = -1,
                 const std::string& text = "") {
    // An unset number is written as -1, and the tab before the text is there even when the text is
    // empty. The log's lines lack that last tab, so the log tests spell theirs out.
    return std::string(keyword) + "\t" + std::to_string(a) + "\t" + std::to_string(b) + "\t" +
           std::to_string(c) + "\t" + std::to_string(d) + "\t" + text + "\r\n";
}

const std::string kEnd = Line("END_");

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The command codes of the slots up to and including the first "END_".
std::vector<int32_t> Codes(const MetronomeScript& s) {
    std::vector<int32_t> out;
    for (const auto& l : s.lines) {
        // An empty slot ends the list as well, so a script without "END_" gives a list without its
        // code and the comparison fails.
        if (l.Empty()) break;
        out.push_back(l.command);
        if (l.command == kCmdEND_) break;
    }
    return out;
}

// Each test works in its own start folder with a simulated host.
class ScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // StartFolder is global. The old value is kept so that TearDown can give it back to the
        // tests that follow.
        savedStart_ = StartFolder;
        StartFolder = folder_.path();
        SetHost(&sim_);
    }
    void TearDown() override {
        SetHost(nullptr);
        StartFolder = savedStart_;
    }

    // Gives back what LoadScript returns: the number of script lines read, counting an "END_" from
    // the file but not one that the loader adds.
    int32_t LoadBytes(std::string_view bytes) {
        WriteBytes(folder_ / "test.mt6", bytes);
        return script_.LoadScript("test.mt6");
    }

    testing::TempFolder folder_;
    SimulatedHost sim_;
    MetronomeScript script_;
    fs::path savedStart_;
};

TEST(ScriptCommands, KeywordsAndPaceTexts) {
    EXPECT_EQ(CommandCode("MTRN"), kCmdMTRN);
    EXPECT_EQ(CommandCode("END_"), kCmdEND_);
    EXPECT_EQ(CommandCode("STPD"), kCmdSTPD);
    // A keyword must match in full and in letter case; a missing or extra character or a trailing
    // space makes it unknown.
    for (const char* other : {"mtrn", "END", "END__", "", "MTRN "})
        EXPECT_EQ(CommandCode(other), kCmdUnknown) << other;
    // Each code must survive the way to its keyword and back, which also shows that no two codes
    // share a keyword.
    for (int32_t c = 0; c < kScriptCommandCount; ++c) EXPECT_EQ(CommandCode(CommandKeyword(c)), c);
    EXPECT_EQ(CommandKeyword(kCmdUnknown), "");
    EXPECT_EQ(CommandKeyword(kCmdEmpty), "");

    // Pace 0 is a page and 1 to 3 are that many lines. The values just outside, -1 and 4, give
    // empty texts.
    EXPECT_EQ(PaceColumnText(0), "1P");
    EXPECT_EQ(PaceColumnText(3), "3L");
    EXPECT_EQ(PaceLauncherText(1), "1ln");
    EXPECT_EQ(PaceLauncherText(2), "2ln");
    EXPECT_EQ(PaceEditorItem(0), "１頁");
    EXPECT_EQ(PaceEditorItem(3), "３行");
    for (int32_t bad : {-1, 4}) {
        EXPECT_EQ(PaceColumnText(bad), "");
        EXPECT_EQ(PaceLauncherText(bad), "");
        EXPECT_EQ(PaceEditorItem(bad), "");
    }
}

struct LoadCase {
    const char* name;
    std::string bytes;
    int32_t result;                // what LoadScript returns
    // Written as plain numbers: 17 is "END_" and 20 an unknown keyword.
    std::vector<int32_t> codes;    // the slots up to "END_"
    std::vector<int32_t> seconds;  // their seconds
    // Leaves out "END_" when the script holds an unknown keyword, because writing stops there.
    std::string saved;             // what a save writes
    int32_t minutes;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of LoadCase. A
// failure then shows the case's name instead of a dump of its fields.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

// The expected "MTRN" seconds fit second times fourth number, times 60, divided by the first, plus
// 2, cut to a whole number. For 17 4 1 8 that is 32 * 60 / 17 = 112.9, plus 2, so 114. "T_BP" adds
// 5 to its own number, so 60 gives 65. Minutes are rounded to the nearest with halves going up:
// 114 + 65 = 179 seconds make 3, and 30 seconds make 1.
std::vector<LoadCase> LoadCases() {
    // The loader takes at most 99 bytes at a time. The first piece therefore keeps 17 + 82 bytes,
    // and the other 51 letters become a line of their own with an unknown keyword.
    const std::string longText(133, 'a');  // with the 17 bytes before it, a 150-byte line
    return {
        {"EmptyFile", "", 0, {17}, {0}, kEnd, 0},
        {"NoEndLineGetsOne",
         "M_ON\r\nSDPI\r\n",
         2,
         {1, 14, 17},
         {0, 1, 0},
         Line("M_ON") + Line("SDPI") + kEnd,
         0},
        {"SlowTempoIsValidAndLaterLinesAreChecked",
         "MTRN 17 4 1 8\r\nT_BP 3000\r\nEND_\r\n",
         3,
         {0, 5, 17},
         {114, 65, 0},
         Line("MTRN", 17, 4, 1, 8) + Line("T_BP", 60) + kEnd,
         3},
        {"MetronomeOutOfRangeTakesDefaults",
         "MTRN\t300\t9\t5\t0\t\r\n",
         1,
         {0, 17},
         {32, 0},
         Line("MTRN", 60, 1, 0, 30) + kEnd,
         1},
        {"TimerOutOfRangeTakesDefaultAndLosesItsExtras",
         "T_BP 3000 7 7 7 junk\r\nEND_\r\n",
         2,
         {5, 17},
         {65, 0},
         Line("T_BP", 60) + kEnd,
         1},
        {"MissingFieldsKeepTheClearedValues",
         "MTRN 120 2\r\nT_NB\r\nSTPD\r\n",
         3,
         {0, 6, 16, 17},
         {32, 60, 30, 0},
         Line("MTRN", 120, 2, 0, 30) + Line("T_NB", 60) + Line("STPD") + kEnd,
         2},
        {"NumberThatDoesNotParseEndsTheLine",
         "MTRN 100 x 3 4\r\nT_NB 12abc 99\r\n",
         2,
         {0, 6, 17},
         {20, 12, 0},
         Line("MTRN", 100, 1, 0, 30) + Line("T_NB", 12) + kEnd,
         1},
        {"OnlyMessagesKeepTheirText",
         "SDPI 1 2 3 4 hello\r\nM_SM -1 -1 -1 -1 voice\r\nSTPD -1 -1 -1 -1 stop here\r\n",
         3,
         {14, 11, 16, 17},
         {1, 2, 30, 0},
         Line("SDPI") + Line("M_SM", -1, -1, -1, -1, "voice") +
             Line("STPD", -1, -1, -1, -1, "stop") + kEnd,
         1},
        {"KeywordsAreCaseSensitive",
         "M_ON\r\nmtrn 100 2 0 10\r\nM_OF\r\nEND_\r\n",
         4,
         {1, 20, 2, 17},
         {0, 0, 0, 0},
         Line("M_ON"),
         0},
        {"BlankLinesTakeNoSlotAndReadingStopsAtEnd",
         "\r\nM_ON\r\n\r\n \t \r\n\nEND_\r\nM_OF\r\nSDST\r\n",
         2,
         {1, 17},
         {0, 0},
         Line("M_ON") + kEnd,
         0},
        {"LineFeedEnds",
         "SDST\nSDPP\nEND_\n",
         3,
         {13, 15, 17},
         {5, 1, 0},
         Line("SDST") + Line("SDPP") + kEnd,
         0},
        {"LongLineIsReadAsTwo",
         "STPD\t-1\t-1\t-1\t-1\t" + longText + "\r\nEND_\r\n",
         3,
         {16, 20, 17},
         {30, 0, 0},
         Line("STPD", -1, -1, -1, -1, std::string(82, 'a')),
         1},
        {"NinetyEightBytesAndCrLfAreOneLine",
         "STPD\t-1\t-1\t-1\t-1\t" + std::string(81, 'b') + "\r\nEND_\r\n",
         2,
         {16, 17},
         {30, 0},
         Line("STPD", -1, -1, -1, -1, std::string(81, 'b')) + kEnd,
         1},
        {"EightyNineSecondsAreOneMinute",
         "T_NB 89\r\n",
         1,
         {6, 17},
         {89, 0},
         Line("T_NB", 89) + kEnd,
         1},
        {"NinetySecondsAreTwoMinutes",
         "T_NB 90\r\n",
         1,
         {6, 17},
         {90, 0},
         Line("T_NB", 90) + kEnd,
         2},
        {"AtMost99LinesAndTheLastGivesWayToEnd", Repeat("SDPI\r\n", 120), 99,
         [] {
             std::vector<int32_t> c(98, kCmdSDPI);
             c.push_back(kCmdEND_);
             return c;
         }(),
         [] {
             std::vector<int32_t> s(98, 1);
             s.push_back(0);
             return s;
         }(),
         Repeat(Line("SDPI"), 98) + kEnd, 2},
    };
}

// The parameter comes in through WithParamInterface, because TestWithParam would bring a second
// Test base beside the one in ScriptTest.
class LoadScriptCases : public ScriptTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadScriptCases, ReadsNormalisesAndTerminates) {
    const LoadCase& c = GetParam();
    // Set beforehand so that the check below proves the load clears it.
    script_.modified = 1;
    EXPECT_EQ(LoadBytes(c.bytes), c.result);
    EXPECT_EQ(script_.modified, 0);
    EXPECT_EQ(Codes(script_), c.codes);
    std::vector<int32_t> seconds;
    for (size_t i = 0; i < c.codes.size(); ++i) seconds.push_back(script_.lines[i].seconds);
    EXPECT_EQ(seconds, c.seconds);
    EXPECT_EQ(script_.endIndex, static_cast<int32_t>(c.codes.size()) - 1);
    // The slots after "END_" must be empty, or lines of an earlier script would live on behind the
    // end.
    for (size_t i = c.codes.size(); i < script_.lines.size(); ++i)
        ASSERT_TRUE(script_.lines[i].Empty()) << "slot " << i;
    EXPECT_EQ(script_.Serialise(), c.saved);
    EXPECT_EQ(script_.TotalMinutes(), c.minutes);
    // The load has already normalised the script, so doing it again must arrive at the same total.
    EXPECT_EQ(script_.NormaliseScript(), c.minutes);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadScriptCases, ::testing::ValuesIn(LoadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The same 300 in an "MTRN" line would be replaced by 60. A line whose keyword is unknown is left
// as read, numbers and text alike.
TEST_F(ScriptTest, UnknownKeywordKeepsWhatWasRead) {
    LoadBytes("mtrn\t300\t2\t0\t10\tword\r\n");
    const ScriptLine& l = script_.lines[0];
    EXPECT_EQ(l.command, kCmdUnknown);
    EXPECT_EQ(l.numbers, (std::array<int32_t, 4>{300, 2, 0, 10}));
    EXPECT_EQ(l.text, "word");
    EXPECT_EQ(script_.lines[1].command, kCmdEND_);
}

TEST_F(ScriptTest, MissingOrUnreadableFileGivesTheEmptyScript) {
    // A filled script comes first, so the checks below prove that a failed load clears it rather
    // than leaving it alone.
    LoadBytes("MTRN 60 2 1 10\r\nEND_\r\n");
    ASSERT_EQ(script_.endIndex, 1);
    // A folder under a script's name is found but cannot be read, and must end like a missing
    // file.
    fs::create_directory(folder_ / "folder.mt6");
    for (const char* name : {"missing.mt6", "folder.mt6"}) {
        script_.modified = 1;
        // -1 marks a failed load, whereas an empty file gives 0. In both cases the script is left
        // with a lone "END_".
        EXPECT_EQ(script_.LoadScript(name), -1) << name;
        EXPECT_EQ(script_.Serialise(), kEnd);
        EXPECT_EQ(script_.endIndex, 0);
        EXPECT_EQ(script_.TotalMinutes(), 0);
        EXPECT_EQ(script_.modified, 0);
    }
    // A failed load is told by its return value alone; no message box may open.
    EXPECT_TRUE(sim_.MessageBoxes().empty());
}

TEST_F(ScriptTest, FindsTheFileInAnyLetterCaseAndByFullPath) {
    WriteBytes(folder_ / "Step03-ABC.mt6", "SDST\r\nEND_\r\n");
    EXPECT_EQ(script_.LoadScript("step03-abc.MT6"), 2);
    EXPECT_EQ(Codes(script_), (std::vector<int32_t>{kCmdSDST, kCmdEND_}));
    // Emptied in between, so the second load cannot pass on what the first one left.
    script_.Reset();
    EXPECT_EQ(script_.LoadScript(folder_ / "STEP03-abc.mt6"), 2);
}

TEST_F(ScriptTest, NegativeSecondsCountAsNothing) {
    // A line of an unknown keyword is not normalised, so its seconds stay as they are.
    script_.lines[0].command = kCmdUnknown;
    script_.lines[0].seconds = -500;
    script_.lines[1].command = kCmdT_NB;
    script_.lines[1].numbers = {90, -1, -1, -1};
    script_.lines[2].command = kCmdEND_;
    // The 90 seconds round up to 2 minutes. If the -500 were added, the sum would be -410.
    EXPECT_EQ(script_.NormaliseScript(), 2);
    EXPECT_EQ(script_.lines[0].seconds, -500);
    EXPECT_EQ(script_.endIndex, 2);
}

TEST_F(ScriptTest, TerminateKeepsOneEndWithNothingAfterIt) {
    struct Case {
        const char* name;
        std::vector<int32_t> before;  // codes from slot 0, the rest empty
        std::vector<int32_t> after;
    } cases[] = {
        {"Empty", {}, {kCmdEND_}},
        {"EndAppended", {kCmdM_ON, kCmdUnknown}, {kCmdM_ON, kCmdUnknown, kCmdEND_}},
        {"LinesAfterEndRemoved",
         {kCmdM_ON, kCmdEND_, kCmdSDPI, kCmdEND_, kCmdEmpty, kCmdSDPP},
         {kCmdM_ON, kCmdEND_}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases set only their first slots, so what the previous case left has to be cleared.
        script_.ClearScript();
        for (size_t i = 0; i < c.before.size(); ++i) script_.lines[i].command = c.before[i];
        script_.TerminateScript();
        // The first "END_" counts: what follows it is cleared, a second "END_" included. Without
        // one, it is added in the first empty slot.
        EXPECT_EQ(Codes(script_), c.after);
        EXPECT_EQ(script_.endIndex, static_cast<int32_t>(c.after.size()) - 1);
        for (size_t i = c.after.size(); i < script_.lines.size(); ++i)
            ASSERT_TRUE(script_.lines[i].Empty()) << "slot " << i;
    }
}

TEST_F(ScriptTest, SaveWritesTheFileFormAndReadsBack) {
    // "表示" (its second byte is 0x5C), a half-width katakana and a space.
    const std::string sjisText = "\x95\x5c\x8e\xa6\xb1";
    // The sample text contains a 0x5C byte, so it also shows that loading and saving do not treat
    // the trail byte of a character as a backslash.
    LoadBytes("MTRN 120 4 1 16\r\nM_OF\r\nT_BP 300\r\nSTPD -1 -1 -1 -1 " + sjisText +
              "\r\nEND_\r\n");
    script_.lines[3].text = sjisText + " and more";  // as the editor may leave it
    script_.modified = 1;

    ASSERT_TRUE(script_.SaveScript("saved.mt6"));
    // A successful save marks the script as unmodified, just as a load does.
    EXPECT_EQ(script_.modified, 0);
    const std::string expected = Line("MTRN", 120, 4, 1, 16) + Line("M_OF") + Line("T_BP", 300) +
                                 Line("STPD", -1, -1, -1, -1, sjisText + " and more") + kEnd;
    EXPECT_EQ(ReadBytes(folder_ / "saved.mt6"), expected);

    // The text is read up to its first space.
    EXPECT_EQ(script_.LoadScript("saved.mt6"), 5);
    // Saving writes the text whole, but loading stops at the space, so the words after it do not
    // survive a round trip.
    EXPECT_EQ(script_.lines[3].text, sjisText);
    EXPECT_EQ(script_.lines[0].numbers, (std::array<int32_t, 4>{120, 4, 1, 16}));
    // The sum of 369 seconds is 6.15 minutes, which rounds to 6.
    EXPECT_EQ(script_.TotalMinutes(), 6);  // 34 + 305 + 30 seconds
}

TEST_F(ScriptTest, SaveReplacesTheFileOfTheSameNameInAnyCase) {
    WriteBytes(folder_ / "Step01-SMP.mt6", "old");
    ASSERT_TRUE(script_.SaveScript("step01-smp.mt6"));
    EXPECT_EQ(ReadBytes(folder_ / "Step01-SMP.mt6"), kEnd);
    // On a file system that tells letter case apart, a save under the name as given would have
    // left two files.
    EXPECT_FALSE(fs::exists(folder_ / "step01-smp.mt6"));
}

// The cut drops the unknown line and whatever follows, "END_" too. The next load reads one line
// and adds the end again.
TEST_F(ScriptTest, UnknownLineIsSavedOnlyUpToTheLineBeforeIt) {
    LoadBytes("M_ON\r\nXXXX 1 2 3 4 t\r\nM_OF\r\nEND_\r\n");
    ASSERT_TRUE(script_.SaveScript("cut.mt6"));
    EXPECT_EQ(ReadBytes(folder_ / "cut.mt6"), Line("M_ON"));
    EXPECT_EQ(script_.LoadScript("cut.mt6"), 1);
    EXPECT_EQ(Codes(script_), (std::vector<int32_t>{kCmdM_ON, kCmdEND_}));
}

TEST_F(ScriptTest, SaveFailureWarnsAndChangesNothing) {
    LoadBytes("M_ON\r\nEND_\r\n");
    // A path below a plain file cannot be created by any user, so the save fails even where file
    // permissions are not enforced.
    WriteBytes(folder_ / "blocker", "a file, not a folder");
    script_.modified = 1;
    EXPECT_FALSE(script_.SaveScript(folder_ / "blocker" / "x.mt6"));
    // ASSERT stops the test here if there is no box, since the next line indexes the first one.
    ASSERT_EQ(sim_.MessageBoxes().size(), 1u);
    const MessageBoxRecord& box = sim_.MessageBoxes()[0];
    EXPECT_EQ(box.text, "カスタムメトロノームファイルの保存に失敗しました。");
    EXPECT_EQ(box.caption, "確認");
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    // The script stays marked as modified, so the unsaved changes are still known as such.
    EXPECT_EQ(script_.modified, 1);
    EXPECT_EQ(script_.Serialise(), Line("M_ON") + kEnd);
    EXPECT_EQ(ReadBytes(folder_ / "blocker"), "a file, not a folder");
}

// The entry's extension is replaced by ".mt6" and that file is looked up. If it exists, the name
// comes back in the entry's own spelling, not the one on disk. Otherwise the name is built from
// the number, padded to two digits, and the suffix: 5 and "smp" give Step05-smp.mt6.
TEST_F(ScriptTest, EntryScriptNameTakesTheEntrysFileWhenItExists) {
    WriteBytes(folder_ / "Step02-MTA.mt6", "END_\r\n");
    WriteBytes(folder_ / "mine.mt6", "END_\r\n");
    WriteBytes(folder_ / "only.mtr", "END_\r\n");
    struct Case {
        const char* entryFile;
        const char* expected;
    } cases[] = {
        {"step02-mta.mtr", "step02-mta.mt6"},  // found in another letter case
        {"mine", "mine.mt6"},
        {"mine.mt6", "mine.mt6"},
        {"only.mtr", "Step05-smp.mt6"},  // no ".mtr" file is used
        {"missing.mt6", "Step05-smp.mt6"},
        {"", "Step05-smp.mt6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryScriptName(c.entryFile, 5, "smp"), c.expected) << c.entryFile;
    EXPECT_EQ(EntryScriptName("missing", 12, "abc"), "Step12-abc.mt6");
}

// The log's header is in local time: the zone is pinned for the test.
class MetronomeLogTest : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        // Copied into a string at once, because the pointer from getenv may not outlast the setenv
        // below. An unset TZ leaves the optional empty, so TearDown can tell unset from set to
        // nothing.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        // POSIX counts the offset westwards, so JST-9 is nine hours ahead of UTC and 07:08 UTC
        // shows as 16:08.
        setenv("TZ", "JST-9", 1);
        tzset();
        sim_.SetCalendarSeconds(1709622489);  // 2024-03-05 07:08:09 UTC
    }
    void TearDown() override {
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps its own copy of the zone, so it has to be read again after TZ
        // changes.
        tzset();
        ScriptTest::TearDown();
    }
    std::optional<std::string> savedTz_;
};

TEST_F(MetronomeLogTest, HeaderIsDateTwoSpacesTimeAndSpace) {
    EXPECT_EQ(MetronomeLog::HeaderLine(1709622489), "2024/03/05  16:08 \r\n");
    // Eight hours after 16:08 is 00:08 on the next day, so the date has to follow local time as
    // well.
    EXPECT_EQ(MetronomeLog::HeaderLine(1709622489 + 8 * 3600), "2024/03/06  00:08 \r\n");
}

TEST_F(MetronomeLogTest, WritesOneBlockPerRunAndAppends) {
    // The log does not make this folder itself; without it Open fails.
    fs::create_directory(folder_ / "Data");
    const std::string header = "2024/03/05  16:08 \r\n";
    {
        MetronomeLog log;
        ASSERT_TRUE(log.Open());
        // The first call writes both switches, later ones only what changed. For either switch 0
        // means on and 1 means off, so this gives "M_ON" and "S_OF".
        log.WriteSwitches(0, 1);
        log.WriteBlock(120, 4, 1, 12);
        log.WriteSwitches(0, 1);  // unchanged: nothing
        log.WriteSwitches(1, 1);
        log.WriteBlock(90, 1, 3, 5);
        // Closing ends the block with "END_" and a blank line, which keeps the runs apart in the
        // file.
        log.Close();
        EXPECT_FALSE(log.IsOpen());
        log.Close();  // a second close writes nothing
    }
    const std::string first = header + "M_ON\t-1\t-1\t-1\t-1\r\nS_OF\t-1\t-1\t-1\t-1\r\n" +
                              "MTRN\t120\t4\t1\t12\r\n" + "M_OF\t-1\t-1\t-1\t-1\r\n" +
                              "MTRN\t90\t1\t3\t5\r\n" + "END_\t-1\t-1\t-1\t-1\r\n\r\n";
    EXPECT_EQ(ReadBytes(folder_ / "Data" / "metro.dat"), first);

    {
        // A new run writes both switches again; the destructor ends the block.
        MetronomeLog log;
        ASSERT_TRUE(log.Open());
        log.WriteSwitches(1, 0);
    }
    // The old block must still stand in front, as opening the log appends and never truncates.
    EXPECT_EQ(ReadBytes(folder_ / "Data" / "metro.dat"),
              first + header + "M_OF\t-1\t-1\t-1\t-1\r\nS_ON\t-1\t-1\t-1\t-1\r\n" +
                  "END_\t-1\t-1\t-1\t-1\r\n\r\n");
}

TEST_F(MetronomeLogTest, LogThatCannotBeOpenedIsIgnored) {
    MetronomeLog log;  // no "Data" folder
    EXPECT_FALSE(log.Open());
    EXPECT_FALSE(log.IsOpen());
    // A log that did not open still takes these calls and drops them, so a caller need not check
    // before each write.
    log.WriteSwitches(0, 0);
    log.WriteBlock(60, 3, 0, 30);
    log.Close();
    EXPECT_FALSE(fs::exists(folder_ / "Data"));
}

}  // namespace
}  // namespace lumetra
