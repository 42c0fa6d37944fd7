#pragma once
// The memory drill through the training window (ExerciseWindowFixture). The start folder holds
// forty small one-colour illustrations and their list; score tables are recorded.

#include <QImage>
#include <QLabel>
#include <QWheelEvent>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "exercises/memory.h"
#include "tests/gui/exercise_window_fixture.h"

namespace lumetra::memory_tests {

namespace fs = std::filesystem;

// Virtual time from the start of a turn's wait to the flash: 1000 ms pause and the count-in.
inline constexpr uint64_t kFlashAfterMs = 1000 + 4500;

// The colour of test illustration k.
inline QColor SlotColour(int32_t k) {
    return QColor(QColor::fromHsv((k * 9) % 360, 200, 120 + (k % 4) * 40).rgb());
}

class MemoryFixture : public ExerciseWindowFixture {
  protected:
    void SetUp() override {
        BeginSandbox("lumetra_memory_", kKindBrain);
        WriteIllustrations(kIllustSlots, true);
        for (auto& e : StepMenu) e.param(2) = 0;
        UserData.UD_MEMO = 1;
        ResetMemory();
        MemScoreShown = [this](TMemScore& table) {
            tables.push_back(table.Table());
            tableExact.push_back(Memory.exact[1]);
            QTest::mouseClick(table.imgClose, Qt::LeftButton);
        };
        OpenWindow();
    }

    void TearDown() override {
        ResetMemory();
        MemScoreShown = nullptr;
        ExerciseWindowFixture::TearDown();
    }

    // count one-colour pictures "p<k>.bmp" and the list naming them; with the end mark or not.
    void WriteIllustrations(int32_t count, bool endMark, const std::string& extraFirst = {}) {
        fs::remove_all(folder / "illust");
        fs::create_directories(folder / "illust");
        std::ofstream list(folder / "illust" / kIllustListFile, std::ios::binary);
        if (!extraFirst.empty()) list << extraFirst << "\r\n";
        for (int32_t k = 0; k < count; ++k) {
            QImage picture(16, 16, QImage::Format_RGB32);
            picture.fill(SlotColour(k));
            const fs::path file = folder / "illust" / ("p" + std::to_string(k) + ".bmp");
            picture.save(QString::fromStdString(file.string()), "BMP");
            list << "  p" << k << ".bmp  picture " << k << "\r\n";
        }
        if (endMark) list << "999\r\n";
    }

    // The centre of a cell on the training screen (surface coordinates).
    static QPoint CellCentre(int32_t cell) {
        const MemoryState& m = Memory;
        return {m.gridLeft + (cell % m.level.columns) * kMemoryCellSize + kMemoryCellSize / 2,
                m.gridTop + (cell / m.level.columns) * kMemoryCellSize + kMemoryCellSize / 2};
    }
    // The same point on the screen panel, for real mouse events.
    QPoint PanelPoint(int32_t cell) const { return OnPanel(CellCentre(cell)); }

    // Picks illustration k in the list and clicks it into a cell.
    static void Put(int32_t k, int32_t cell) {
        ListPick(2 + kIllustSlotPitch * k + 30);
        const QPoint c = CellCentre(cell);
        MemoryPlace(c.x(), c.y());
    }
    // Places every shown illustration in its own cell.
    static void PutAllRight() {
        for (int32_t c = 0; c < Memory.level.columns * Memory.level.rows; ++c)
            if (Memory.shown[static_cast<size_t>(c)] >= 0)
                Put(Memory.shown[static_cast<size_t>(c)], c);
    }

    // Plays the learner: once each turn t is waiting for answers, runs answer(t) and ends the
    // turn (unless answer returns false). Polls every 50 ms of virtual time. (While a turn is
    // answered Memory.turn already counts it: t + 1.)
    void Learn(std::function<bool(int32_t turn)> answer) {
        learner = std::move(answer);
        answeredTurn = 0;
        sim.ScheduleAfter(50, [this] { Poll(); });
    }
    void Poll() {
        if (!TrainingRunning) return;
        if (Memory.answering && answeredTurn != Memory.turn - 1) {
            answeredTurn = Memory.turn - 1;
            shownByTurn.push_back(Memory.shown);
            if (learner(answeredTurn)) MemoryDone();
        }
        sim.ScheduleAfter(50, [this] { Poll(); });
    }

    std::vector<QImage> tables;
    std::vector<int32_t> tableExact;
    std::function<bool(int32_t)> learner;
    int32_t answeredTurn = 0;
    std::vector<std::array<int32_t, kMemoryMaxCells>> shownByTurn;
};

}  // namespace lumetra::memory_tests
