#pragma once
// A training window's surroundings for a window test: a temporary start folder holding a
// control-panel layout file, default settings, and the program state a test changes (the step
// menu, the user data, the menu position), given back as they were when the sandbox ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"

namespace lumetra {

class TrainingSandbox {
  public:
    // The folder is named after prefix and the running test.
    explicit TrainingSandbox(const std::string& prefix) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = prefix + info->test_suite_name() + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps two runs of the suite (two build folders, CI beside a build) apart.
        folder = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "images");
        std::ofstream(folder / "images" / "ControlPanel.btn")
            << "close 10 10 40 30 CPClose\nprev 60 10 40 30 CPPrev\nstop 110 10 40 30 CPStop\n"
               "start 160 10 40 30 CPStart\nnext 210 10 40 30 CPNext\n";
        savedStart_ = StartFolder;
        StartFolder = folder;
        savedSettings_ = SettingsStore;
        SettingsStore = DefaultSettings();
        savedMenu_ = StepMenu;
        savedUser_ = UserData;
        savedPosition_ = MenuPosition;
    }

    ~TrainingSandbox() {
        StepMenu = savedMenu_;
        UserData = savedUser_;
        MenuPosition = savedPosition_;
        SettingsStore = savedSettings_;
        StartFolder = savedStart_;
        std::filesystem::remove_all(folder);
    }

    TrainingSandbox(const TrainingSandbox&) = delete;
    TrainingSandbox& operator=(const TrainingSandbox&) = delete;

    std::filesystem::path folder;

  private:
    std::filesystem::path savedStart_;
    Settings savedSettings_;
    StepMenuType savedMenu_{};
    UserDataRecord savedUser_;
    int32_t savedPosition_ = 0;
};

}  // namespace lumetra
