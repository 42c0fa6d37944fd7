#pragma once
// Shared set-up of the curriculum fuzzers: one temporary start folder per process with a "user"
// sub-folder, a simulated host (boxes answered and recorded, never shown) and the globals of a
// fresh run before every input.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/user_data.h"
#include "platform/host.h"
#include "platform/keyvalue.h"
#include "platform/simulated_host.h"

namespace lumetra::fuzzing {

// libFuzzer ends a run with _Exit, so nothing can remove the folder at exit; instead each process
// names its folder by its id and removes the folders of processes that are gone.
inline const std::filesystem::path& FuzzFolder() {
    static const std::filesystem::path folder = [] {
        namespace fs = std::filesystem;
        const std::string prefix = "lumetra-fuzz-curriculum-";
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
        fs::create_directories(made / "user", ec);
        if (ec) abort();
        return made;
    }();
    return folder;
}

// A new run in the fuzz folder: defaults everywhere, the per-user paths built, a fresh host.
inline std::unique_ptr<SimulatedHost> FreshRun() {
    auto sim = std::make_unique<SimulatedHost>();
    SetHost(sim.get());
    StartFolder = FuzzFolder();
    ContentsFolder = StartFolder / "contents";
    SettingsStore = DefaultSettings();
    SettingsStore.UserFolder = DefaultUserFolder();
    UserData = UserDataRecord{};
    StepMenu = StepMenuType{};
    MenuPosition = 0;
    CurriculumSlots = CurriculumHooks{};
    BuildUserPaths();
    return sim;
}

inline void WriteInput(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    if (!SaveBytesAtomically(file, std::string_view(reinterpret_cast<const char*>(data), size)))
        abort();
}

// Every entry of the menu in the form the normalisation gives: a parameter the kind does not use
// is -1, except the reading test's fixed counts and times.
inline void CheckMenuIsValid() {
    for (const auto& e : StepMenu) {
        if (e.kind < 0 || e.kind >= kKindCount) abort();
        if (e.name != KindCatalogue()[e.kind].name) abort();
        for (int i = 0; i < 10; ++i) {
            if (e.kind == kKindTests && i >= 2 && i <= 6) continue;
            if (KindCatalogue()[e.kind].params[i] == -1 && e.params[i] != -1) abort();
        }
        if (e.kind == kKindTests && (e.param(3) != 5 || e.param(4) != 180 || e.param(5) != 3 ||
                                     e.param(6) != 30 || e.param(7) != 1))
            abort();
    }
}

}  // namespace lumetra::fuzzing
