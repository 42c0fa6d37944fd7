#pragma once
// The contract between the training controller and an exercise kind.
//
// Each kind has one Exercise object, registered for its kind number at start-up
// (RegisterExercise, usually from the kind's own file through exercises/registry.cpp). The
// controller calls, for the current entry:
//
//   Prepare      PrepareEntry: the entry is shown in the training window (newlySelected when
//                another position was prepared before); adjust the entry's parameters
//   Start        StartTraining, after the control panel and the direction are set: the kind's
//                preparation (open texts, load data, show instructions). May clear
//                TrainingRunning to refuse the start (the loop is then skipped, no finish runs)
//   Step         one pass of the training loop; the controller paces it (PacedWait at the
//                current speed level) when it returns kPaced
//   Finish       FinishTraining, before the screen is cleared: store levels, close texts
//   Key          a key press in the training window; return true when the kind handled it, so
//                the controller's own action for that key is skipped
//   ScreenClick  a click on the training screen (drawing-area coordinates)
//
// What an exercise receives: the current entry (by reference; it may change its fields, the step
// menu saves them), the window services of ExerciseWindow, the waits of engine/timing (PumpWait,
// TrainingClock) and the host for dialogs. What it must not do: read the wall clock or sleep
// (wait through PumpWait or the host), open its own sound device (effects go through the effects
// service), or call StartTraining. It may call FinishTraining from anywhere, including inside a
// wait; every wait returns promptly after it.

#include <cstdint>
#include <memory>
#include <string>

#include "curriculum/training_entry.h"

namespace lumetra {

// What a step did.
enum class StepResult {
    kIdle,   // nothing to do this pass: the loop blocks until the next event
    kDone,   // the step ran; the loop goes straight on
    kPaced,  // the step ran; the loop holds it to the speed level's interval
};

// Services of the training window for exercises.
class ExerciseWindow {
  public:
    virtual ~ExerciseWindow() = default;
    // The two red instruction labels, centred on the screen (UTF-8; an empty text hides the
    // label).
    virtual void ShowInstructions(const std::string& line1, const std::string& line2) = 0;
    virtual void HideInstructions() = 0;
    // The aqua result line at the bottom of the screen.
    virtual void ShowBrainMessage(const std::string& text) = 0;
    virtual void HideBrainMessage() = 0;
    // The first settings box of the control panel (hidden while a brain training runs).
    virtual void SetFirstEditVisible(bool visible) = 0;
};

class Exercise {
  public:
    virtual ~Exercise() = default;
    virtual void Prepare(TrainingEntry& entry, bool newlySelected) {
        (void)entry;
        (void)newlySelected;
    }
    virtual void Start(TrainingEntry& entry, ExerciseWindow& window) {
        (void)entry;
        (void)window;
    }
    virtual StepResult Step(TrainingEntry& entry, ExerciseWindow& window, bool first) {
        (void)entry;
        (void)window;
        (void)first;
        return StepResult::kIdle;
    }
    virtual void Finish(TrainingEntry& entry, ExerciseWindow& window) {
        (void)entry;
        (void)window;
    }
    // key is a Qt::Key value; running tells which of the two key tables applies.
    virtual bool Key(TrainingEntry& entry, int key, bool running) {
        (void)entry;
        (void)key;
        (void)running;
        return false;
    }
    virtual void ScreenClick(TrainingEntry& entry, int32_t x, int32_t y) {
        (void)entry;
        (void)x;
        (void)y;
    }
};

// Registers the exercise of a kind (0..21), replacing an earlier one.
void RegisterExercise(int32_t kind, std::unique_ptr<Exercise> exercise);
// The exercise of a kind; a kind without one (or out of range) gets an exercise whose hooks do
// nothing, so every entry can be started and stopped.
Exercise& ExerciseFor(int32_t kind);
// Removes every registration (tests).
void ClearExercises();

}  // namespace lumetra
