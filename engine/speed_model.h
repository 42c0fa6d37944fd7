#pragma once
// The speed level of the paced exercises (kinds 2 to 7) and the training-time setting.
//
// A level 1 (slowest) to 10 (fastest) picks the step interval from the wait table. During a
// timed training the level moves by itself each few seconds (speed mode 0: up from the base
// level to 10 and back; mode 1: a fixed 52-second pattern) or stays (mode 2). The learner takes
// the level over with the arrow keys or the slider (held: no automatic changes) and gives it
// back with Enter, which also commits the level into the entry's param9.
//
// The model works on the current entry (CurrentEntry()) and its catalogue row: a kind has speed
// when its row's param9 is not -1, a time when its row's param8 is 0 or more, a speed-mode
// selector when its row's param10 is not -1. Every change of level is shown through the
// installed TrainingDisplay. UI thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumetra {

class SpeedModel {
  public:
    int32_t baseLevel = -1;     // level returned to; lower bound of automatic changes
    int32_t currentLevel = -1;  // level in use; -1 without speed
    int32_t held = 0;           // the learner has taken the level over
    int32_t stepDirection = 0;  // +1 / -1 in mode 0; 0 when the base level is 10
    int32_t speedTicks = 0;     // seconds counted by the automatic changes
    int32_t speedBusy = 0;      // guards SpeedTick against running inside itself

    // Loads base and current level from the entry's param9 (-1 for a kind without speed),
    // releases the level and shows it.
    void LoadFromEntry();
    // v != 0: use level v. v == 0: go back to the base level and commit it. Shows the level.
    void SetLevel(int32_t v);
    // Releases a held level and makes a (or the current level when a is 0) the base level,
    // stored into the entry's param9. Returns the base level (0 for a kind without speed).
    int32_t CommitBase(int32_t a);
    // One level up (delta +1, not above 10) or down (delta -1, not below the base level).
    // byLearner: the learner takes the level over and the base follows to the new level
    // (kept within 1..10), so a step down by the learner is not stopped by the old base.
    void StepLevel(int32_t delta, bool byLearner);
    // held = !held; taking the level over sets the base level to 1.
    void ToggleHeld();
    void SetHeld(bool on) { held = on ? 1 : 0; }
    int32_t CurrentLevel() const { return currentLevel; }
    // The one-second tick of the automatic changes (reset: start counting again). Does nothing
    // for a kind without speed, a held level, speed mode 2, or inside another tick.
    void SpeedTick(bool reset);

    // The speed slider (129 pixels wide, 13 per level) dragged to x pixels from its left edge:
    // shows and uses the level there when it differs from the current one. Returns the level.
    int32_t SlideTo(int32_t x);
    // A click on the speed-mode selector at x: stores the mode into the entry's param10; when a
    // training runs and the mode leaves 2, the level is released and the automatic changes
    // start counting again. Returns the mode, or -1 when the kind has no speed-mode selector
    // (nothing changes then). Playing the click effect and moving IndiSMD are the window's.
    int32_t ChooseSpeedMode(int32_t x);
};

// The one speed model of the training window.
extern SpeedModel TrainingSpeed;

// Whether the current entry's kind has speed levels, a training time, a speed-mode selector.
bool KindHasSpeed();
bool KindHasTime();
bool KindHasSpeedMode();

// The level under x on the speed slider: x / 13 + 1, within 1..10.
int32_t SliderLevelAt(int32_t x);
// The speed mode under x on the selector: up to 36 mode 0, 37 to 76 mode 1, beyond 76 mode 2.
int32_t SpeedModeAt(int32_t x);
// The x of the speed-mode indicator IndiSMD for a mode.
inline int32_t SpeedModeIndicatorX(int32_t mode) {
    return mode * 48 + 38;
}
// Width in pixels of the full part of the speed bar for a level (0 outside 1..10: empty bar).
int32_t SpeedBarWidth(int32_t level);

// The items of the time popup pmTime, in menu order. value is stored into param8; the last item
// ("more...") asks for the value in the number input dialog (kAskValue).
struct TimeMenuItem {
    const char* name;     // the item's object name
    const char* caption;  // UTF-8
    int32_t value;
};
inline constexpr int32_t kAskValue = -2;
extern const std::array<TimeMenuItem, 8> kTimeMenuItems;
// The value of "more...": the dialog's text as a whole number, 30 when it is not one.
int32_t TimeFromInputText(std::string_view text);
// The text of lblTime for a time setting: ".5" for 0 (thirty seconds), else the number.
std::string TimeLabelText(int32_t param8);
// The width of the time progress bar for a percentage and the full width.
int32_t TimeBarWidth(int32_t percent, int32_t fullWidth);

}  // namespace lumetra
