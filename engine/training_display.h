#pragma once
// What the speed model and the training tick need from the training window. The window
// implements these and installs them at its creation; until then (and in tests that do not
// care) the calls go nowhere.
//
// Both are called on the user-interface thread, from inside handlers dispatched by the waits.

#include <cstdint>

namespace lumetra {

// The control panel's displays of speed and time.
class TrainingDisplay {
  public:
    virtual ~TrainingDisplay() = default;
    // Shows a speed level: for 1..10 the speed bar and the number in lblSpeed (the slider is
    // shown except for the eye movement); for any other value the empty bar and "-".
    virtual void ShowSpeed(int32_t level) = 0;
    // Shows the time progress bar at percent (0 or less: empty) and the time label of the entry.
    virtual void ShowTime(int32_t percent) = 0;
};

// Actions of the training window that the one-second tick triggers.
class TrainingHooks {
  public:
    virtual ~TrainingHooks() = default;
    // Ends the running training (the controller's finish: clears TrainingRunning, stops the
    // training timer, cleans up, prepares the entry again).
    virtual void FinishTraining() = 0;
    // Switches the unreadable-text presentation off (the BtnYomenai selector set to 0).
    virtual void SwitchUnreadableOff() = 0;
};

// Installs the window's implementations (null to remove them).
void SetTrainingDisplay(TrainingDisplay* display);
void SetTrainingHooks(TrainingHooks* hooks);
TrainingDisplay* CurrentTrainingDisplay();
TrainingHooks* CurrentTrainingHooks();

}  // namespace lumetra
