#pragma once
// Each test gets its own start folder with a "user" sub-folder, a simulated host and the
// curriculum's globals at their start-of-run values; everything is removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/user_data.h"
#include "platform/host.h"
#include "platform/keyvalue.h"
#include "platform/simulated_host.h"
#include "platform/sjis.h"

namespace lumetra::testing {

namespace fs = std::filesystem;

inline void WriteBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const fs::path& p) { return ReadFileBytes(p).value_or("<missing>"); }

// The UTF-8 text of the message boxes shown so far.
inline std::vector<std::string> BoxTexts(const SimulatedHost& h) {
    std::vector<std::string> out;
    for (const auto& b : h.MessageBoxes()) out.push_back(b.text);
    return out;
}

class CurriculumTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        start_ = fs::temp_directory_path() /
                 ("lumetra-curriculum-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(start_ / "user");
        fs::create_directories(start_ / "contents");
        SetHost(&sim_);
        StartFolder = start_;
        ContentsFolder.clear();
        SettingsStore = Settings{};
        UserData = UserDataRecord{};
        StepMenu = StepMenuType{};
        MenuPosition = 0;
        CurriculumSlots = CurriculumHooks{};
        UserMenuFile.clear();
        UserDataFile.clear();
    }
    void TearDown() override {
        SetHost(nullptr);
        std::error_code ec;
        fs::permissions(start_ / "user", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(start_, ec);
    }

    // Settings read from the (possibly absent) settings file and the per-user paths built.
    void StartUp() {
        LoadSettings();
        BuildUserPaths();
    }

    fs::path start_;
    SimulatedHost sim_;
};

}  // namespace lumetra::testing
