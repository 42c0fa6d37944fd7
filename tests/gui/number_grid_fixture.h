#pragma once
// The number grid through the training window (ExerciseWindowFixture).

#include <QLabel>
#include <string>

#include "exercises/number_grid.h"
#include "tests/gui/exercise_window_fixture.h"

namespace lumetra::number_grid_tests {

namespace fs = std::filesystem;

// Virtual time from the start of a training to the grid on the screen: the count-in.
inline constexpr uint64_t kCountInMs = 4500;

class GridFixture : public ExerciseWindowFixture {
  protected:
    void SetUp() override {
        BeginSandbox("lumetra_grid_", kKindNumber);
        UserData.UD_SIYA = 1;
        ResetNumberGrid();
        OpenWindow();
    }

    void TearDown() override {
        ExerciseWindowFixture::TearDown();
        ResetNumberGrid();
    }

    // The centre of the cell holding symbol k of the grid on the screen (screen coordinates).
    QPoint CentreOf(int32_t k) const {
        const NumberGridState& g = NumberGrid;
        const int32_t cell = g.cellOfSymbol[static_cast<size_t>(k - g.firstSymbol)];
        return {g.originX + (cell % g.size) * g.cellSize + g.cellSize / 2,
                g.originY + (cell / g.size) * g.cellSize + g.cellSize / 2};
    }

    // Clicks symbol k on the screen panel as the mouse would.
    void MouseOn(int32_t k) { ClickScreen(CentreOf(k)); }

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
};

inline int Count(const std::vector<int32_t>& v, int32_t n) {
    return static_cast<int>(std::count(v.begin(), v.end(), n));
}

}  // namespace lumetra::number_grid_tests
