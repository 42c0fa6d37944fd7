#pragma once
// The kimorimi and flash-recall exercises with the training window on the offscreen platform and
// the simulated host. Effects, level messages and answer dialogs are recorded; the answer dialog
// is answered by the test's `answer` function (nullopt presses Escape).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/launcher_slots.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "engine/training_timer.h"
#include "exercises/flash_recall.h"
#include "exercises/kimorimi.h"
#include "exercises/levels.h"
#include "exercises/registry.h"
#include "exercises/scatter.h"
#include "platform/simulated_host.h"
#include "platform/sjis.h"
#include "text/screen_writer.h"
#include "tests/gui/training_sandbox.h"

namespace lumetra::kimorimi_tests {

namespace fs = std::filesystem;

class BrainFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHost(&sim);
        sandbox.emplace("lumetra_kimo_");
        folder = sandbox->folder;
        for (auto& e : StepMenu) e = CatalogueRow(kKindBrain);
        MenuPosition = 0;
        PreparedPosition = 0;
        TrainingRunning = 0;
        ClearExercises();
        RegisterExercises();
        PeerSlots.PlayEffect = [this](int32_t n) { effects.push_back(n); };
        PeerSlots.StartSignal = [this] {
            signalMs = sim.NowMs();
            if (atSignal) atSignal();
            PumpWait(4500);
        };
        LauncherSlots = LauncherSlotTable{};
        LevelMusic.Play = [](const fs::path&) {};
        LevelMusic.Stop = [] {};
        LevelMessageShown = [this](const std::string& t) { messages.push_back(t); };
        AnswerDialogOpened = [this](TKimorimiWindow& d) { Answer(d); };
        window = std::make_unique<TMainWindow>();
        window->show();
        window->LayoutMainWindow();
        sim.ClearRecords();
    }

    void TearDown() override {
        window.reset();
        StopTrainingTimer();
        TrainingRunning = 0;
        PeerSlots = PeerSlotTable{};
        LauncherSlots = LauncherSlotTable{};
        LevelMusic = LevelMusicSlots{};
        LevelMessageShown = nullptr;
        AnswerDialogOpened = nullptr;
        ClearExercises();
        SetHost(nullptr);
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        sandbox.reset();  // the state as it was, and the folder removed
    }

    TrainingEntry& Entry() { return StepMenu[static_cast<size_t>(MenuPosition)]; }

    // Types the answer into the box as the keyboard would and presses Enter (Escape for none).
    void Answer(TKimorimiWindow& d) {
        dialogMs.push_back(sim.NowMs());
        EXPECT_TRUE(d.edtTEXT->text().isEmpty());
        const std::optional<std::string> text =
            answer ? answer(static_cast<int32_t>(dialogMs.size()) - 1) : std::nullopt;
        if (!text) {
            QTest::keyClick(d.edtTEXT, Qt::Key_Escape);
            return;
        }
        d.edtTEXT->setText(QString::fromStdString(*text));
        QTest::keyClick(d.edtTEXT, Qt::Key_Return);
    }

    // Copies a file of the run folder (the shipped content) into the start folder.
    void CopyShipped(const char* name) {
        fs::copy_file(fs::path(LUMETRA_DIST_DIR) / name, folder / name,
                      fs::copy_options::overwrite_existing);
    }
    // Writes a UTF-8 text as a Shift-JIS file of CRLF lines into the start folder.
    void WriteSjis(const char* name, const std::vector<std::string>& lines) {
        std::ofstream out(folder / name, std::ios::binary);
        for (const auto& l : lines) out << sjis::FromUtf8(l) << "\r\n";
    }

    void Run(int32_t subKind, int32_t level) {
        dialogMs.clear();
        Entry() = CatalogueRow(kKindBrain);
        Entry().param(2) = subKind;
        if (subKind == 1) UserData.UD_KIMO = level;
        if (subKind == 2) UserData.UD_IMAG = level;
        window->PrepareEntry();
        window->StartTraining();
    }

    // The box around everything on the screen image that differs from its corner pixel.
    static QRect InkOnScreen() {
        const QRgb ground = ScreenImage.pixel(0, 0);
        QRect box;
        for (int y = 0; y < ScreenImage.height(); ++y)
            for (int x = 0; x < ScreenImage.width(); ++x)
                if (ScreenImage.pixel(x, y) != ground) box |= QRect(x, y, 1, 1);
        return box;
    }

    int Count(int32_t effect) const {
        return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
    }

    SimulatedHost sim;
    std::optional<TrainingSandbox> sandbox;
    fs::path folder;
    std::unique_ptr<TMainWindow> window;
    std::vector<int32_t> effects;
    std::vector<std::string> messages;
    std::vector<uint64_t> dialogMs;
    uint64_t signalMs = 0;
    std::function<void()> atSignal;
    std::function<std::optional<std::string>(int32_t index)> answer;
};

}  // namespace lumetra::kimorimi_tests
