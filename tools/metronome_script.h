#pragma once
// Metronome scripts ("カスタムメトロノームデータ", ".mt6"): the list of lines that the script
// player walks during a metronome-paced training, and the operations that load, check,
// terminate and save it. One MetronomeScript is held by the tools window.
//
// A line is a command code with four numbers and a text. The file is Shift-JIS text, one line
// per script line: the keyword, the four numbers and the text separated by TABs when written,
// by any run of white space when read (so a text ends at its first space). A physical line is
// read in pieces of at most 99 bytes, the rest of a longer line being read as the next line.
// At most 99 lines are read, up to and including the "END_" line.
//
// Also here: the file name rule of an entry's script and the free metronome's log
// ("Data/metro.dat"), which uses the same line form.
//
// UI thread only (SaveScript may show a message box through the host).

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace lumetra {

// Command codes: the index used everywhere in the program.
enum ScriptCommand : int32_t {
    kCmdEmpty = -1,  // an empty slot
    kCmdMTRN = 0,    // metronome block: tempo, beats per measure, pace, measures
    kCmdM_ON = 1,    // announcements on
    kCmdM_OF = 2,    // announcements off
    kCmdS_ON = 3,    // off-beat sound on
    kCmdS_OF = 4,    // off-beat sound off
    kCmdT_BP = 5,    // background countdown with a count-in: seconds
    kCmdT_NB = 6,    // background countdown with a beep: seconds
    kCmdTEND = 7,    // wait for the countdown
    kCmdSMSP = 8,    // chase speed measurement: seconds
    kCmdRDSP = 9,    // reading speed measurement: seconds
    kCmdPGSP = 10,   // page-catch input level check
    kCmdM_SM = 11,   // voice: smooth chase
    kCmdM_PG = 12,   // voice: page catch
    kCmdSDST = 13,   // effect: start count-in
    kCmdSDPI = 14,   // effect: "pi"
    kCmdSDPP = 15,   // effect: "pipi"
    kCmdSTPD = 16,   // stop dialog with the line's text
    kCmdEND_ = 17,   // end of the script
    kCmdUnknown = 20,
};

constexpr int32_t kScriptCommandCount = 18;
constexpr int32_t kScriptSlots = 99;
// A line's text holds at most this many bytes (and its terminator in the file's own terms).
constexpr size_t kScriptTextMax = 255;
// The read buffer of one physical line: at most 99 bytes of it are one script line.
constexpr size_t kScriptLineBuffer = 100;
// Bytes of a script file read at most: 99 lines of the line buffer many times over, so that
// blank lines, which take no slot, cannot make a load take long.
constexpr size_t kScriptFileMaxBytes = 1024 * 1024;

struct ScriptCommandInfo {
    const char* keyword;     // the file's keyword, compared exactly
    const char* editorItem;  // the editor's item text (UTF-8)
};

// The command table, indexed by code 0..17.
extern const std::array<ScriptCommandInfo, kScriptCommandCount> kScriptCommands;

// The code of a keyword: 0..17 from the table, kCmdUnknown for any other text.
int32_t CommandCode(std::string_view keyword);
// The keyword of a code 0..17; empty for any other code.
std::string_view CommandKeyword(int32_t code);

// The list column of a pace 0..3 ("1P", "1L", "2L", "3L"), the launcher's name ("1pg", "1ln",
// "2ln", "3ln") and the editor's item ("１頁", "１行", "２行", "３行", UTF-8). Empty outside 0..3.
std::string_view PaceColumnText(int32_t pace);
std::string_view PaceLauncherText(int32_t pace);
std::string_view PaceEditorItem(int32_t pace);

struct ScriptLine {
    int32_t command = kCmdEmpty;
    std::array<int32_t, 4> numbers{-1, -1, -1, -1};
    std::string text;  // Shift-JIS, at most kScriptTextMax bytes
    int32_t seconds = 0;

    bool Empty() const { return command == kCmdEmpty; }
    void Clear() { *this = ScriptLine{}; }
    // The named numbers of an "MTRN" line.
    int32_t Tempo() const { return numbers[0]; }
    int32_t Beats() const { return numbers[1]; }
    int32_t Pace() const { return numbers[2]; }
    int32_t Measures() const { return numbers[3]; }
};

struct MetronomeScript {
    std::array<ScriptLine, kScriptSlots> lines;
    int32_t endIndex = 0;  // index of the "END_" line
    int32_t modified = 0;

    MetronomeScript() { Reset(); }

    // Every slot empty (not even "END_"); endIndex and modified untouched.
    void ClearScript();
    // ClearScript and TerminateScript: the empty script, one "END_" line.
    void Reset();

    // Fills the script from a file (relative paths against StartFolder). -1 when the file is
    // missing or cannot be opened (the script is then the single "END_" line), otherwise the
    // number of lines read (blank lines take no slot and are not counted). Afterwards the
    // script is normalised and terminated, modified 0.
    int32_t LoadScript(const std::filesystem::path& path);
    // Writes the script atomically (the lines before the first empty or code-20 slot, up to and
    // including "END_"). On failure shows "カスタムメトロノームファイルの保存に失敗しました。"
    // (caption "確認", warning icon) and returns false; the old file and the script stay.
    bool SaveScript(const std::filesystem::path& path);
    // The bytes SaveScript writes (CRLF line ends).
    std::string Serialise() const;
    // Checks every line's numbers against the ranges of its command, computes the lines'
    // seconds and endIndex, and returns the total running time in whole minutes (half up).
    int32_t NormaliseScript();
    // One "END_" line, empty slots after it, endIndex on it. When all 99 slots hold lines and
    // none is "END_", the last slot becomes "END_".
    void TerminateScript();
    // The total running time in minutes, from the lines' seconds (as NormaliseScript returns).
    int32_t TotalMinutes() const;
};

// The script file of a training entry: the entry's file with its extension changed to ".mt6"
// when that file exists in StartFolder, otherwise "Step%02d-%s.mt6" from the step and the kind's
// catalogue suffix. entryFile and suffix are Shift-JIS; so is the result.
std::string EntryScriptName(const std::string& entryFile, int32_t step,
                            const std::string& catalogueSuffix);

// The free metronome's log, "Data/metro.dat" in the writable folder, opened for appending. Its
// lines end in CR LF like every text file of the run folder. Writing is best effort: a log that
// cannot be opened leaves every call a no-op.
class MetronomeLog {
  public:
    MetronomeLog() = default;
    ~MetronomeLog() { Close(); }
    MetronomeLog(const MetronomeLog&) = delete;
    MetronomeLog& operator=(const MetronomeLog&) = delete;

    // Opens the log and writes the header line with the host's calendar time. False when it
    // cannot be opened.
    bool Open();
    bool IsOpen() const { return file_ != nullptr; }
    // "M_ON"/"M_OF" and "S_ON"/"S_OF" lines when a switch differs from the value last written
    // (always at the first call).
    void WriteSwitches(int32_t announcementsOff, int32_t offBeatSoundOff);
    // "MTRN\t%d\t%d\t%d\t%d" after a block.
    void WriteBlock(int32_t tempo, int32_t beats, int32_t pace, int32_t measuresShown);
    // The "END_" line and an empty line, then closes the file.
    void Close();

    // The header line for a calendar time in seconds (local time): "yyyy/mm/dd  hh:mm \r\n".
    static std::string HeaderLine(int64_t seconds);

  private:
    std::FILE* file_ = nullptr;
    int32_t lastAnnouncementsOff_ = -1;
    int32_t lastOffBeatSoundOff_ = -1;
};

}  // namespace lumetra
