// What the progress window draws, from a small reading-test log and history: values and dates.
#include <gtest/gtest.h>

#include "platform/sjis.h"
#include "progress/chart_data.h"

namespace lumetra::progress {
namespace {

// The log as the book check writes it: Shift-JIS, CRLF.
std::string Log() {
    const char* utf8 =
        "2026/12/01\tStep01-03\t読書［測定：060 s］ >> 650 文字/分［70％］\r\n"
        "2026/12/01\tStep01-05\t追跡 >> 720\t0\t810\t0\t0\r\n"
        "2026/12/02\tStep02-04\t入力レベル >> 読む：○　分かる：◎　感じる：×\r\n"
        "a line someone typed\r\n"
        "2026/12/08\tStep08-03\t読書［測定：060 s］ >> 1,000 文字/分［80％］\r\n"
        "2026/12/15\tStep15-03\t読書［測定：030 s］ >> 1200 文字/分［90％］\r\n"
        "2026/12/22\tStep22-03\t読書［測定：060 s］ >> 1100 文字/分［85％］\n";
    return sjis::FromUtf8(utf8);
}

HistoryRecord Run(const char* date, int32_t step, int32_t kind, int32_t subkind, int32_t seconds,
                  std::optional<int32_t> after) {
    HistoryRecord r;
    r.date = date;
    r.time = "08:00:00";
    r.step = step;
    r.position = 1;
    r.kind = kind;
    r.subkind = subkind;
    r.seconds = seconds;
    r.levelAfter = after;
    return r;
}

const std::vector<HistoryRecord> kHistory{
    Run("2026-12-01", 1, 2, 0, 120, 2),    // eye movement, pattern 1
    Run("2026-12-01", 1, 5, 0, 600, 3),    // chase
    Run("2026-12-01", 1, 9, 0, 300, 1),    // memory
    Run("2026-12-02", 2, 2, 1, 120, 3),    // eye movement, pattern 2
    Run("2026-12-02", 2, 9, 0, 300, 2),    // memory, first run of the day
    Run("2026-12-02", 2, 9, 0, 300, 3),    // memory, the day's last run counts
    Run("2026-12-02", 2, 14, 0, 900, {}),  // a metronome drill: minutes, no level
};

TEST(ReadingLog, BookAndChaseLinesWithTheirDatesOtherLinesSkipped) {
    const ReadingLog log = ParseReadingLog(Log());
    // "1,000" is not the book check's number: the line is left out rather than read as 1.
    EXPECT_EQ(log.reading, (std::vector<ReadingMeasurement>{{"2026-12-01", 1, 60, 650, 70},
                                                            {"2026-12-15", 15, 30, 1200, 90},
                                                            {"2026-12-22", 22, 60, 1100, 85}}));
    EXPECT_EQ(log.chase,
              (std::vector<ChaseMeasurement>{{"2026-12-01", 1, 720}, {"2026-12-01", 1, 810}}));
    EXPECT_EQ(log.ratingDates, std::vector<std::string>{"2026-12-02"});
}

TEST(ChartData, LevelsPerDayAndMinutesAgainstThePlan) {
    const ChartData d =
        BuildChartData(ParseReadingLog(Log()), kHistory, [](int32_t step) { return step * 10.0; });
    ASSERT_EQ(d.levels.size(), 4u);
    EXPECT_EQ(d.levels[0].name, "眼筋トレーニング パターン1");
    EXPECT_EQ(d.levels[0].points, (std::vector<LevelPoint>{{"2026-12-01", 2}}));
    EXPECT_EQ(d.levels[1].name, "眼筋トレーニング パターン2");
    EXPECT_EQ(d.levels[2].name, "チェイス読み");
    EXPECT_TRUE(d.levels[2].speedLevel);
    EXPECT_EQ(d.levels[3].name, "記憶とイラスト");
    EXPECT_FALSE(d.levels[3].speedLevel);
    EXPECT_EQ(d.levels[3].points, (std::vector<LevelPoint>{{"2026-12-01", 1}, {"2026-12-02", 3}}));

    EXPECT_EQ(d.minutes,
              (std::vector<DayMinutes>{{"2026-12-01", 17.0, 10.0}, {"2026-12-02", 27.0, 20.0}}));
    EXPECT_EQ(d.reading.size(), 3u);
    EXPECT_EQ(d.chase.size(), 2u);
}

TEST(ChartData, NothingRecordedGivesEmptyCharts) {
    const ChartData d = BuildChartData({}, {}, nullptr);
    EXPECT_TRUE(d.reading.empty() && d.chase.empty() && d.levels.empty() && d.minutes.empty());
    EXPECT_TRUE(SummaryLines(Summarise({}, {})).empty());
}

TEST(ProgressSummary, BestLatestAndDaysTrained) {
    const ProgressSummary s = Summarise(ParseReadingLog(Log()), kHistory);
    EXPECT_EQ(s.firstCharsPerMinute, 650);
    EXPECT_EQ(s.bestCharsPerMinute, 1200);
    EXPECT_EQ(s.bestDate, "2026-12-15");
    EXPECT_EQ(s.latestCharsPerMinute, 1100);
    EXPECT_EQ(s.latestDate, "2026-12-22");
    // 12/01 and 12/02 from both records, 12/15 and 12/22 from the log (12/08's line is broken).
    EXPECT_EQ(s.daysTrained, 4);
    EXPECT_EQ(SummaryLines(s),
              (std::vector<std::string>{"【これまでの成果】",
                                        "最高の読書速度：1200 文字/分（2026-12-15）",
                                        "最新の読書速度：1100 文字/分（2026-12-22）",
                                        "トレーニングした日数：4 日（合計 44 分）"}));
}

TEST(PlannedMinutes, TrainingTimeOfAnEntry) {
    EXPECT_EQ(EntryPlannedMinutes(10), 10.0);
    EXPECT_EQ(EntryPlannedMinutes(0), 0.5);   // 30 seconds
    EXPECT_EQ(EntryPlannedMinutes(-1), 0.0);  // untimed
}

}  // namespace
}  // namespace lumetra::progress
