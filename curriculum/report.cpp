#include "curriculum/report.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <fstream>
#include <string_view>

#include "curriculum/curriculum_hooks.h"
#include "curriculum/user_data.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/sjis.h"

namespace lumetra {

int32_t ReportCounter = 0;

namespace {

std::string Sjis(const char* utf8) {
    return sjis::FromUtf8(utf8);
}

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
        std::string_view piece = sjis::CutToBytes(line, kReportPieceBytes);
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
    std::ifstream in(paths::Resolve(UserRecordFile), std::ios::binary);
    if (!in) return lines;
    lines.emplace_back();
    lines.push_back(Sjis("【これまでのトレーニング記録】"));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        AddRecordLine(line, lines);
    }
    return lines;
}

std::string ReportClipboardText(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\r\n";
        text += lines[i];
    }
    return sjis::ToUtf8(text);
}

void MakeReport() {
    const std::string text = ReportClipboardText(BuildReport());
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(QString::fromStdString(text));
    host().MessageBox(
        "クリップボード上にレポートを作成しました。\nメモ帳などを開き、「貼り付け」てください。",
        "確認", MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace lumetra
