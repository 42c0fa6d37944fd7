#pragma once
// What the progress window draws, worked out from the two records of the learner: the
// reading-test log (".lcs", Shift-JIS lines written by the book check) and the training history
// (".hst", progress/history.h). No toolkit: the window only turns these values into charts.
//
// Dates are "yyyy-mm-dd" throughout; the log's "yyyy/mm/dd" is read as the same day. Texts are
// UTF-8.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/history.h"

namespace lumetra::progress {

// One book measurement of the log: "読書［測定：%03d s］ >> %d 文字/分［%d％］".
struct ReadingMeasurement {
    std::string date;
    int32_t step = 0;
    int32_t seconds = 0;
    int32_t charsPerMinute = 0;
    int32_t comprehension = 0;  // per cent
    bool operator==(const ReadingMeasurement&) const = default;
};

// One chase value of a log line "追跡 >> a b c d e" (each value one measurement; zeros, the
// measurements not taken, are left out).
struct ChaseMeasurement {
    std::string date;
    int32_t step = 0;
    int32_t charsPerMinute = 0;
    bool operator==(const ChaseMeasurement&) const = default;
};

struct ReadingLog {
    std::vector<ReadingMeasurement> reading;
    std::vector<ChaseMeasurement> chase;
    std::vector<std::string> ratingDates;  // days with a self-rating line
};

// The log's text as the book check writes it (Shift-JIS, CRLF or LF). Lines it does not know
// (another mode, a hand-edited line) are skipped.
ReadingLog ParseReadingLog(std::string_view sjisText);
// Reads the log file; a missing file gives an empty log.
ReadingLog ReadReadingLog(const std::filesystem::path& file);

// A levelled exercise, as its series is named.
struct LevelSeriesKey {
    int32_t kind = 0;
    int32_t subkind = 0;  // eye-movement pattern, brain sub-kind; 0 for the others
    auto operator<=>(const LevelSeriesKey&) const = default;
};

struct LevelPoint {
    std::string date;
    int32_t level = 0;  // the level at the end of the day's last run
    bool operator==(const LevelPoint&) const = default;
};

struct LevelSeries {
    LevelSeriesKey key;
    std::string name;  // e.g. "眼筋トレーニング パターン1", "記憶とイラスト"
    bool speedLevel = false;         // a speed level (1..10) rather than a personal level
    std::vector<LevelPoint> points;  // by date
};

struct DayMinutes {
    std::string date;
    double trained = 0;  // minutes the day's trainings ran
    double planned = 0;  // minutes the menus of the day's steps plan
    bool operator==(const DayMinutes&) const = default;
};

struct ChartData {
    std::vector<ReadingMeasurement> reading;  // in log order
    std::vector<ChaseMeasurement> chase;
    std::vector<LevelSeries> levels;  // one per levelled exercise trained, in key order
    std::vector<DayMinutes> minutes;  // one per day trained, by date
};

// The levelled exercises of the history: eye movement (kind 2) by pattern, the text exercises
// (kinds 5, 6, 7) by their speed level, the number grid (kind 8) and the brain exercises
// (kind 9, sub-kinds 0 memory, 1 kimorimi, 2 flash recall) by the personal level.
std::optional<LevelSeriesKey> LevelSeriesOf(const HistoryRecord& r);
std::string LevelSeriesName(const LevelSeriesKey& key);

// Planned minutes of a step's menu (0 when the step is unknown); given by the caller, who can
// read the step files.
using PlannedMinutes = std::function<double(int32_t step)>;

ChartData BuildChartData(const ReadingLog& log, const std::vector<HistoryRecord>& history,
                         const PlannedMinutes& planned);

// Planned minutes of one menu entry: its training time (param8), 0 meaning 30 seconds and -1
// untimed (nothing planned).
double EntryPlannedMinutes(int32_t param8);

// The short summary the report adds after its lines.
struct ProgressSummary {
    std::optional<int32_t> bestCharsPerMinute;
    std::optional<std::string> bestDate;
    std::optional<int32_t> latestCharsPerMinute;
    std::optional<std::string> latestDate;
    std::optional<int32_t> firstCharsPerMinute;
    int32_t daysTrained = 0;  // distinct days in the history and the log
    double minutesTrained = 0;
};
ProgressSummary Summarise(const ReadingLog& log, const std::vector<HistoryRecord>& history);
// The summary as report lines (UTF-8), a heading first; no lines when there is nothing to tell.
std::vector<std::string> SummaryLines(const ProgressSummary& s);

}  // namespace lumetra::progress
