#pragma once
// The machine-wide settings file "tav2012.ini" beside the program: the pacing waits of the paced
// exercises, two switches, the user folder and the places of three windows. Read once before any
// window exists; written by the launcher's exit and by the user-folder repair at start-up. An
// installed trainer, whose folder is not written, keeps the file in the learner's own folder
// (WritableFolder) instead.
//
// Ownership: this module owns SettingsStore, StartFolder and ContentsFolder for the whole run.
// Windows whose places are stored write their new left and top into SettingsStore while they are
// dragged; nothing reaches the file until the next SaveSettings().

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace lumetra {

// Rows of the wait table: eye movement (kind 2), chase (kind 5), block (every other kind).
// Column c is speed level c + 1. Milliseconds; compared as unsigned by the paced wait.
using WaitRow = std::array<int32_t, 10>;
using WaitTableType = std::array<WaitRow, 3>;

struct Settings {
    WaitTableType WaitTable{};
    int32_t ChaseText = 1;  // "_ChaseText"
    int32_t TestBut = 0;    // "_TestBUT"
    // The user folder as stored (Shift-JIS bytes), always ending in a backslash or slash. It may
    // be longer than the 199 bytes the Windows-era program had room for. A folder in the
    // writable folder is kept relative to it (".\user\"), so a moved or copied run folder goes
    // on with its own learner's files and nothing depends on the folder's name.
    std::string UserFolder;
    int32_t TW_X = -1, TW_Y = -1;              // launcher
    int32_t Navi_X = -1, Navi_Y = -1;          // guidance browser
    int32_t BookW_posX = -1, BookW_posY = -1;  // tools window
};

// The values of this run.
extern Settings SettingsStore;
// The folder every relative name is resolved against: the program's own folder. Start-up sets
// it (tests set their own temporary folder); LoadSettings takes paths::ProgramFolder() when it
// is still empty.
extern std::filesystem::path StartFolder;
// StartFolder/contents: training texts and listening recordings.
extern std::filesystem::path ContentsFolder;

// The folder of what a run writes: the settings file, the default user folder "user" and "Data".
// StartFolder itself, or, when StartFolder cannot be written (an installed trainer), the
// learner's own folder under $XDG_DATA_HOME (platform/paths decides).
std::filesystem::path WritableFolder();

// File names beside the program.
inline constexpr const char* kSettingsFileName = "tav2012.ini";
inline constexpr const char* kSettingsBackupName = "tav2012.~ini";

// Reads the settings file of the writable folder, writing its backup first when it exists; every
// key missing or not an integer takes its default. Builds ContentsFolder.
void LoadSettings();
// Writes the 39 lines of the settings file, replacing it. On failure shows the error box and
// returns false, so the caller does not run the steps that follow the save.
bool SaveSettings();

// The settings with every key at its default (the user folder left empty).
Settings DefaultSettings();

// The writable folder's "user" folder in stored form, relative to it: ".\user\".
std::string DefaultUserFolder();
// A folder in stored form with its trailing backslash: relative to the writable folder when it
// lies in it (".\" for that folder itself), otherwise its absolute name.
std::string StoredFolder(const std::filesystem::path& folder);

// A file of the run folder that the learner may change and save again (a metronome script), by
// its stored name: the learner's own copy in the writable folder when there is one, otherwise the
// shipped file in StartFolder. An absolute name stays itself.
std::filesystem::path LearnersCopyOrShipped(std::string_view stored);
// Where such a file is saved: in the writable folder, which is StartFolder itself for a run
// folder written in place.
std::filesystem::path LearnersCopy(std::string_view stored);

// The user folder as a path (Shift-JIS converted, separators made "/"); a relative folder is
// taken in the writable folder.
std::filesystem::path UserFolderPath();

// The platform's standard error box for a file that could not be written: caption "エラー",
// error icon, the system's message. Shared by every save that reports its failure.
void ShowFileWriteError(const std::filesystem::path& file, const std::string& systemMessage);

}  // namespace lumetra
