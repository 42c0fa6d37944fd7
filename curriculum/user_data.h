#pragma once
// The learner's own data: the user data file "TAV2010.dat" in the user folder (current step,
// levels reached, book-check figures, display preferences) and the names of every per-user file.
//
// Ownership: this module owns UserData (and so CurrentStep), UserFileBase and the per-user paths
// for the whole run. Exercises and the display settings change UserData in memory; it reaches
// the file only through SaveUserData() (exit button and the two Escape handlers).

#include <cstdint>
#include <filesystem>
#include <string>

namespace lumetra {

// The "UD_" values, named by their keys. Texts are Shift-JIS bytes.
struct UserDataRecord {
    int32_t UD_STEP = 1;                            // CurrentStep
    int32_t UD_EYE1 = 1, UD_EYE2 = 1, UD_EYE3 = 1;  // eye-movement levels of patterns 0, 1, 2
    int32_t UD_EYEL = 0;                            // eye-movement mark style at the last start
    int32_t UD_SIYA = 1;                            // number-flash level
    int32_t UD_MEMO = 1, UD_KIMO = 1, UD_IMAG = 1, UD_CALC = 0, UD_CALS = 0;  // brain levels
    int32_t UD_BKDR = 1;                               // text direction: 1 vertical, 0 horizontal
    int32_t UD_BKJS = 37;                              // book check: characters per line
    int32_t UD_BKGY = 14;                              // book check: lines per page
    int32_t UD_BKDN = 7;                               // book check: density figure
    int32_t UD_FCOL = 16777215;                        // text colour, red in the low byte
    int32_t UD_BCOL = 0;                               // background colour
    int32_t UD_TIMS = 0;                               // count shown in the report's step line
    int32_t UD_TTMS = 0;                               // kept and saved
    int32_t UD_CHR1 = 15, UD_CHR2 = 27, UD_CHR3 = 39;  // character sizes large, middle, small
    std::string UD_FONT;                               // font name
    std::string UD_TEXT;                               // training text file, full stored path

    bool operator==(const UserDataRecord&) const = default;
};

extern UserDataRecord UserData;
// The user's step 1..31: the same value as UserData.UD_STEP.
extern int32_t& CurrentStep;

// The stored level of brain sub-kind subKind (param2 of a kind-9 entry): "UD_MEMO", "UD_KIMO",
// "UD_IMAG", "UD_CALC", "UD_CALS" for 0..4; null for any other value. Sub-kind 4 has no
// exercise that moves its level; the training window still shows it.
int32_t* BrainLevel(int32_t subKind);

// "TAV2010": the base name every per-user file shares.
inline constexpr const char* kUserFileBase = "TAV2010";
extern std::string UserFileBase;
// The per-user files, built by UserReload() from the user folder (SettingsStore.UserFolder).
extern std::filesystem::path UserDataFile;    // ".dat", backup ".~dat"
extern std::filesystem::path UserMenuFile;    // ".sr6": the working copy of the step menu
extern std::filesystem::path UserToolsFile;   // ".mtd": the tools window's settings
extern std::filesystem::path UserRecordFile;  // ".lcs": the reading-test log

// The font name of a new user, "ＭＳ 明朝" in Shift-JIS.
std::string DefaultFontName();
// StartFolder + "\contents\ごんぎつね.tav" in stored form; relative to the start folder
// (".\contents\ごんぎつね.tav") when Shift-JIS cannot hold the start folder's name.
std::string DefaultTextPath();

// Sets UserFileBase and the per-user paths from the user folder.
void BuildUserPaths();
// A learner's files are in folder: one of the per-user files named with "TAV2010" (any letter
// case) is a regular file there.
bool HoldsUserFiles(const std::filesystem::path& folder);

// Reads the user data file (writing its ".~dat" backup first when it exists); missing or bad
// values take their defaults. Hands the text direction to the text reader through its hook.
void LoadUserData();
// Writes the 24 lines of the user data file, replacing it. On failure shows the error box and
// returns false, so the caller does not run the steps that follow the save.
bool SaveUserData();
// The same write without a word when it fails (the save at exit or Escape still says so), for
// the moments the learner's state moves on: a training's finish (levels earned) and a step
// change (whose menu is already in the menu file). A crash or power cut then loses at most the
// training that ran, and the step and its menu never disagree. Nothing without a user folder.
void KeepUserData();

// Rebuilds the learner's state at start-up and after Escape: the per-user paths, the user data,
// the step menu (the user's menu file, else the step file of CurrentStep), MenuPosition 0, the
// report counter and the book check's figures reset, then the launcher repainted (all through
// the slots of curriculum_hooks.h).
void UserReload();

}  // namespace lumetra
