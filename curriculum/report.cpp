/*
 * Gathers the training report as a list of Shift-JIS lines and puts it on the clipboard.
 * MakeReport takes the heading and log lines from BuildReport, adds those of ReportSummaryLines,
 * and has ReportClipboardText join them and convert the whole to UTF-8. Lines stay in Shift-JIS
 * until that last step because the length limit on log lines counts bytes of that encoding.
 */
#include "curriculum/report.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <string_view>

#include "curriculum/curriculum_hooks.h"
#include "curriculum/user_data.h"
#include "platform/file_read.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/sjis.h"
#include "progress/chart_data.h"
#include "progress/history.h"

namespace lumetra {

int32_t ReportCounter = 0;

namespace {

std::string Sjis(const char* utf8) {
    return sjis::FromUtf8(utf8);
}

// Replaces the first "%d" only and reads no other format codes, so text with two numbers needs two
// calls.
std::string Printf(const char* utf8Pattern, int32_t a) {
    std::string s = utf8Pattern;
    const auto at = s.find("%d");
    if (at != std::string::npos) s.replace(at, 2, std::to_string(a));
    return Sjis(s.c_str());
}

// Appends one log line to the report, cut into pieces of at most kReportPieceBytes bytes.
void AddRecordLine(std::string_view line, std::vector<std::string>& lines) {
    if (line.empty()) {
        lines.emplace_back();
        return;
    }
    while (!line.empty()) {
        // A line of 250 ASCII bytes gives pieces of 99, 99 and 52; a double-byte character that
        // would straddle the limit moves whole to the next piece.
        std::string_view piece = sjis::CutToBytes(line, kReportPieceBytes);
        // Taking one byte guarantees progress: with an empty piece nothing would be removed and
        // the loop would never end.
        if (piece.empty()) piece = line.substr(0, 1);  // a stray lead byte at the end
        lines.emplace_back(piece);
        line.remove_prefix(piece.size());
    }
}

}  // namespace

void InstallReportSlots() {
    CurriculumSlots.ResetReportCounter = [] { ReportCounter = 0; };
}

std::vector<std::string> BuildReport() {
    std::vector<std::string> lines;
    lines.push_back(Printf("【レ ポ ート】第 × 回目（訓練回数：%d 回目）", ReportCounter));
    std::string step = Printf("【TAVのStep】　ステップ　%d", CurrentStep);
    step += Printf("（%d 回目）", UserData.UD_TIMS);
    lines.push_back(step);
    lines.push_back(Sjis("【状況】‥トレーニングの感想・気をつけた点・感じたこと・疑問など"));
    lines.emplace_back();

    if (UserRecordFile.empty()) return lines;
    // The size cap can end the text inside a line or between the two bytes of a character;
    // AddRecordLine copes with both.
    const FileRead log = ReadFileCapped(paths::Resolve(UserRecordFile), kReportLogMaxBytes);
    if (!log.HasBytes()) return lines;
    lines.emplace_back();
    lines.push_back(Sjis("【これまでのトレーニング記録】"));
    AddRecordLines(log.bytes, lines);
    return lines;
}

void AddRecordLines(std::string_view logBytes, std::vector<std::string>& lines) {
    size_t at = 0;
    while (at < logBytes.size()) {
        // Searching for the bare byte works in Shift-JIS, as the second byte of a character is
        // never as low as LF or CR. A final line end adds no empty line, but blank lines in
        // between are kept.
        const size_t end = logBytes.find('\n', at);
        std::string_view line = logBytes.substr(at, end == std::string_view::npos ? end : end - at);
        at = end == std::string_view::npos ? logBytes.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        AddRecordLine(line, lines);
    }
}

std::string ReportClipboardText(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\r\n";
        text += lines[i];
    }
    return sjis::ToUtf8(text);
}

std::vector<std::string> ReportSummaryLines() {
    if (UserRecordFile.empty()) return {};
    const auto summary = progress::SummaryLines(progress::Summarise(
        progress::ReadReadingLog(paths::Resolve(UserRecordFile)),
        progress::ReadHistory(paths::Resolve(progress::HistoryFileBeside(UserRecordFile)))));
    std::vector<std::string> lines;
    if (summary.empty()) return lines;
    // The separating blank line is added only once a summary is known to exist.
    lines.emplace_back();
    for (const std::string& line : summary) lines.push_back(sjis::FromUtf8(line));
    return lines;
}

void MakeReport() {
    std::vector<std::string> lines = BuildReport();
    for (std::string& line : ReportSummaryLines()) lines.push_back(std::move(line));
    const std::string text = ReportClipboardText(lines);
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(QString::fromStdString(text));
    host().MessageBox(
        "クリップボード上にレポートを作成しました。\nメモ帳などを開き、「貼り付け」てください。",
        "確認", MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace lumetra
