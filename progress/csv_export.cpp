/*
 * Converts records to CSV and back by way of the history's own tab-separated line, so the order
 * and spelling of the fields are settled in one place, progress/history. Writing splits each
 * formatted line at its tabs, adds the name and joins the fields with commas; reading undoes this
 * and leaves the checking of each row to ParseHistoryLine. WriteHistoryCsv builds the whole text
 * in memory before it touches the disk.
 */
#include "progress/csv_export.h"

#include <fstream>
#include <system_error>

#include "curriculum/kind_names.h"
#include "curriculum/training_entry.h"
#include "progress/chart_data.h"

namespace lumetra::progress {

namespace {

std::string Quote(std::string_view f) {
    if (f.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(f);
    std::string q = "\"";
    for (char c : f) {
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    return q;
}

// Splits CSV text into rows of fields (quoted fields may hold commas, quotes and line ends).
std::vector<std::vector<std::string>> Rows(std::string_view csv) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    // any marks a row that holds something even while field is empty, such as one of only "" or a
    // comma. Blank lines leave it false and give no row.
    bool quoted = false, any = false;
    for (size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            // Must be tested before the closing quote: inside quotes "" stands for one quote
            // character, so "a""b" reads as a"b.
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') ++i;
            if (any || !field.empty()) {
                row.push_back(std::move(field));
                rows.push_back(std::move(row));
            }
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // The last row may lack a line end.
    if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string Join(const std::vector<std::string>& fields, char sep, bool quote) {
    std::string s;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) s += sep;
        s += quote ? Quote(fields[i]) : fields[i];
    }
    return s;
}

// The fields are copies because HistoryCsv passes in the temporary from FormatHistoryLine, which
// is gone before they are used.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        f.emplace_back(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
        if (tab == std::string_view::npos) return f;
        start = tab + 1;
    }
}

constexpr std::string_view kNameColumn = "exercise";

// The pattern or sub-kind where the levels are kept apart, else the kind.
std::string ExerciseName(const HistoryRecord& r) {
    const auto key = LevelSeriesOf(r);
    if (key && (key->kind == kKindEyeBalls || key->kind == kKindBrain))
        return LevelSeriesName(*key);
    return std::string(KindName(r.kind));
}

}  // namespace

std::string HistoryCsv(const std::vector<HistoryRecord>& records) {
    std::vector<std::string> header = SplitTabs(HistoryHeader());
    header.emplace_back(kNameColumn);
    std::string csv = Join(header, ',', true) + "\r\n";
    for (const HistoryRecord& r : records) {
        // FormatHistoryLine turns tabs inside date and time into blanks, so the split gives 13
        // fields and the name lands under its own column.
        std::vector<std::string> fields = SplitTabs(FormatHistoryLine(r));
        fields.push_back(ExerciseName(r));
        csv += Join(fields, ',', true) + "\r\n";
    }
    return csv;
}

std::optional<std::vector<HistoryRecord>> ParseHistoryCsv(std::string_view csv) {
    auto rows = Rows(csv);
    if (rows.empty()) return std::nullopt;
    const bool named = !rows.front().empty() && rows.front().back() == kNameColumn;
    if (named) rows.front().pop_back();
    // The header must match field for field, as ParseHistoryLine reads by position; a file with
    // its columns moved is refused whole.
    if (Join(rows.front(), '\t', false) != HistoryHeader()) return std::nullopt;
    std::vector<HistoryRecord> out;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (named && !rows[i].empty()) rows[i].pop_back();
        if (auto r = ParseHistoryLine(Join(rows[i], '\t', false))) out.push_back(std::move(*r));
    }
    return out;
}

bool WriteHistoryCsv(const std::filesystem::path& file, const std::vector<HistoryRecord>& records) {
    const std::string csv = HistoryCsv(records);
    std::filesystem::path temp = file;
    // The name keeps the temporary in the same directory, so the rename below stays within one
    // file system and replaces the old file in one step.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(csv.data(), static_cast<std::streamsize>(csv.size()));
        // Pushes buffered bytes out now, so that a full disk shows in the test below and not only
        // when the stream closes.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}

}  // namespace lumetra::progress
