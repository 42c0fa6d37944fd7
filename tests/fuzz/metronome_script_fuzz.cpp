// The metronome script reader on any bytes: the script read is well-formed and normalised, and
// a save of it reads back the same when its lines fit the reader's line length.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/settings/settings.h"
#include "platform/keyvalue.h"
#include "platform/simulated_host.h"
#include "tools/metronome_script.h"

namespace {

namespace fs = std::filesystem;
using namespace lumetra;

// One folder per process, named by its id; folders of processes that are gone are removed
// (libFuzzer ends with _Exit, so nothing runs at exit).
const fs::path& FuzzFolder() {
    static const fs::path folder = [] {
        const std::string prefix = "lumetra-fuzz-script-";
        const fs::path tmp = fs::temp_directory_path();
        std::error_code ec;
        for (const auto& d : fs::directory_iterator(tmp, ec)) {
            const std::string name = d.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                fs::remove_all(d.path(), ec);
        }
        const fs::path made = tmp / (prefix + std::to_string(getpid()));
        fs::remove_all(made, ec);
        fs::create_directories(made, ec);
        if (ec) abort();
        return made;
    }();
    return folder;
}

bool InRange(int32_t v, int32_t lo, int32_t hi) {
    return v >= lo && v <= hi;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void CheckWellFormed(const MetronomeScript& s) {
    const int32_t end = s.endIndex;
    if (end < 0 || end >= kScriptSlots || s.lines[end].command != kCmdEND_) abort();
    for (int32_t i = 0; i < kScriptSlots; ++i) {
        const ScriptLine& l = s.lines[i];
        if (i > end) {
            if (!l.Empty()) abort();
            continue;
        }
        if (l.Empty() || (i < end && l.command == kCmdEND_)) abort();
        if (l.text.size() > kScriptTextMax || l.text.find('\0') != std::string::npos) abort();
        for (char c : l.text)
            if (IsBlank(c)) abort();
        if (l.command == kCmdUnknown) continue;
        if (l.command < 0 || l.command >= kScriptCommandCount) abort();
        const auto& n = l.numbers;
        const bool keepsText =
            l.command == kCmdM_SM || l.command == kCmdM_PG || l.command == kCmdSTPD;
        if (!keepsText && !l.text.empty()) abort();
        switch (l.command) {
            case kCmdMTRN:
                if (!InRange(n[0], 10, 240) || !InRange(n[1], 1, 8) || !InRange(n[2], 0, 3) ||
                    !InRange(n[3], 1, 240))
                    abort();
                break;
            case kCmdT_BP:
            case kCmdT_NB:
            case kCmdSMSP:
            case kCmdRDSP:
                if (!InRange(n[0], 10, 2400) || n[1] != -1 || n[2] != -1 || n[3] != -1) abort();
                break;
            default:
                for (int32_t v : n)
                    if (v != -1) abort();
        }
        if (l.seconds < 0) abort();
    }
}

// Every line of a saved script fits one read of the loader (98 bytes before CR LF).
bool LinesFit(std::string_view bytes) {
    size_t start = 0;
    for (size_t i = bytes.find("\r\n"); i != std::string_view::npos;
         start = i + 2, i = bytes.find("\r\n", start))
        if (i - start > kScriptLineBuffer - 2) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SimulatedHost sim;
    SetHost(&sim);
    StartFolder = FuzzFolder();
    if (!SaveBytesAtomically(StartFolder / "in.mt6",
                             std::string_view(reinterpret_cast<const char*>(data), size)))
        abort();

    MetronomeScript script;
    script.modified = 1;
    const int32_t read = script.LoadScript("in.mt6");
    if (read < 0 || read > kScriptSlots || script.modified != 0) abort();
    CheckWellFormed(script);
    const int32_t minutes = script.TotalMinutes();
    if (script.NormaliseScript() != minutes) abort();

    const std::string saved = script.Serialise();
    if (!script.SaveScript("out.mt6") || !sim.MessageBoxes().empty()) abort();
    MetronomeScript again;
    if (again.LoadScript("out.mt6") < 0) abort();
    CheckWellFormed(again);
    if (LinesFit(saved)) {
        // A save cut before an unknown line has no "END_"; the reader gives it one.
        const std::string expected = saved.ends_with("END_\t-1\t-1\t-1\t-1\t\r\n")
                                         ? saved
                                         : saved + "END_\t-1\t-1\t-1\t-1\t\r\n";
        if (again.Serialise() != expected) abort();
    }
    SetHost(nullptr);
    return 0;
}
