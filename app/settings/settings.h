#pragma once
// The machine-wide settings file "tav2012.ini" beside the program: the pacing waits of the paced
// exercises, two switches, the user folder and the places of three windows. Read once before any
// window exists; written by the launcher's exit and by the user-folder repair at start-up.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace lumetra {

// Rows of the wait table: eye movement (kind 2), chase (kind 5), block (every other kind).
// Column c is speed level c + 1. Milliseconds; compared as unsigned by the paced wait.
using WaitRow = std::array<int32_t, 10>;
using WaitTableType = std::array<WaitRow, 3>;

struct Settings {
    WaitTableType WaitTable{};
    int32_t ChaseText = 1;  // "_ChaseText"
    int32_t TestBut = 0;    // "_TestBUT"
    // The user folder as stored (Shift-JIS bytes), always ending in a backslash or slash.
    std::string UserFolder;
    int32_t TW_X = -1, TW_Y = -1;               // launcher
    int32_t Navi_X = -1, Navi_Y = -1;           // guidance browser
    int32_t BookW_posX = -1, BookW_posY = -1;   // tools window
};

// The values of this run.
extern Settings SettingsStore;
// The folder every relative name is resolved against: the program's own folder.
extern std::filesystem::path StartFolder;
// StartFolder/contents: training texts and listening recordings.
extern std::filesystem::path ContentsFolder;

// Reads the settings file of StartFolder (which must be set), writing its backup first.
void LoadSettings();
// Writes the 39 lines of the settings file. On failure shows the error box and returns false,
// so the caller does not run the steps that follow the save.
bool SaveSettings();

// The user folder as a path (Shift-JIS converted, separators made "/").
std::filesystem::path UserFolderPath();

}  // namespace lumetra
