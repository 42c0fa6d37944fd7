#pragma once
// The training report: a few lines of plain text the learner pastes into any editor, built from
// the current step, the report counter and the reading-test log (UserRecordFile), and put on the
// clipboard. Nothing is written to disk; the text is rebuilt from scratch on every press.

#include <cstdint>
#include <string>
#include <vector>

namespace lumetra {

// Shown in the first report line; set to 0 by every user reload.
extern int32_t ReportCounter;

// Fills the ResetReportCounter slot of CurriculumSlots. Called once by the launcher before its
// first user reload.
void InstallReportSlots();

// The longest piece of a record line that becomes one report line, in bytes.
inline constexpr size_t kReportPieceBytes = 99;

// The report's lines in Shift-JIS, without line ends. The log is copied line by line; a line
// longer than kReportPieceBytes is cut into several report lines, never inside a double-byte
// character. Without a readable log the report ends with its empty fourth line.
std::vector<std::string> BuildReport();

// The lines as one text separated by CR LF, converted to UTF-8 for the clipboard.
std::string ReportClipboardText(const std::vector<std::string>& lines);

// Button 2 of the launcher: builds the report, replaces the clipboard's text with it and tells
// the learner to paste it.
void MakeReport();

}  // namespace lumetra
