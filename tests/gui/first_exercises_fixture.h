#pragma once
// The eye movement, frame and scatter exercises with the training window on the offscreen
// platform and the simulated host (fixed calendar time, so the random numbers repeat). The sound
// service is replaced by a list of the effects asked for.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <fstream>
#include <memory>
#include <vector>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/launcher_slots.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "engine/speed_model.h"
#include "engine/training_timer.h"
#include "exercises/registry.h"
#include "platform/simulated_host.h"
#include "text/screen_writer.h"
#include "tests/gui/training_sandbox.h"
#include "text/training_text.h"

namespace lumetra::first_exercises {

namespace fs = std::filesystem;

// How the short beep of the eye movement shows in the list of effects asked for.
inline constexpr int32_t kEyeBeepEffect = -1;

class ExerciseFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHost(&sim);
        sandbox.emplace("lumetra_firstex_");
        folder = sandbox->folder;
        for (size_t i = 0; i < StepMenu.size(); ++i) StepMenu[i] = CatalogueRow(kKindNumber);
        MenuPosition = 0;
        PreparedPosition = 0;
        TrainingRunning = 0;
        ClearExercises();
        RegisterExercises();
        PeerSlots.OpenTrainingText = [](const std::string&) { return true; };
        PeerSlots.CloseTrainingText = [this] { ++textsClosed; };
        PeerSlots.PlayEffect = [this](int32_t n) { effects.push_back(n); };
        PeerSlots.PlayBeep = [this] { effects.push_back(kEyeBeepEffect); };
        LauncherSlots = LauncherSlotTable{};
        window = std::make_unique<TMainWindow>();
        window->show();
        window->LayoutMainWindow();
        sim.ClearRecords();  // the control panel's missing button pictures
    }

    void TearDown() override {
        window.reset();
        StopTrainingTimer();
        TrainingRunning = 0;
        PeerSlots = PeerSlotTable{};
        LauncherSlots = LauncherSlotTable{};
        ClearExercises();
        SetHost(nullptr);
        sandbox.reset();  // the state as it was, and the folder removed
    }

    // The current entry made a catalogue copy of kind with a training time.
    TrainingEntry& Use(int32_t kind, int32_t minutes) {
        TrainingEntry& e = StepMenu[static_cast<size_t>(MenuPosition)];
        e = CatalogueRow(kind);
        e.param(8) = minutes;
        return e;
    }

    // The training screen as the exercises see it, without a new window layout.
    void ScreenOf(int32_t w, int32_t h) {
        ScreenWidth = w;
        ScreenHeight = h;
        SetScreenSize(w, h);
    }

    void Key(int key) { QTest::keyClick(window.get(), static_cast<Qt::Key>(key)); }

    // The effects asked for, without the hop beeps of the eye movement.
    std::vector<int32_t> EffectsWithout(int32_t effect) const {
        std::vector<int32_t> v;
        std::copy_if(effects.begin(), effects.end(), std::back_inserter(v),
                     [effect](int32_t n) { return n != effect; });
        return v;
    }

    // Runs action every periodMs of virtual time from now on, until it returns false.
    void Every(uint64_t periodMs, std::function<bool()> action) {
        sim.ScheduleAfter(periodMs, [this, periodMs, action] {
            if (action()) Every(periodMs, action);
        });
    }

    SimulatedHost sim;
    std::optional<TrainingSandbox> sandbox;
    fs::path folder;
    std::unique_ptr<TMainWindow> window;
    std::vector<int32_t> effects;
    int textsClosed = 0;
};

inline QRgb Rgb(int r, int g, int b) {
    return qRgb(r, g, b);
}

}  // namespace lumetra::first_exercises
