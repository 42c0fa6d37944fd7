#include "curriculum/step_menu_file.h"

#include <climits>
#include <cstdio>
#include <string_view>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "platform/field_reader.h"
#include "platform/file_read.h"
#include "platform/host.h"
#include "platform/keyvalue.h"
#include "platform/paths.h"
#include "platform/sjis.h"

namespace lumetra {

namespace {

constexpr size_t kNameBytes = 49;  // the name field holds 49 bytes and its terminator

// Bytes of a menu file read at most: twelve lines, even with long audio paths, many times over.
constexpr size_t kMenuFileMaxBytes = 256 * 1024;

// Reads the twelve lines of a file's bytes into menu. Returns the number of lines that gave an
// entry of a real kind (1..20).
int ReadMenu(std::string_view bytes, StepMenuType& menu) {
    int usable = 0;
    size_t at = 0;
    for (auto& entry : menu) {
        if (at >= bytes.size()) break;  // end of file: the rest keep their entries
        const size_t end = bytes.find('\n', at);
        const std::string_view line =
            bytes.substr(at, end == std::string_view::npos ? end : end - at);
        at = end == std::string_view::npos ? bytes.size() : end + 1;
        if (ParseMenuLine(line, entry) == 0) continue;
        if (entry.kind < 0 || entry.kind >= kKindCount) entry = KindCatalogue()[kKindEyeBalls];
        if (entry.kind >= 1 && entry.kind < kKindEmpty) ++usable;
    }
    return usable;
}

// Reads a menu file over a copy of StepMenu, so a file that is missing, a folder, a dangling
// link, unreadable or without a single usable entry (empty, binary, a text of another kind)
// leaves StepMenu as it was. True when StepMenu was replaced.
bool ReadMenuFile(const std::filesystem::path& file) {
    const FileRead read = ReadFileCapped(file, kMenuFileMaxBytes);
    if (!read.HasBytes()) return false;
    StepMenuType menu = StepMenu;
    if (ReadMenu(read.bytes, menu) == 0) return false;
    StepMenu = std::move(menu);
    return true;
}

}  // namespace

std::string StepMenuFileName(int32_t step) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "step%02d.sr6", step);
    return buf;
}

int ParseMenuLine(std::string_view line, TrainingEntry& e) {
    // The pattern reader ends at a NUL byte as at the end of the line.
    line = line.substr(0, line.find('\0'));
    FieldReader r(line);
    int32_t v = 0;
    if (!r.ReadInt(v)) return 0;
    e.kind = v;
    for (int i = 0; i < 10; ++i) {
        if (!r.ReadInt(v)) return 1 + i;
        e.params[i] = v;
    }
    std::string token;
    if (!r.ReadToken(token)) return 11;
    e.name = std::string(sjis::CutToBytes(token, kNameBytes));
    if (!r.ReadToken(token)) return 12;
    for (char& c : token)
        if (c == '%') c = ' ';
    e.file = std::move(token);
    return 13;
}

std::string FormatMenuLine(const TrainingEntry& e) {
    std::string line = std::to_string(e.kind);
    for (int32_t p : e.params) {
        line += '\t';
        line += std::to_string(p);
    }
    line += '\t';
    line += e.name;
    line += '\t';
    // The reader splits at blanks, so a space of a path travels as "%".
    for (char c : e.file) line += c == ' ' ? '%' : c;
    return line;
}

void LoadStepMenu(int32_t step) {
    // A user menu that cannot be used counts as none: the day's own menu is read instead and,
    // like a first start's, not written back until the next save.
    const bool ownMenu = step >= 1 && step <= 31;
    if (!ownMenu && !UserMenuFile.empty() && paths::FileExists(UserMenuFile) &&
        ReadMenuFile(paths::Resolve(UserMenuFile))) {
        NormaliseStepMenu();
        if (step != 0) SaveStepMenu();
        return;
    }
    const std::string name = StepMenuFileName(ownMenu ? step : CurrentStep);
    bool usedDefault = false;
    if (ReadMenuFile(paths::Resolve(StartFolder / name))) {
        NormaliseStepMenu();
    } else {
        host().MessageBox("カリキュラムファイル " + name +
                              " が見つかりませんでした。\n内部データを使用して続行します。",
                          "確認", MsgIcon::Warning, MsgButtons::Ok);
        StepMenu = DefaultMenu();
        usedDefault = true;
    }
    if (usedDefault || step != 0) SaveStepMenu();
}

bool SaveStepMenu() {
    NormaliseStepMenu();
    if (UserMenuFile.empty()) return false;
    std::string bytes;
    for (const auto& e : StepMenu) {
        bytes += FormatMenuLine(e);
        bytes += "\r\n";
    }
    // A failure leaves the previous file whole and is not reported.
    return SaveBytesAtomically(UserMenuFile, bytes);
}

}  // namespace lumetra
