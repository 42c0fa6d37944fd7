// The training history file: append and read back, torn and broken lines, the CSV export.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../platform/temp_folder.h"
#include "progress/csv_export.h"
#include "progress/history.h"

namespace lumetra::progress {
namespace {

// The optional fields record, target and verdict stay unset, so this record's line ends in three
// empty fields.
HistoryRecord Chase() {
    HistoryRecord r;
    r.date = "2026-12-01";
    r.time = "07:30:05";
    r.step = 3;
    r.position = 4;
    r.kind = 5;
    r.subkind = 1;
    r.seconds = 600;
    r.levelBefore = 3;
    r.levelAfter = 4;
    r.paceCpm = 1154;
    return r;
}

// Complements Chase(): paceCpm is unset while the fields after it are filled, which puts the gap
// in the middle of the line instead of at its end.
HistoryRecord Memory() {
    HistoryRecord r;
    r.date = "2026-12-02";
    r.time = "21:00:00";
    r.step = 4;
    r.position = 9;
    r.kind = 9;
    r.subkind = 0;
    r.seconds = 312;
    r.levelBefore = 5;
    r.levelAfter = 6;
    r.record = 81;
    r.target = 75;
    r.verdict = 1;
    return r;
}

// Reads in binary mode so that the checks for \n and \r\n see the bytes as they are stored.
std::string FileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& p, const std::string& text) {
    // The temporary stream replaces any earlier content and closes at the end of the statement, so
    // the text is written out before the caller reads the file.
    std::ofstream(p, std::ios::binary) << text;
}

TEST(History, AppendedRecordsReadBackWithOneHeader) {
    testing::TempFolder dir;
    const auto file = dir / "TAV2010.hst";
    ASSERT_TRUE(AppendHistory(file, Chase()));
    ASSERT_TRUE(AppendHistory(file, Memory()));

    EXPECT_EQ(ReadHistory(file), (std::vector<HistoryRecord>{Chase(), Memory()}));
    const std::string text = FileText(file);
    // rfind limited to position 0 is a "starts with" test: the result is 0 only if the file begins
    // with the header line.
    EXPECT_EQ(text.rfind(std::string(HistoryHeader()) + "\n", 0), 0u);
    // Searching from offset 1 passes over the header at the start, so a match could only come from
    // a second one.
    EXPECT_EQ(text.find("date\t", 1), std::string::npos) << "one header only";
    // Fields a kind does not have stay empty, not zero.
    EXPECT_NE(text.find("\t4\t1154\t\t\t\n"), std::string::npos) << text;
}

TEST(History, TornLastLineIsSkippedAndClosedOffBeforeTheNextLine) {
    testing::TempFolder dir;
    const auto file = dir / "TAV2010.hst";
    const std::string good = FormatHistoryLine(Chase());
    // A crash in the middle of the second line's write.
    WriteText(file, std::string(HistoryHeader()) + "\n" + good + "\n" + good.substr(0, 20));
    // The 20 characters left of the second line cover the date, the time and the tabs after them,
    // with no line end. That is too few fields for a record, so only the first line is read.
    EXPECT_EQ(ReadHistory(file), std::vector<HistoryRecord>{Chase()});

    // If the new record were written straight after the fragment, the two would form one broken
    // line and the record would be lost. Reading both records back shows that the append ended the
    // torn line first.
    ASSERT_TRUE(AppendHistory(file, Memory()));
    EXPECT_EQ(ReadHistory(file), (std::vector<HistoryRecord>{Chase(), Memory()}));
}

TEST(History, MissingFileOrFolderGivesNothingAndRefusesToAppend) {
    testing::TempFolder dir;
    EXPECT_TRUE(ReadHistory(dir / "none.hst").empty());
    EXPECT_TRUE(ReadHistory(dir.path()).empty()) << "a folder is not a history";
    // Appending creates a missing file, as the first test relies on, but not a missing folder.
    EXPECT_FALSE(AppendHistory(dir / "no-such-folder" / "TAV2010.hst", Chase()));
}

struct LineCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // characters that gtest accepts there.
    const char* name;
    std::string line;
    bool reads;
};

class HistoryLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(HistoryLine, ReadsOnlyWholeWellFormedLines) {
    EXPECT_EQ(ParseHistoryLine(GetParam().line).has_value(), GetParam().reads);
}

// A whole line has thirteen fields; the cases below add to this one or spell out a damaged
// variant.
const std::string kGood = FormatHistoryLine(Chase());

// NotANumber, BadOptional and BadDate keep all thirteen fields, so each is refused for its one bad
// value and not for its length. An optional field may be empty, but "2x" must not be read as 2.
// Extra fields at the end are ignored, which keeps files with more columns readable.
INSTANTIATE_TEST_SUITE_P(
    Lines, HistoryLine,
    ::testing::Values(
        LineCase{"Good", kGood, true}, LineCase{"WithCarriageReturn", kGood + "\r", true},
        LineCase{"NewerFileWithMoreFields", kGood + "\t77\tx", true},
        LineCase{"Header", std::string(HistoryHeader()), false},
        LineCase{"TooFewFields", "2026-12-01\t07:30:05\t3\t4\t5\t1\t600", false},
        LineCase{"NotANumber", "2026-12-01\t07:30:05\tthree\t4\t5\t1\t600\t\t\t\t\t\t", false},
        LineCase{"BadOptional", "2026-12-01\t07:30:05\t3\t4\t5\t1\t600\t2x\t\t\t\t\t", false},
        LineCase{"BadDate", "2026/12/01\t07:30:05\t3\t4\t5\t1\t600\t\t\t\t\t\t", false},
        LineCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HistoryCsv, RoundTripKeepsEveryRecord) {
    // Combines an unset record beside a filled target with a negative verdict, so both an inner
    // gap and a minus sign have to survive the round trip.
    HistoryRecord odd = Memory();
    odd.time = "12:00:00";
    odd.record.reset();
    odd.verdict = -1;
    const std::vector<HistoryRecord> records{Chase(), Memory(), odd};
    const std::string csv = HistoryCsv(records);
    EXPECT_EQ(csv.rfind("date,time,step,position,kind,subkind,seconds,", 0), 0u);
    EXPECT_NE(csv.find(",verdict,exercise\r\n"), std::string::npos) << csv;
    // Each row ends with the exercise's name as the trainer shows it.
    EXPECT_NE(csv.find("\r\n2026-12-01,07:30:05,3,4,5,1,600,3,4,1154,,,,チェイス読み\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find(",記憶とイラスト\r\n"), std::string::npos) << csv;
    // The exercise name is an extra column for the reader of the table; parsing has to pass over
    // it to give equal records.
    EXPECT_EQ(ParseHistoryCsv(csv), records);

    testing::TempFolder dir;
    ASSERT_TRUE(WriteHistoryCsv(dir / "out.csv", records));
    EXPECT_EQ(ParseHistoryCsv(FileText(dir / "out.csv")), records);
    // No partial file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.csv.part"));
    EXPECT_FALSE(WriteHistoryCsv(dir / "missing" / "out.csv", records));
}

TEST(HistoryCsv, QuotedFieldsAndForeignFiles) {
    // A spreadsheet may quote every field on saving.
    const std::string quoted =
        "\"date\",\"time\",\"step\",\"position\",\"kind\",\"subkind\",\"seconds\","
        "\"level_before\",\"level_after\",\"pace_cpm\",\"record\",\"target\",\"verdict\"\n"
        "\"2026-12-01\",\"07:30:05\",\"3\",\"4\",\"5\",\"1\",\"600\",\"3\",\"4\",\"1154\",,,\n";
    // This text also ends its lines with a bare \n and has no exercise column, and both are
    // accepted. The three empty fields at the end come back unset, as in Chase().
    EXPECT_EQ(ParseHistoryCsv(quoted), std::vector<HistoryRecord>{Chase()});
    // A foreign header or an empty text gives no value at all, which callers can tell apart from a
    // history without records.
    EXPECT_FALSE(ParseHistoryCsv("name,value\r\na,1\r\n").has_value());
    EXPECT_FALSE(ParseHistoryCsv("").has_value());
}

}  // namespace
}  // namespace lumetra::progress
