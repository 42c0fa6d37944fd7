#pragma once
// A temporary start folder with the launcher's layout file and a list picture whose rows are
// told apart by colour, the simulated host installed, and the shared state reset.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/timing/timing.h"
#include "platform/simulated_host.h"

namespace lumetra::testing_support {

namespace fs = std::filesystem;

// The colour of row k (1..21) of the test list picture.
inline QColor RowColour(int k) {
    if (k == 21) return QColor(255, 255, 255);
    return QColor(10 * k, 250 - 10 * k, (37 * k) % 256);
}

inline void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

inline std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline constexpr const char* kLayout =
    "btnExit 468 272 152 36 TW-Exit\r\n"
    "btnStart 468 62 152 50 TW-Start\r\n"
    "btnReport 468 172 152 36 TW-Report\r\n"
    "btnSpare 468 218 152 36 TW-Spare\r\n"
    "btnStep 468 124 152 36 TW-Step\r\n";

class StartFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "launcher-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        SetHost(&host_);
        StartFolder = folder_;
        SettingsStore = DefaultSettings();
        UserData = UserDataRecord{};
        StepMenu = DefaultMenu();
        MenuPosition = 0;
        TrainingRunning = 0;
    }
    void TearDown() override {
        TrainingRunning = 0;
        SetHost(nullptr);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // The layout file, the list picture and the button pictures of a complete run folder.
    void WriteImages(bool withLayout = true) {
        if (withLayout) WriteFile(folder_ / "images" / "TWButtons.btn", kLayout);
        QImage list(145, 21 * 14, QImage::Format_RGB32);
        QPainter p(&list);
        for (int k = 1; k <= 21; ++k) p.fillRect(0, (k - 1) * 14, 145, 14, RowColour(k));
        p.end();
        list.save(QString::fromStdString((folder_ / "images" / "TrnList.bmp").string()), "BMP");
        for (const char* base : {"TW-Exit", "TW-Start", "TW-Report", "TW-Spare", "TW-Step"}) {
            QImage released(152, 50, QImage::Format_RGB32), pressed(152, 50, QImage::Format_RGB32);
            released.fill(Qt::darkBlue);
            pressed.fill(Qt::yellow);
            const auto dir = folder_ / "images";
            released.save(QString::fromStdString((dir / (std::string(base) + ".bmp")).string()));
            pressed.save(QString::fromStdString((dir / (std::string(base) + "-ON.bmp")).string()));
        }
    }
    // A user folder "user" under the start folder, named in the settings.
    void MakeUserFolder() {
        fs::create_directories(folder_ / "user");
        SettingsStore.UserFolder = DefaultUserFolder();
    }

    SimulatedHost host_;
    fs::path folder_;
};

}  // namespace lumetra::testing_support
