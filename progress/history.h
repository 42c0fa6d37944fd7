#pragma once
// The training history: one line per finished training in the learner's ".hst" file, beside the
// other per-user files (the user folder, UserFileBase + ".hst"). The described files keep their
// formats; this one is ours.
//
// Format: UTF-8 text, LF line ends, tab-separated fields, a header line first:
//   date time step position kind subkind seconds level_before level_after pace_cpm record
//   target verdict
// date "yyyy-mm-dd" and time "hh:mm:ss" (local time at the finish), position 1..12 (the menu
// position + 1), seconds the time the training ran. Levels are the speed level for the kinds with
// speed and the personal level for the level exercises; an empty field means the kind has no
// such value (pace_cpm: the real pace of a text exercise; record, target, verdict: the figures
// of the result line where the kind has one).
//
// Appending is crash-safe: each line goes to the file in one write and is flushed to the disk
// before the call returns, and a torn line left by a crash is closed off before the next line is
// added. Reading skips the header, a torn last line (no line end), lines with too few fields or
// a field that is not a number, and ignores fields beyond the known ones, so a newer file still
// reads. No toolkit; any thread, one writer at a time.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra::progress {

struct HistoryRecord {
    std::string date;  // "yyyy-mm-dd"
    std::string time;  // "hh:mm:ss"
    int32_t step = 0;
    int32_t position = 0;  // 1..12
    int32_t kind = 0;
    int32_t subkind = 0;  // eye-movement pattern, brain sub-kind, variant of the other kinds
    int32_t seconds = 0;
    std::optional<int32_t> levelBefore;
    std::optional<int32_t> levelAfter;
    std::optional<int32_t> paceCpm;
    std::optional<int32_t> record;
    std::optional<int32_t> target;
    std::optional<int32_t> verdict;  // -1 down, 0 kept, 1 up, 2 none

    bool operator==(const HistoryRecord&) const = default;
};

// The header line, without its line end.
std::string_view HistoryHeader();

// One record as its line, without the line end.
std::string FormatHistoryLine(const HistoryRecord& r);
// A line (without its line end) as a record; nothing for the header, a line with too few fields,
// a malformed date or time, or a field that is not a number.
std::optional<HistoryRecord> ParseHistoryLine(std::string_view line);

// The records of a whole file's text, in order; a last line without a line end is torn and
// skipped.
std::vector<HistoryRecord> ParseHistory(std::string_view text);

// Reads the file; a missing or unreadable file gives no records.
std::vector<HistoryRecord> ReadHistory(const std::filesystem::path& file);

// Bytes read at most from a history or reading-test log: decades of daily lines. A larger file is
// read up to there (its cut last line is skipped like a torn one).
inline constexpr size_t kProgressFileMaxBytes = 32u * 1024 * 1024;
// The first kProgressFileMaxBytes bytes of a regular file; empty when it is missing or unreadable.
std::string ReadProgressFile(const std::filesystem::path& file);

// Appends one record, writing the header first into a new or empty file. Returns false when the
// file cannot be opened or written (the caller decides what the learner sees).
bool AppendHistory(const std::filesystem::path& file, const HistoryRecord& r);

// The history file that belongs to a reading-test log: the same folder and base name, ".hst".
std::filesystem::path HistoryFileBeside(const std::filesystem::path& recordFile);

}  // namespace lumetra::progress
