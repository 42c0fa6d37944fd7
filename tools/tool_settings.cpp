/*
 * Turns the learner's settings lines into a ToolState and back. Reading goes from the bytes
 * through SplitLines into a KeyValueFile, from which each value is taken and range-checked on its
 * own; the rule between beats and pace comes after that. Writing uses the same keys and adds the
 * script name, which reading leaves aside.
 */
#include "tools/tool_settings.h"

#include "curriculum/user_data.h"
#include "platform/file_read.h"
#include "platform/keyvalue.h"

namespace lumetra {

namespace {

// The value of key when it is a number within lo..hi, else def.
int32_t Ranged(const KeyValueFile& file, const char* key, int32_t def, int32_t lo, int32_t hi) {
    // A number out of range gives def, not the nearest limit: TimerTime=5 yields 180, not 10.
    const int32_t v = file.GetInt(key, def);
    return v >= lo && v <= hi ? v : def;
}

}  // namespace

std::filesystem::path ToolSettingsFile() {
    return UserToolsFile;
}

void ReadToolSettings(const std::filesystem::path& file, ToolState& state) {
    // A missing file (or a directory, a dangling link, an unreadable file) has no lines: every
    // value takes its default.
    const FileRead read = ReadFileCapped(file, kToolSettingsMaxBytes);
    ParseToolSettings(read.HasBytes() ? std::string_view(read.bytes) : std::string_view(), state);
}

void ParseToolSettings(std::string_view bytes, ToolState& state) {
    KeyValueFile f;
    f.SetLines(SplitLines(bytes));
    state.mode = Ranged(f, "ToolKind", kToolScript, 0, 3);
    state.timerSeconds = Ranged(f, "TimerTime", 180, 10, 2400);
    state.linkedTimer = Ranged(f, "RendouFlag", 0, 0, 1);
    state.offBeatSoundOff = Ranged(f, "RythmSoundOFFFlag", 0, 0, 1);
    state.announcementsOff = Ranged(f, "PaceGuideOFFflag", 0, 0, 1);
    state.tempo = Ranged(f, "CTempoNum", 60, 10, 240);
    state.beats = Ranged(f, "CRythmNum", 3, 1, 8);
    state.measures = Ranged(f, "CTimes0Num", 30, 0, 300);
    state.pace = Ranged(f, "MtrPaceC", 0, 0, 3);
    // Paces 2 and 3 hold only with one beat per measure, so this waits until both values are read:
    // beats 3 with pace 2 becomes pace 1.
    if (state.beats > 1 && state.pace > 1) state.pace = 1;
    // These five are not among the stored keys, so every read puts them back to fixed values; the
    // remaining fields, such as timerStart and scrollTop, keep what they had.
    state.interrupt = 0;
    state.nextTempo = 60;
    state.nextBeats = 3;
    state.nextMeasures = 30;
    state.nextPace = 0;
}

bool WriteToolSettings(const std::filesystem::path& file, const ToolState& state,
                       const std::string& scriptName) {
    KeyValueWriter w;
    w.Add("ToolKind", state.mode);
    w.Add("TimerTime", state.timerSeconds);
    w.Add("RendouFlag", state.linkedTimer);
    w.Add("RythmSoundOFFFlag", state.offBeatSoundOff);
    w.Add("PaceGuideOFFflag", state.announcementsOff);
    w.Add("CTempoNum", state.tempo);
    w.Add("CRythmNum", state.beats);
    w.Add("CTimes0Num", state.measures);
    w.Add("MtrPaceC", state.pace);
    w.Add("CstMetroName", scriptName);
    return w.Save(file);
}

}  // namespace lumetra
