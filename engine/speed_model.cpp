/*
 * Moves the level of the current exercise between a base level and 10, by timer or by the learner.
 * The catalogue row of the kind decides whether a setting exists, while the entry holds its value.
 * LoadFromEntry copies that value into the model, SpeedTick and the learner's actions then change
 * the model, and the entry's level is written back only by CommitBase. The free functions at the
 * end turn pixels and text into levels, modes, times and widths without touching the model.
 */
#include "engine/speed_model.h"

#include <algorithm>
#include <charconv>

#include "curriculum/catalogue.h"
#include "engine/timing/timing.h"
#include "engine/training_display.h"

namespace lumetra {

SpeedModel TrainingSpeed;

namespace {

void ShowLevel(int32_t level) {
    if (TrainingDisplay* d = CurrentTrainingDisplay()) d->ShowSpeed(level);
}

const TrainingEntry& CurrentRow() {
    return CatalogueRow(CurrentEntry().kind);
}

// The steps of speed mode 1 by second of its 52-second cycle (0: none).
int32_t PatternStep(int32_t count) {
    switch (count) {
        case 4:
        case 12:
        case 20:
        case 24:
        case 36:
        case 40:
        case 52:
            return +1;
        case 8:
        case 16:
        case 28:
        case 32:
        case 44:
        case 48:
            return -1;
        default:
            return 0;
    }
}

}  // namespace

bool KindHasSpeed() {
    return CurrentRow().param(9) != -1;
}
bool KindHasTime() {
    return CurrentRow().param(8) >= 0;
}
bool KindHasSpeedMode() {
    return CurrentRow().param(10) != -1;
}

void SpeedModel::LoadFromEntry() {
    if (!KindHasSpeed()) {
        // PacedWait skips its wait table for a level outside 1..10, so -1 means no pacing.
        baseLevel = currentLevel = -1;
    } else {
        baseLevel = currentLevel = CurrentEntry().param(9);
        stepDirection = +1;
        held = 0;
    }
    ShowLevel(currentLevel);
}

void SpeedModel::SetLevel(int32_t v) {
    if (!KindHasSpeed()) return;
    if (v != 0) {
        currentLevel = v;
    } else {
        // Must come before CommitBase(0), which takes the current level as the new base.
        currentLevel = baseLevel;
        CommitBase(0);
    }
    ShowLevel(currentLevel);
}

int32_t SpeedModel::CommitBase(int32_t a) {
    if (!KindHasSpeed()) return 0;
    if (held) ToggleHeld();
    baseLevel = a != 0 ? a : currentLevel;
    // At base 10 there is no room to move, and direction 0 turns the steps of mode 0 into no-ops.
    stepDirection = baseLevel == 10 ? 0 : +1;
    CurrentEntry().param(9) = baseLevel;
    return baseLevel;
}

void SpeedModel::StepLevel(int32_t delta, bool byLearner) {
    if (!KindHasSpeed()) return;
    if (byLearner) {
        // Taking over sets the base to 1, so this has to precede the next line, which replaces
        // that base. At level 5 a step down makes the base 4, and the level can then fall to 4.
        if (!held) ToggleHeld();
        baseLevel = std::clamp(currentLevel + delta, 1, 10);
    }
    if (delta == +1) {
        if (currentLevel < 10) ++currentLevel;
    } else if (delta == -1) {
        if (currentLevel > baseLevel) --currentLevel;
    }
    ShowLevel(currentLevel);
}

void SpeedModel::ToggleHeld() {
    held = held ? 0 : 1;
    if (held) baseLevel = 1;
}

void SpeedModel::SpeedTick(bool reset) {
    if (!KindHasSpeed() || held || CurrentEntry().param(10) == 2 || speedBusy) return;
    speedBusy = 1;
    if (reset) {
        speedTicks = 0;
    } else if (CurrentEntry().param(10) == 1) {
        // Level 10 lasts one tick, then drops to the base; the pattern's count runs on.
        if (currentLevel == 10) SetLevel(baseLevel);
        ++speedTicks;
        if (const int32_t step = PatternStep(speedTicks)) StepLevel(step, false);
        if (speedTicks >= 52) speedTicks = 0;
    } else {
        ++speedTicks;
        // At least 4, not exactly 4: a count left by mode 1 (the learner switched modes during
        // the training, which does not restart the count) would otherwise never step again.
        if (speedTicks >= 4) {
            StepLevel(stepDirection, false);
            // Turns round at either end: base 7 goes 8, 9, 10, 9, 8, 7, one step every four ticks.
            if (currentLevel == baseLevel || currentLevel == 10) stepDirection = -stepDirection;
            ShowLevel(currentLevel);
            speedTicks = 0;
        }
    }
    speedBusy = 0;
}

int32_t SpeedModel::SlideTo(int32_t x) {
    const int32_t level = SliderLevelAt(x);
    if (level != currentLevel) SetLevel(level);
    return level;
}

int32_t SpeedModel::ChooseSpeedMode(int32_t x) {
    if (!KindHasSpeedMode()) return -1;
    const int32_t mode = SpeedModeAt(x);
    TrainingEntry& e = CurrentEntry();
    const int32_t before = e.param(10);
    e.param(10) = mode;
    if (TrainingRunning && before == 2 && mode != 2) {
        // SpeedTick returns early while the level is held or the stored mode is 2, so both are
        // changed before the restart.
        held = 0;
        SpeedTick(true);
    }
    return mode;
}

int32_t SliderLevelAt(int32_t x) {
    // The clamp covers drags past the ends: x = 129 gives 10, x = -20 gives 1.
    return std::clamp(x / 13 + 1, 1, 10);
}

int32_t SpeedModeAt(int32_t x) {
    if (x <= 36) return 0;
    if (x <= 76) return 1;
    return 2;
}

int32_t SpeedBarWidth(int32_t level) {
    return level >= 1 && level <= 10 ? level * 13 - 1 : 0;
}

const std::array<TimeMenuItem, 8> kTimeMenuItems{{
    {"N301", "30秒", 0},
    {"N1", "１分", 1},
    {"N2", "２分", 2},
    {"N3", "３分", 3},
    {"N4", "５分", 5},
    {"N101", "10分", 10},
    {"N151", "15分", 15},
    {"more1", "more...", kAskValue},
}};

int32_t TimeFromInputText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars accepts a minus but no plus sign. "+5" becomes 5, while "+-5" keeps its plus and
    // falls back to 30.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return 30;
    return value;
}

std::string TimeLabelText(int32_t param8) {
    return param8 == 0 ? std::string(".5") : std::to_string(param8);
}

int32_t TimeBarWidth(int32_t percent, int32_t fullWidth) {
    if (percent <= 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(percent) * fullWidth / 100);
}

}  // namespace lumetra
