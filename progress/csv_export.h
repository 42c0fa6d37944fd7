#pragma once
// The history as CSV for a spreadsheet: UTF-8, a header row with the history's field names and
// a last column "exercise" with the exercise's name as the trainer shows it (眼筋トレーニング
// パターン1, チェイス読み, …), comma-separated, CRLF between rows, fields quoted when they hold a
// comma, a quote or a line end. Reading it back gives the same records (the name is not read; a
// file without the name column reads as well). No toolkit.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progress/history.h"

namespace lumetra::progress {

std::string HistoryCsv(const std::vector<HistoryRecord>& records);
// The records of a CSV text written by HistoryCsv; nothing when the header is not the history's.
// Rows that do not read as records are skipped.
std::optional<std::vector<HistoryRecord>> ParseHistoryCsv(std::string_view csv);

// Writes the CSV to a file through a temporary beside it, so a failed export never leaves half
// a file in place of an older one. Returns false when it could not be written.
bool WriteHistoryCsv(const std::filesystem::path& file, const std::vector<HistoryRecord>& records);

}  // namespace lumetra::progress
