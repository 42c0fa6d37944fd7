#pragma once
// The training report: a few lines of plain text the learner pastes into any editor, built from
// the current step, the report counter and the reading-test log (UserRecordFile), and put on the
// clipboard. Nothing is written to disk; the text is rebuilt from scratch on every press.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra {

// Shown in the first report line; set to 0 by every user reload.
extern int32_t ReportCounter;

// Fills the ResetReportCounter slot of CurriculumSlots. Called once by the launcher before its
// first user reload.
void InstallReportSlots();

// The longest piece of a record line that becomes one report line, in bytes.
inline constexpr size_t kReportPieceBytes = 99;

// Bytes of the log read at most: years of daily records. A larger log is reported up to there.
inline constexpr size_t kReportLogMaxBytes = 4 * 1024 * 1024;

// The report's lines in Shift-JIS, without line ends. The log is copied line by line; a line
// longer than kReportPieceBytes is cut into several report lines, never inside a double-byte
// character. Without a readable log (missing, a directory, a dangling link, unreadable) the report
// ends with its empty fourth line.
std::vector<std::string> BuildReport();
// Appends the record lines of a log's bytes (lines ended by LF or CR LF) to lines, cut as above.
void AddRecordLines(std::string_view logBytes, std::vector<std::string>& lines);

// What the report adds after those lines (Shift-JIS): an empty line and a short summary from
// the reading-test log and the training history (".hst"): best and latest reading speed and the
// days trained. No lines while both are empty.
std::vector<std::string> ReportSummaryLines();

// The lines as one text separated by CR LF, converted to UTF-8 for the clipboard.
std::string ReportClipboardText(const std::vector<std::string>& lines);

// Button 2 of the launcher: builds the report and its summary, replaces the clipboard's text
// with them and tells the learner to paste it.
void MakeReport();

}  // namespace lumetra
