// SCAFFOLD: replaced by the script format's owner.
#include "tools/metronome_script.h"

namespace lumetra {

const std::array<ScriptCommandInfo, kScriptCommandCount> kScriptCommands = {{
    {"MTRN", "メトロノーム"},
    {"M_ON", "MTR:メッセージオン"},
    {"M_OF", "MTR:メッセージオフ"},
    {"S_ON", "MTR:リズム音オン"},
    {"S_OF", "MTR:リズム音オフ"},
    {"T_BP", "タイマー（合図あり）"},
    {"T_NB", "タイマー（合図なし）"},
    {"TEND", "タイマー終了待ち"},
    {"SMSP", "追跡スピード測定"},
    {"RDSP", "読書スピード測定"},
    {"PGSP", "見わたし「入力レベル」チェック"},
    {"M_SM", "MSG:スムーズ追跡"},
    {"M_PG", "MSG:ページ見わたし"},
    {"SDST", "効果音:「スタート」"},
    {"SDPI", "効果音:「ピー」"},
    {"SDPP", "効果音：「ピピ」"},
    {"STPD", "停止ダイアログ表示"},
    {"END_", "終了"},
}};

int32_t CommandCode(std::string_view keyword) {
    for (int32_t i = 0; i < kScriptCommandCount; ++i)
        if (keyword == kScriptCommands[static_cast<size_t>(i)].keyword) return i;
    return kCmdUnknown;
}
std::string_view CommandKeyword(int32_t code) {
    if (code < 0 || code >= kScriptCommandCount) return {};
    return kScriptCommands[static_cast<size_t>(code)].keyword;
}
std::string_view PaceColumnText(int32_t) { return {}; }
std::string_view PaceLauncherText(int32_t) { return {}; }
std::string_view PaceEditorItem(int32_t) { return {}; }
void MetronomeScript::ClearScript() {
    for (auto& l : lines) l.Clear();
}
void MetronomeScript::Reset() {
    ClearScript();
    TerminateScript();
}
int32_t MetronomeScript::LoadScript(const std::filesystem::path&) { return -1; }
bool MetronomeScript::SaveScript(const std::filesystem::path&) { return false; }
std::string MetronomeScript::Serialise() const { return {}; }
int32_t MetronomeScript::NormaliseScript() { return 0; }
void MetronomeScript::TerminateScript() {
    if (lines[0].Empty()) lines[0].command = kCmdEND_;
}
int32_t MetronomeScript::TotalMinutes() const { return 0; }
std::string EntryScriptName(const std::string& entryFile, int32_t, const std::string&) {
    return entryFile;
}
bool MetronomeLog::Open() { return false; }
void MetronomeLog::WriteSwitches(int32_t, int32_t) {}
void MetronomeLog::WriteBlock(int32_t, int32_t, int32_t, int32_t) {}
void MetronomeLog::Close() {}
std::string MetronomeLog::HeaderLine(int64_t) { return {}; }

}  // namespace lumetra
