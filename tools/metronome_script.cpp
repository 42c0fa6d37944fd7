#include "tools/metronome_script.h"

#include <climits>
#include <cstring>
#include <ctime>
#include <system_error>

#include "app/settings/settings.h"
#include "platform/field_reader.h"
#include "platform/file_read.h"
#include "platform/host.h"
#include "platform/keyvalue.h"
#include "platform/paths.h"
#include "platform/sjis.h"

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

namespace {

constexpr std::array<std::string_view, 4> kPaceColumn = {"1P", "1L", "2L", "3L"};
constexpr std::array<std::string_view, 4> kPaceLauncher = {"1pg", "1ln", "2ln", "3ln"};
constexpr std::array<std::string_view, 4> kPaceEditor = {"１頁", "１行", "２行", "３行"};

std::string_view PaceText(const std::array<std::string_view, 4>& texts, int32_t pace) {
    if (pace < 0 || pace > 3) return {};
    return texts[static_cast<size_t>(pace)];
}

// What NormaliseScript does with the numbers of each command.
enum class NumberRule {
    None,       // all four numbers -1
    Metronome,  // tempo, beats, pace, measures, each within its range
    Seconds,    // the first number 10..2400 seconds, the others -1
};

struct CommandRule {
    NumberRule numbers;
    int32_t seconds;  // fixed running time; for Metronome and Seconds see LineSeconds
    bool keepsText;
};

constexpr std::array<CommandRule, kScriptCommandCount> kRules = {{
    {NumberRule::Metronome, 0, false},  // MTRN
    {NumberRule::None, 0, false},       // M_ON
    {NumberRule::None, 0, false},       // M_OF
    {NumberRule::None, 0, false},       // S_ON
    {NumberRule::None, 0, false},       // S_OF
    {NumberRule::Seconds, 0, false},    // T_BP: the count-in adds 5 seconds
    {NumberRule::Seconds, 0, false},    // T_NB
    {NumberRule::None, 0, false},       // TEND
    {NumberRule::Seconds, 0, false},    // SMSP
    {NumberRule::Seconds, 0, false},    // RDSP
    {NumberRule::None, 0, false},       // PGSP
    {NumberRule::None, 2, true},        // M_SM
    {NumberRule::None, 2, true},        // M_PG
    {NumberRule::None, 5, false},       // SDST
    {NumberRule::None, 1, false},       // SDPI
    {NumberRule::None, 1, false},       // SDPP
    {NumberRule::None, 30, true},       // STPD
    {NumberRule::None, 0, false},       // END_
}};

int32_t InRange(int32_t v, int32_t lo, int32_t hi, int32_t def) {
    return v >= lo && v <= hi ? v : def;
}

bool IsCommand(int32_t code) {
    return code >= 0 && code < kScriptCommandCount;
}

// Reads a file as the C library's text mode does on the system the scripts come from: CR LF is
// one newline, and one read takes at most kScriptLineBuffer - 1 bytes, through the newline.
class PieceReader {
  public:
    explicit PieceReader(std::string_view bytes) : bytes_(bytes) {}

    // The next piece, or false at the end of the bytes.
    bool Next(std::string& piece) {
        piece.clear();
        while (piece.size() < kScriptLineBuffer - 1 && at_ < bytes_.size()) {
            char c = bytes_[at_++];
            if (c == '\r' && at_ < bytes_.size() && bytes_[at_] == '\n') {
                c = '\n';
                ++at_;
            }
            piece += c;
            if (c == '\n') break;
        }
        return !piece.empty();
    }

  private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// Parses one piece into a cleared slot. False when the piece holds no keyword (a blank line).
bool ParseScriptLine(std::string_view piece, ScriptLine& line) {
    // The pattern reader ends at a NUL byte as at the end of the line.
    piece = piece.substr(0, piece.find('\0'));
    FieldReader r(piece);
    std::string keyword;
    if (!r.ReadToken(keyword)) return false;
    line.command = CommandCode(keyword);
    for (auto& n : line.numbers) {
        int32_t v = 0;
        if (!r.ReadInt(v)) return true;  // a field that does not parse ends the line
        n = v;
    }
    std::string text;
    if (r.ReadToken(text)) line.text = std::string(sjis::CutToBytes(text, kScriptTextMax));
    return true;
}

// The running time of a normalised line of a command that has numbers.
int32_t LineSeconds(const ScriptLine& l) {
    switch (l.command) {
        case kCmdMTRN:
            return l.Beats() * l.Measures() * 60 / l.Tempo() + 2;
        case kCmdT_BP:
            return l.numbers[0] + 5;
        case kCmdT_NB:
            return l.numbers[0];
        default:
            return kRules[static_cast<size_t>(l.command)].seconds;
    }
}

void MakeEnd(ScriptLine& l) {
    l.Clear();
    l.command = kCmdEND_;
}

// A relative script name against StartFolder, then the file of that name in any letter case.
std::filesystem::path ScriptPath(const std::filesystem::path& path) {
    return paths::Resolve(path.is_absolute() ? path : StartFolder / path);
}

void Append(std::string& out, std::string_view s) {
    out.append(s.data(), s.size());
}

}  // namespace

int32_t CommandCode(std::string_view keyword) {
    for (int32_t i = 0; i < kScriptCommandCount; ++i)
        if (keyword == kScriptCommands[static_cast<size_t>(i)].keyword) return i;
    return kCmdUnknown;
}

std::string_view CommandKeyword(int32_t code) {
    if (!IsCommand(code)) return {};
    return kScriptCommands[static_cast<size_t>(code)].keyword;
}

std::string_view PaceColumnText(int32_t pace) {
    return PaceText(kPaceColumn, pace);
}
std::string_view PaceLauncherText(int32_t pace) {
    return PaceText(kPaceLauncher, pace);
}
std::string_view PaceEditorItem(int32_t pace) {
    return PaceText(kPaceEditor, pace);
}

void MetronomeScript::ClearScript() {
    for (auto& l : lines) l.Clear();
}

void MetronomeScript::Reset() {
    ClearScript();
    TerminateScript();
}

int32_t MetronomeScript::LoadScript(const std::filesystem::path& path) {
    ClearScript();
    int32_t result = -1;
    const auto file = ScriptPath(path);
    // A directory, a dangling link or an unreadable file is a script that cannot be read.
    const FileRead read = ReadFileCapped(file, kScriptFileMaxBytes);
    if (read.HasBytes()) {
        PieceReader reader(read.bytes);
        std::string piece;
        size_t slot = 0;
        while (slot < lines.size() && reader.Next(piece)) {
            // A blank line is not a script line: it takes no slot.
            if (!ParseScriptLine(piece, lines[slot])) continue;
            if (lines[slot++].command == kCmdEND_) break;
        }
        result = static_cast<int32_t>(slot);
        NormaliseScript();
    }
    TerminateScript();
    modified = 0;
    return result;
}

int32_t MetronomeScript::NormaliseScript() {
    for (auto& l : lines) {
        if (l.Empty()) break;
        if (!IsCommand(l.command)) continue;  // an unknown keyword is kept as it was read
        const CommandRule& rule = kRules[static_cast<size_t>(l.command)];
        auto& n = l.numbers;
        switch (rule.numbers) {
            case NumberRule::Metronome:
                n[0] = InRange(n[0], 10, 240, 60);
                n[1] = InRange(n[1], 1, 8, 1);
                n[2] = InRange(n[2], 0, 3, 0);
                n[3] = InRange(n[3], 1, 240, 30);
                break;
            case NumberRule::Seconds:
                n = {InRange(n[0], 10, 2400, 60), -1, -1, -1};
                break;
            case NumberRule::None:
                n = {-1, -1, -1, -1};
                break;
        }
        if (!rule.keepsText) l.text.clear();
        l.seconds = LineSeconds(l);
        if (l.command == kCmdEND_) break;
    }
    endIndex = 0;
    for (size_t i = 0; i < lines.size() && !lines[i].Empty(); ++i)
        endIndex = static_cast<int32_t>(i);
    return TotalMinutes();
}

void MetronomeScript::TerminateScript() {
    if (lines[0].Empty()) MakeEnd(lines[0]);
    bool ended = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        ScriptLine& l = lines[i];
        if (ended) {
            l.Clear();
            continue;
        }
        if (l.Empty() && lines[i - 1].command != kCmdEND_) MakeEnd(l);
        if (l.command == kCmdEND_) {
            endIndex = static_cast<int32_t>(i);
            ended = true;
        }
    }
    // Every slot holds a line and none is "END_": the last one gives way, so that the player
    // always finds its end.
    if (!ended) {
        MakeEnd(lines.back());
        endIndex = kScriptSlots - 1;
    }
}

int32_t MetronomeScript::TotalMinutes() const {
    int64_t total = 0;
    for (const auto& l : lines) {
        if (l.seconds > 0) total += l.seconds;
        if (l.Empty()) break;
    }
    return static_cast<int32_t>((total + 30) / 60);
}

std::string MetronomeScript::Serialise() const {
    std::string out;
    for (const auto& l : lines) {
        if (!IsCommand(l.command)) break;
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "\t%d\t%d\t%d\t%d\t", l.numbers[0], l.numbers[1],
                      l.numbers[2], l.numbers[3]);
        Append(out, CommandKeyword(l.command));
        out += numbers;
        out += l.text;
        out += "\r\n";
        if (l.command == kCmdEND_) break;
    }
    return out;
}

bool MetronomeScript::SaveScript(const std::filesystem::path& path) {
    if (!SaveBytesAtomically(ScriptPath(path), Serialise())) {
        host().MessageBox("カスタムメトロノームファイルの保存に失敗しました。", "確認",
                          MsgIcon::Warning, MsgButtons::Ok);
        return false;
    }
    modified = 0;
    return true;
}

std::string EntryScriptName(const std::string& entryFile, int32_t step,
                            const std::string& catalogueSuffix) {
    std::string name = paths::ReplaceExtension(entryFile, ".mt6");
    if (paths::FileExists(LearnersCopyOrShipped(name))) return name;
    name = "Step";
    char number[16];
    std::snprintf(number, sizeof number, "%02d", step);
    name += number;
    name += '-';
    name += catalogueSuffix;
    name += ".mt6";
    return name;
}

bool MetronomeLog::Open() {
    Close();
    const auto file = paths::Resolve(WritableFolder() / "Data" / "metro.dat");
    file_ = std::fopen(file.c_str(), "ab");
    if (!file_) return false;
    lastAnnouncementsOff_ = -1;
    lastOffBeatSoundOff_ = -1;
    const std::string header = HeaderLine(host().NowSeconds());
    std::fwrite(header.data(), 1, header.size(), file_);
    return true;
}

void MetronomeLog::WriteSwitches(int32_t announcementsOff, int32_t offBeatSoundOff) {
    if (!file_) return;
    if (announcementsOff != lastAnnouncementsOff_) {
        std::fputs(announcementsOff ? "M_OF\t-1\t-1\t-1\t-1\r\n" : "M_ON\t-1\t-1\t-1\t-1\r\n",
                   file_);
        lastAnnouncementsOff_ = announcementsOff;
    }
    if (offBeatSoundOff != lastOffBeatSoundOff_) {
        std::fputs(offBeatSoundOff ? "S_OF\t-1\t-1\t-1\t-1\r\n" : "S_ON\t-1\t-1\t-1\t-1\r\n",
                   file_);
        lastOffBeatSoundOff_ = offBeatSoundOff;
    }
}

void MetronomeLog::WriteBlock(int32_t tempo, int32_t beats, int32_t pace, int32_t measuresShown) {
    if (!file_) return;
    std::fprintf(file_, "MTRN\t%d\t%d\t%d\t%d\r\n", tempo, beats, pace, measuresShown);
}

void MetronomeLog::Close() {
    if (!file_) return;
    std::fputs("END_\t-1\t-1\t-1\t-1\r\n\r\n", file_);
    std::fclose(file_);
    file_ = nullptr;
}

std::string MetronomeLog::HeaderLine(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return "\r\n";
    // The date and the time each carry a trailing space, and "%s %s" puts one between them.
    char line[64];
    std::snprintf(line, sizeof line, "%04d/%02d/%02d  %02d:%02d \r\n", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min);
    return line;
}

}  // namespace lumetra
