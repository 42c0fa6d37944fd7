#include "app/settings/settings.h"

#include <algorithm>
#include <string_view>

#include "platform/host.h"
#include "platform/keyvalue.h"
#include "platform/paths.h"
#include "platform/sjis.h"

namespace lumetra {

Settings SettingsStore;
std::filesystem::path StartFolder;
std::filesystem::path ContentsFolder;

namespace {

constexpr WaitTableType kDefaultWaits = {{
    {360, 320, 280, 260, 230, 210, 180, 160, 140, 120},  // "tenidou_wait0".."tenidou_wait9"
    {100, 85, 70, 57, 45, 35, 25, 17, 10, 5},            // "line_wait0".."line_wait9"
    {600, 500, 400, 350, 300, 250, 200, 150, 100, 50},   // "block_wait0".."block_wait9"
}};

constexpr const char* kWaitRowKeys[3] = {"tenidou_wait", "line_wait", "block_wait"};

std::string WaitKey(int row, int column) {
    return std::string(kWaitRowKeys[row]) + static_cast<char>('0' + column);
}

// The integer keys after the wait table, in file order, with the member each fills.
struct IntKey {
    const char* key;
    int32_t Settings::*member;
};
constexpr IntKey kSwitchKeys[] = {
    {"_ChaseText", &Settings::ChaseText},
    {"_TestBUT", &Settings::TestBut},
};
constexpr IntKey kPlaceKeys[] = {
    {"TW_X", &Settings::TW_X},
    {"TW_Y", &Settings::TW_Y},
    {"Navi_X", &Settings::Navi_X},
    {"Navi_Y", &Settings::Navi_Y},
    {"BookW_posX", &Settings::BookW_posX},
    {"BookW_posY", &Settings::BookW_posY},
};
constexpr const char* kUserFolderKey = "userfolder";

std::filesystem::path SettingsFile() {
    return paths::Resolve(WritableFolder() / kSettingsFileName);
}

// True when the stored name ends in a one-byte "\" or "/" (not in the trail byte of a
// double-byte character such as 0x95 0x5C).
bool EndsWithSeparator(std::string_view stored) {
    bool last = false;
    for (size_t i = 0; i < stored.size();) {
        unsigned char c = static_cast<unsigned char>(stored[i]);
        if (sjis::IsLeadByte(c) && i + 1 < stored.size()) {
            last = false;
            i += 2;
            continue;
        }
        last = c == '\\' || c == '/';
        ++i;
    }
    return last;
}

// A user folder as read, in the form it is kept in for this run. An absolute folder in the
// writable folder becomes relative to it. So does the run folder's own folder as the earlier
// Linux build wrote it, its run folder's path followed by "\user\" or "\" (the only backslashes
// in it): it meant the run folder's own folder, which after a copy or a move is this one's.
std::string KeptUserFolder(const std::string& stored) {
    if (!paths::IsAbsoluteStored(stored) || stored[0] != '/') return stored;
    if (auto relative = paths::ToStoredRelative(paths::FromStored(stored), WritableFolder()))
        return *relative + "\\";
    // Looked for in the converted text: a trail byte 0x5C is no backslash.
    const std::string text = sjis::ToUtf8(stored);
    const std::string_view tail =
        std::string_view(text).substr(std::min(text.find('\\'), text.size()));
    if (tail == "\\user\\") return DefaultUserFolder();
    if (tail == "\\") return StoredFolder(WritableFolder());
    return stored;
}

}  // namespace

Settings DefaultSettings() {
    Settings s;
    s.WaitTable = kDefaultWaits;
    return s;
}

std::filesystem::path WritableFolder() {
    return paths::WritableFolder(StartFolder);
}

std::string DefaultUserFolder() {
    return StoredFolder(WritableFolder() / "user");
}

std::string StoredFolder(const std::filesystem::path& folder) {
    if (auto relative = paths::ToStoredRelative(folder, WritableFolder())) return *relative + "\\";
    std::string stored = paths::ToStored(folder.lexically_normal());
    if (!EndsWithSeparator(stored)) stored += '\\';
    return stored;
}

void LoadSettings() {
    if (StartFolder.empty()) StartFolder = paths::RunFolder();
    paths::SetStartFolder(StartFolder);
    ContentsFolder = StartFolder / "contents";

    const std::filesystem::path file = SettingsFile();
    KeyValueFile kv;
    // A missing file is no error: every key takes its default and no backup is made.
    kv.ReadWithBackup(file, file.parent_path() / kSettingsBackupName);

    Settings s = DefaultSettings();
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 10; ++c)
            s.WaitTable[row][c] = kv.GetInt(WaitKey(row, c), kDefaultWaits[row][c]);
    for (const auto& k : kSwitchKeys) s.*k.member = kv.GetInt(k.key, s.*k.member);
    s.UserFolder = kv.GetText(kUserFolderKey, "");
    if (s.UserFolder.empty()) s.UserFolder = DefaultUserFolder();
    if (!EndsWithSeparator(s.UserFolder)) s.UserFolder += '\\';
    s.UserFolder = KeptUserFolder(s.UserFolder);
    for (const auto& k : kPlaceKeys) s.*k.member = kv.GetInt(k.key, s.*k.member);
    SettingsStore = std::move(s);
}

bool SaveSettings() {
    KeyValueWriter w;
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 10; ++c) w.Add(WaitKey(row, c), SettingsStore.WaitTable[row][c]);
    for (const auto& k : kSwitchKeys) w.Add(k.key, SettingsStore.*k.member);
    w.Add(kUserFolderKey, std::string_view(SettingsStore.UserFolder));
    for (const auto& k : kPlaceKeys) w.Add(k.key, SettingsStore.*k.member);

    const std::filesystem::path file = SettingsFile();
    std::string error;
    if (!w.Save(file, &error)) {
        ShowFileWriteError(file, error);
        return false;
    }
    return true;
}

std::filesystem::path LearnersCopyOrShipped(std::string_view stored) {
    const std::filesystem::path own = LearnersCopy(stored);
    if (paths::FileExists(own)) return paths::Resolve(own);
    return paths::Join(StartFolder, stored);
}

std::filesystem::path LearnersCopy(std::string_view stored) {
    return paths::Join(WritableFolder(), stored);
}

std::filesystem::path UserFolderPath() {
    const std::filesystem::path folder = paths::FromStored(SettingsStore.UserFolder);
    if (paths::IsAbsoluteStored(SettingsStore.UserFolder)) return folder;
    return (WritableFolder() / folder).lexically_normal();
}

void ShowFileWriteError(const std::filesystem::path& file, const std::string& systemMessage) {
    // The writer's message starts with the file name, which the first line already gives.
    std::string reason = systemMessage;
    const std::string prefix = file.string() + ": ";
    if (reason.compare(0, prefix.size(), prefix) == 0) reason.erase(0, prefix.size());
    std::string text = "ファイル \"" + file.string() + "\" を作成できません。";
    if (!reason.empty()) text += "\n" + reason;
    host().MessageBox(text, "エラー", MsgIcon::Error, MsgButtons::Ok);
}

}  // namespace lumetra
