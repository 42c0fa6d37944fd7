/*
 * Lets tests run the training engine on simulated time and read what it reported. EngineTest
 * installs sim as the host and window as both display and hooks, and resets the global clock,
 * speed and progress, so a test starts with training stopped. RecordingWindow logs each call in a
 * vector, the hook calls with the host's time in milliseconds.
 */
#pragma once
// A simulated host, one current entry at position 0, and recording stand-ins for the training
// window's displays and hooks.

#include <gtest/gtest.h>

#include <vector>

#include "curriculum/catalogue.h"
#include "engine/speed_model.h"
#include "engine/training_display.h"
#include "engine/training_timer.h"
#include "platform/simulated_host.h"

namespace lumetra {

class RecordingWindow : public TrainingDisplay, public TrainingHooks {
  public:
    explicit RecordingWindow(SimulatedHost& sim) : sim_(sim) {}
    void ShowSpeed(int32_t level) override { speeds.push_back(level); }
    void ShowTime(int32_t percent) override { times.push_back(percent); }
    // Ends the training itself, flag and timer both, besides noting the time, so the engine is
    // left stopped.
    void FinishTraining() override {
        TrainingRunning = 0;
        StopTrainingTimer();
        finishedAtMs.push_back(sim_.NowMs());
    }
    void SwitchUnreadableOff() override { unreadableOffAtMs.push_back(sim_.NowMs()); }

    std::vector<int32_t> speeds;
    std::vector<int32_t> times;
    std::vector<uint64_t> finishedAtMs;
    std::vector<uint64_t> unreadableOffAtMs;

  private:
    SimulatedHost& sim_;
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHost(&sim);
        SetTrainingDisplay(&window);
        SetTrainingHooks(&window);
        TrainingRunning = 0;
        TrainingClock = IntervalClock{};
        TrainingSpeed = SpeedModel{};
        TrainingTime = TrainingProgress{};
        savedMenu = StepMenu;
        savedPosition = MenuPosition;
        MenuPosition = 0;
    }
    void TearDown() override {
        // The timer is stopped while the host is still installed; the host is removed last.
        StopTrainingTimer();
        TrainingRunning = 0;
        StepMenu = savedMenu;
        MenuPosition = savedPosition;
        SetTrainingDisplay(nullptr);
        SetTrainingHooks(nullptr);
        SetHost(nullptr);
    }

    // Makes the current entry a catalogue copy of kind with the given time, level and mode.
    TrainingEntry& UseEntry(int32_t kind, int32_t time, int32_t level, int32_t mode) {
        // A reference into StepMenu, so changes through the returned entry act on the live menu.
        TrainingEntry& e = StepMenu[0];
        e = CatalogueRow(kind);
        e.param(8) = time;
        e.param(9) = level;
        e.param(10) = mode;
        return e;
    }

    // Declared before window, which holds a reference to it and so must be destroyed first.
    SimulatedHost sim;
    RecordingWindow window{sim};
    StepMenuType savedMenu{};
    int32_t savedPosition = 0;
};

}  // namespace lumetra
