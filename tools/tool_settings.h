#pragma once
// The run state of the four tools (stopwatch, timer, metronome, metronome script) and the
// learner's tool settings file (UserFolder + UserFileBase + ".mtd"): ten "key=value" lines,
// Shift-JIS, CRLF, keys in any letter case; a missing, non-numeric or out-of-range value gives
// its default.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace lumetra {

enum ToolMode : int32_t {
    kToolStopwatch = 0,
    kToolTimer = 1,
    kToolMetronome = 2,
    kToolScript = 3,
};

struct ToolState {
    int32_t mode = kToolScript;
    int32_t timerSeconds = 180;
    int32_t linkedTimer = 0;
    int32_t offBeatSoundOff = 0;
    int32_t announcementsOff = 0;
    int32_t interrupt = 0;
    int32_t tempo = 60;
    int32_t beats = 3;
    int32_t measures = 30;
    int32_t pace = 0;
    int32_t nextTempo = 60;
    int32_t nextBeats = 3;
    int32_t nextMeasures = 30;
    int32_t nextPace = 0;
    uint32_t timerStart = 0;
    int32_t timerFinished = 0;
    int32_t currentLine = 0;
    int32_t selectedRow = 0;
    int32_t scrollTop = 0;
    int32_t timerRunCount = 1;
};

// The tool settings file of the current user.
std::filesystem::path ToolSettingsFile();

// Reads the persistent fields of state from file (defaults for anything missing or bad; a
// missing file gives all defaults). Also clears interrupt and sets the next values to tempo
// 60, beats 3, measures 30, pace 0.
void ReadToolSettings(const std::filesystem::path& file, ToolState& state);
// The same from the file's bytes.
void ParseToolSettings(std::string_view bytes, ToolState& state);
// Bytes of the file read at most: its ten short lines many times over.
inline constexpr size_t kToolSettingsMaxBytes = 64 * 1024;
// Writes the ten lines in their fixed order, atomically; scriptName (Shift-JIS) is the last
// line's value. False when the file could not be written (the old one stays).
bool WriteToolSettings(const std::filesystem::path& file, const ToolState& state,
                       const std::string& scriptName);

}  // namespace lumetra
