// The tool settings reader on any bytes: every value read lies in its range, whatever the lines,
// and a save of what was read reads back the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/tool_settings.h"

namespace {

bool In(int32_t v, int32_t lo, int32_t hi) {
    return v >= lo && v <= hi;
}

void Check(const lumetra::ToolState& s) {
    if (!In(s.mode, 0, 3) || !In(s.timerSeconds, 10, 2400) || !In(s.linkedTimer, 0, 1) ||
        !In(s.offBeatSoundOff, 0, 1) || !In(s.announcementsOff, 0, 1) || !In(s.tempo, 10, 240) ||
        !In(s.beats, 1, 8) || !In(s.measures, 0, 300) || !In(s.pace, 0, 3))
        std::abort();
    if (s.beats > 1 && s.pace > 1) std::abort();
}

bool Same(const lumetra::ToolState& a, const lumetra::ToolState& b) {
    return a.mode == b.mode && a.timerSeconds == b.timerSeconds && a.linkedTimer == b.linkedTimer &&
           a.offBeatSoundOff == b.offBeatSoundOff && a.announcementsOff == b.announcementsOff &&
           a.tempo == b.tempo && a.beats == b.beats && a.measures == b.measures && a.pace == b.pace;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    lumetra::ToolState state;
    lumetra::ParseToolSettings(bytes, state);
    Check(state);

    // About one input in 64, chosen by its bytes, also goes through a save and a read back: a
    // save is a file written, flushed and renamed, far slower than the parse.
    if ((size + (size > 0 ? data[0] : 0)) % 64 != 0) return 0;
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("lumetra-fuzz-tools-" + std::to_string(getpid()) + ".mtd");
    if (!lumetra::WriteToolSettings(file, state, "")) std::abort();
    lumetra::ToolState again;
    lumetra::ReadToolSettings(file, again);
    std::filesystem::remove(file);
    if (!Same(state, again)) std::abort();
    return 0;
}
