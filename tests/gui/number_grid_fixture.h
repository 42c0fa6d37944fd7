#pragma once
// The number grid with the training window on the offscreen platform and the simulated host
// (fixed calendar time, so the grids repeat). Effects are recorded instead of played; the level
// message's music is recorded too.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <fstream>
#include <memory>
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
#include "exercises/levels.h"
#include "exercises/number_grid.h"
#include "exercises/registry.h"
#include "platform/simulated_host.h"
#include "text/screen_writer.h"
#include "tests/gui/training_sandbox.h"

namespace lumetra::number_grid_tests {

namespace fs = std::filesystem;

// Virtual time from the start of a training to the grid on the screen: the count-in.
inline constexpr uint64_t kCountInMs = 4500;

class GridFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHost(&sim);
        sandbox.emplace("lumetra_grid_");
        folder = sandbox->folder;
        for (auto& e : StepMenu) e = CatalogueRow(kKindNumber);
        MenuPosition = 0;
        PreparedPosition = 0;
        TrainingRunning = 0;
        UserData.UD_SIYA = 1;
        ResetNumberGrid();
        ClearExercises();
        RegisterExercises();
        PeerSlots.PlayEffect = [this](int32_t n) { effects.push_back(n); };
        LauncherSlots = LauncherSlotTable{};
        LevelMusic.Play = [this](const fs::path& f) { music.push_back(f); };
        LevelMusic.Stop = [this] { ++musicStops; };
        LevelMessageShown = [this](const std::string& t) { messages.push_back(t); };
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
        ClearExercises();
        ResetNumberGrid();
        SetHost(nullptr);
        sandbox.reset();  // the state as it was, and the folder removed
    }

    TrainingEntry& Entry() { return StepMenu[static_cast<size_t>(MenuPosition)]; }

    // The centre of the cell holding symbol k of the grid on the screen (screen coordinates).
    QPoint CentreOf(int32_t k) const {
        const NumberGridState& g = NumberGrid;
        const int32_t cell = g.cellOfSymbol[static_cast<size_t>(k - g.firstSymbol)];
        return {g.originX + (cell % g.size) * g.cellSize + g.cellSize / 2,
                g.originY + (cell / g.size) * g.cellSize + g.cellSize / 2};
    }

    // Clicks symbol k on the screen panel as the mouse would.
    void MouseOn(int32_t k) {
        const QPoint at = CentreOf(k) + QPoint((window->pnlScreen->width() - ScreenWidth) / 2,
                                               (window->pnlScreen->height() - ScreenHeight) / 2);
        QTest::mouseClick(window->pnlScreen, Qt::LeftButton, {}, at);
    }

    // Schedules clicks on every symbol in order, the first firstMs after the grid appears and
    // then one every periodMs (measured from the previous click's start).
    void ClickAllInOrder(uint64_t firstMs, uint64_t periodMs) {
        sim.ScheduleAfter(kCountInMs + firstMs, [this, periodMs] { ClickNext(periodMs); });
    }
    void ClickNext(uint64_t periodMs) {
        if (!TrainingRunning || NumberGrid.newGrid) return;
        const int32_t k = NumberGrid.nextSymbol;
        sim.ScheduleAfter(periodMs, [this, periodMs] { ClickNext(periodMs); });
        NumberGridClick(CentreOf(k).x(), CentreOf(k).y());
    }

    // One run of the current entry from its start to the finish.
    void RunGrid(uint64_t firstMs, uint64_t periodMs) {
        ClickAllInOrder(firstMs, periodMs);
        window->StartTraining();
    }

    std::string ProgressText() const { return window->lblBrainMess->text().toStdString(); }

    SimulatedHost sim;
    std::optional<TrainingSandbox> sandbox;
    fs::path folder;
    std::unique_ptr<TMainWindow> window;
    std::vector<int32_t> effects;
    std::vector<fs::path> music;
    int musicStops = 0;
    std::vector<std::string> messages;
};

inline int Count(const std::vector<int32_t>& v, int32_t n) {
    return static_cast<int>(std::count(v.begin(), v.end(), n));
}

}  // namespace lumetra::number_grid_tests
