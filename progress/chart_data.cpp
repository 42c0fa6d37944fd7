/*
 * Parses the reading log into measurements and combines them with the training history into chart
 * series, daily minutes and a short report. The log is converted to UTF-8 once, cut into lines and
 * tab fields, and sorted by how the third field begins. BuildChartData and Summarise then work
 * separately on the same log and records, and SummaryLines words what Summarise found. Both take
 * entries in the order given, so log and history must run from oldest to newest for the latest
 * level and speed to be right.
 */
#include "progress/chart_data.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>

#include "curriculum/kind_names.h"
#include "curriculum/training_entry.h"
#include "platform/sjis.h"

namespace lumetra::progress {

namespace {

// The fields are views into line and last only as long as its text. An empty line gives one empty
// field.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> f;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        f.push_back(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
        if (tab == std::string_view::npos) return f;
        start = tab + 1;
    }
}

// The number at the start of s after blanks; s moves past it.
std::optional<int32_t> TakeNumber(std::string_view& s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    int32_t v = 0;
    // Stops at the first character that is no digit, so "900 文字/分" gives 900 and leaves " 文字/分" in
    // s. A value beyond 32 bits fails like a missing number.
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc()) return std::nullopt;
    s.remove_prefix(static_cast<size_t>(p - s.data()));
    return v;
}

// "yyyy/mm/dd" (or already "yyyy-mm-dd") as "yyyy-mm-dd".
std::optional<std::string> LogDate(std::string_view s) {
    if (s.size() != 10 || (s[4] != '/' && s[4] != '-') || s[7] != s[4]) return std::nullopt;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
    std::string d(s);
    d[4] = d[7] = '-';
    return d;
}

// "Step03-05": the step.
std::optional<int32_t> LogStep(std::string_view s) {
    if (!s.starts_with("Step")) return std::nullopt;
    s.remove_prefix(4);
    return TakeNumber(s);
}

// After marker in s, the number that follows.
std::optional<int32_t> NumberAfter(std::string_view& s, std::string_view marker) {
    // Without the marker s stays untouched; with it, s moves past the marker even when no number
    // follows. Successive calls on one view therefore read a line from left to right.
    const size_t at = s.find(marker);
    if (at == std::string_view::npos) return std::nullopt;
    s.remove_prefix(at + marker.size());
    return TakeNumber(s);
}

// pattern must hold exactly one %d. Text beyond 159 bytes is cut, and a Japanese character here
// takes three bytes in UTF-8.
std::string Format(const char* pattern, int32_t v) {
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern, v);
    return buf;
}

}  // namespace

ReadingLog ParseReadingLog(std::string_view sjisText) {
    ReadingLog log;
    const std::string text = sjis::ToUtf8(sjisText);
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const auto f = SplitTabs(line);
        if (f.size() < 3) continue;
        const auto date = LogDate(f[0]);
        const auto step = LogStep(f[1]);
        if (!date || !step) continue;
        std::string_view body = f[2];
        if (body.starts_with("読書")) {
            ReadingMeasurement m{*date, *step};
            // Each call eats its part of body, so the order matters: "読書［測定：062 s］ >> 900
            // 文字/分［80％］" gives 62, 900 and then 80. The first ［ is already behind when the
            // percentage is sought.
            const auto seconds = NumberAfter(body, "測定：");
            const auto cpm = NumberAfter(body, ">>");
            // The number stands whole before its unit (a hand-written "1,000" is not 1).
            if (!body.starts_with(" 文字/分")) continue;
            const auto comprehension = NumberAfter(body, "［");
            if (!seconds || !cpm || !comprehension) continue;
            m.seconds = *seconds;
            m.charsPerMinute = *cpm;
            m.comprehension = *comprehension;
            log.reading.push_back(std::move(m));
        } else if (body.starts_with("追跡")) {
            std::vector<int32_t> values;
            // The first value shares the third field with the marker; the others have a tab field
            // each. A field without a number is passed over.
            if (auto first = NumberAfter(body, ">>")) values.push_back(*first);
            for (size_t i = 3; i < f.size(); ++i) {
                std::string_view v = f[i];
                if (auto n = TakeNumber(v)) values.push_back(*n);
            }
            for (int32_t v : values)
                if (v > 0) log.chase.push_back({*date, *step, v});
        } else if (body.starts_with("入力レベル")) {
            log.ratingDates.push_back(*date);
        }
    }
    return log;
}

ReadingLog ReadReadingLog(const std::filesystem::path& file) {
    return ParseReadingLog(ReadProgressFile(file));
}

std::optional<LevelSeriesKey> LevelSeriesOf(const HistoryRecord& r) {
    switch (r.kind) {
        case kKindEyeBalls:
            if (r.subkind < 0 || r.subkind > 2) return std::nullopt;
            return LevelSeriesKey{r.kind, r.subkind};
        case kKindChase:
        case kKindLineCatch:
        case kKindBlock:
        case kKindNumber:
            // The sub-kind is dropped, so records that differ only there fall into one series.
            return LevelSeriesKey{r.kind, 0};
        case kKindBrain:
            if (r.subkind < 0 || r.subkind > 2) return std::nullopt;
            return LevelSeriesKey{r.kind, r.subkind};
        default:
            return std::nullopt;
    }
}

std::string LevelSeriesName(const LevelSeriesKey& key) {
    switch (key.kind) {
        case kKindEyeBalls:
            return std::string(KindName(key.kind)) + Format(" パターン%d", key.subkind + 1);
        case kKindChase:
        case kKindLineCatch:
        case kKindBlock:
        case kKindNumber:
            return std::string(KindName(key.kind));
        case kKindBrain:
            return key.subkind == 0   ? "記憶とイラスト"
                   : key.subkind == 1 ? "キモリミ"
                                      : "フラッシュ記憶";
        default:
            return {};
    }
}

double EntryPlannedMinutes(int32_t param8) {
    if (param8 < 0) return 0;
    return param8 == 0 ? 0.5 : param8;
}

ChartData BuildChartData(const ReadingLog& log, const std::vector<HistoryRecord>& history,
                         const PlannedMinutes& planned) {
    ChartData d;
    d.reading = log.reading;
    d.chase = log.chase;

    // Dates as "yyyy-mm-dd" sort as text in calendar order, so walking these maps gives points and
    // days by date.
    std::map<LevelSeriesKey, std::map<std::string, int32_t>> levels;
    std::map<std::string, double> trained;
    std::map<std::string, std::set<int32_t>> steps;
    for (const HistoryRecord& r : history) {
        trained[r.date] += std::max(0, r.seconds) / 60.0;
        // A set, so a step trained several times in a day has its menu planned once: steps 3, 3
        // and 4 add planned(3) + planned(4).
        steps[r.date].insert(r.step);
        if (const auto key = LevelSeriesOf(r); key && r.levelAfter)
            levels[*key][r.date] = *r.levelAfter;  // later runs of the day replace earlier ones
    }
    for (const auto& [key, byDate] : levels) {
        LevelSeries s{
            key, LevelSeriesName(key), key.kind != kKindNumber && key.kind != kKindBrain, {}};
        for (const auto& [date, level] : byDate) s.points.push_back({date, level});
        d.levels.push_back(std::move(s));
    }
    for (const auto& [date, minutes] : trained) {
        double plan = 0;
        // planned may be an empty function, which would throw if called; the plan then stays 0.
        if (planned)
            for (int32_t step : steps[date]) plan += planned(step);
        d.minutes.push_back({date, minutes, plan});
    }
    return d;
}

ProgressSummary Summarise(const ReadingLog& log, const std::vector<HistoryRecord>& history) {
    ProgressSummary s;
    std::set<std::string> days;
    for (const HistoryRecord& r : history) {
        days.insert(r.date);
        s.minutesTrained += std::max(0, r.seconds) / 60.0;
    }
    for (const ReadingMeasurement& m : log.reading) {
        days.insert(m.date);
        // The day is already counted above, but a speed of 0 or less touches none of the speed
        // figures.
        if (m.charsPerMinute <= 0) continue;  // a measurement without a result
        if (!s.firstCharsPerMinute) s.firstCharsPerMinute = m.charsPerMinute;
        // Strictly greater, so the first day to reach the best keeps it: 800, 900, 900 gives the
        // date of the first 900.
        if (!s.bestCharsPerMinute || m.charsPerMinute > *s.bestCharsPerMinute) {
            s.bestCharsPerMinute = m.charsPerMinute;
            s.bestDate = m.date;
        }
        s.latestCharsPerMinute = m.charsPerMinute;
        s.latestDate = m.date;
    }
    for (const ChaseMeasurement& m : log.chase) days.insert(m.date);
    for (const std::string& d : log.ratingDates) days.insert(d);
    s.daysTrained = static_cast<int32_t>(days.size());
    return s;
}

std::vector<std::string> SummaryLines(const ProgressSummary& s) {
    if (s.daysTrained == 0) return {};
    std::vector<std::string> lines;
    lines.push_back("【これまでの成果】");
    if (s.bestCharsPerMinute) {
        // Summarise sets best, latest and their dates together, so the one test covers all four; a
        // summary filled elsewhere must keep to that.
        lines.push_back(Format("最高の読書速度：%d 文字/分", *s.bestCharsPerMinute) + "（" +
                        *s.bestDate + "）");
        lines.push_back(Format("最新の読書速度：%d 文字/分", *s.latestCharsPerMinute) + "（" +
                        *s.latestDate + "）");
    } else {
        lines.push_back("読書速度：まだ測定がありません");
    }
    std::string days = Format("トレーニングした日数：%d 日", s.daysTrained);
    // Adding 0.5 before the cast rounds to the nearest minute: 12.5 becomes 13, 12.4 becomes 12.
    if (s.minutesTrained > 0)
        days += Format("（合計 %d 分）", static_cast<int32_t>(s.minutesTrained + 0.5));
    lines.push_back(days);
    return lines;
}

}  // namespace lumetra::progress
