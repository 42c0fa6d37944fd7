#include "curriculum/user_data.h"

#include "app/settings/settings.h"
#include "curriculum/curriculum_hooks.h"
#include "platform/keyvalue.h"
#include "platform/paths.h"
#include "platform/sjis.h"

namespace lumetra {

UserDataRecord UserData;
int32_t& CurrentStep = UserData.UD_STEP;

std::string UserFileBase = kUserFileBase;
std::filesystem::path UserDataFile;
std::filesystem::path UserMenuFile;
std::filesystem::path UserToolsFile;
std::filesystem::path UserRecordFile;

CurriculumHooks CurriculumSlots;

namespace {

struct IntKey {
    const char* key;
    int32_t UserDataRecord::*member;
};

// The integer keys in file order; "UD_FONT" and "UD_TEXT" follow them.
constexpr IntKey kIntKeys[] = {
    {"UD_STEP", &UserDataRecord::UD_STEP}, {"UD_EYE1", &UserDataRecord::UD_EYE1},
    {"UD_EYE2", &UserDataRecord::UD_EYE2}, {"UD_EYE3", &UserDataRecord::UD_EYE3},
    {"UD_EYEL", &UserDataRecord::UD_EYEL}, {"UD_SIYA", &UserDataRecord::UD_SIYA},
    {"UD_MEMO", &UserDataRecord::UD_MEMO}, {"UD_KIMO", &UserDataRecord::UD_KIMO},
    {"UD_IMAG", &UserDataRecord::UD_IMAG}, {"UD_CALC", &UserDataRecord::UD_CALC},
    {"UD_CALS", &UserDataRecord::UD_CALS}, {"UD_BKDR", &UserDataRecord::UD_BKDR},
    {"UD_BKJS", &UserDataRecord::UD_BKJS}, {"UD_BKGY", &UserDataRecord::UD_BKGY},
    {"UD_BKDN", &UserDataRecord::UD_BKDN}, {"UD_FCOL", &UserDataRecord::UD_FCOL},
    {"UD_BCOL", &UserDataRecord::UD_BCOL}, {"UD_TIMS", &UserDataRecord::UD_TIMS},
    {"UD_TTMS", &UserDataRecord::UD_TTMS}, {"UD_CHR1", &UserDataRecord::UD_CHR1},
    {"UD_CHR2", &UserDataRecord::UD_CHR2}, {"UD_CHR3", &UserDataRecord::UD_CHR3},
};

constexpr const char* kUserFileExtensions[] = {".dat", ".sr6", ".mtd", ".lcs"};

// Built from the folder as a path, never through its stored text, so a folder whose name
// Shift-JIS cannot hold is still the one written to.
std::filesystem::path UserFile(const char* extension) {
    return UserFolderPath() / (UserFileBase + extension);
}

}  // namespace

std::string DefaultFontName() {
    return sjis::FromUtf8("ＭＳ 明朝");
}

std::string DefaultTextPath() {
    const std::string below = "\\contents\\" + sjis::FromUtf8("ごんぎつね.tav");
    if (auto start = paths::ToStoredExactly(StartFolder)) return *start + below;
    return "." + below;
}

bool HoldsUserFiles(const std::filesystem::path& folder) {
    for (const char* extension : kUserFileExtensions)
        if (paths::FileExists(folder / (std::string(kUserFileBase) + extension))) return true;
    return false;
}

void BuildUserPaths() {
    UserFileBase = kUserFileBase;
    UserDataFile = UserFile(".dat");
    UserMenuFile = UserFile(".sr6");
    UserToolsFile = UserFile(".mtd");
    UserRecordFile = UserFile(".lcs");
}

void LoadUserData() {
    KeyValueFile kv;
    // A missing file gives every default; an existing one is copied to ".~dat" first, so the
    // backup holds the state from before this load.
    kv.ReadWithBackup(paths::Resolve(UserDataFile), BackupPathFor(UserDataFile));

    UserDataRecord d;
    for (const auto& k : kIntKeys) d.*k.member = kv.GetInt(k.key, d.*k.member);
    // Every day of the course, the last one included, survives a reload; anything else is day 1.
    if (d.UD_STEP < 1 || d.UD_STEP > 31) d.UD_STEP = 1;
    d.UD_FONT = kv.GetText("UD_FONT", DefaultFontName());
    d.UD_TEXT = kv.GetText("UD_TEXT", "");
    if (d.UD_TEXT.empty() || !paths::FileExists(paths::Join(StartFolder, d.UD_TEXT)))
        d.UD_TEXT = DefaultTextPath();
    UserData = std::move(d);

    CallHook(CurriculumSlots.SetTextDirection, UserData.UD_BKDR);
}

namespace {

// The 24 lines of the user data file.
KeyValueWriter UserDataLines() {
    KeyValueWriter w;
    for (const auto& k : kIntKeys) w.Add(k.key, UserData.*k.member);
    w.Add("UD_FONT", std::string_view(UserData.UD_FONT));
    w.Add("UD_TEXT", std::string_view(UserData.UD_TEXT));
    return w;
}

}  // namespace

bool SaveUserData() {
    const KeyValueWriter w = UserDataLines();
    std::string error;
    if (!w.Save(UserDataFile, &error)) {
        ShowFileWriteError(UserDataFile, error);
        return false;
    }
    return true;
}

void KeepUserData() {
    if (UserDataFile.empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_directory(UserDataFile.parent_path(), ec)) return;
    std::string error;
    UserDataLines().Save(UserDataFile, &error);
}

int32_t* BrainLevel(int32_t subKind) {
    switch (subKind) {
        case 0:
            return &UserData.UD_MEMO;
        case 1:
            return &UserData.UD_KIMO;
        case 2:
            return &UserData.UD_IMAG;
        case 3:
            return &UserData.UD_CALC;
        case 4:
            return &UserData.UD_CALS;
        default:
            return nullptr;
    }
}

}  // namespace lumetra
