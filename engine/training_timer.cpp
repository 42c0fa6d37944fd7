/*
 * Runs the one-second clock of a timed training. StartTrainingTimer sets TrainingTime to the
 * entry's length and starts a host timer; each tick advances TrainingTime, shows the percentage,
 * then either ends the training through the hooks or goes on to the speed tick. g_timer and
 * g_interval change together, and a nonzero interval is what marks the timer as running.
 */
#include "engine/training_timer.h"

#include <algorithm>

#include "curriculum/catalogue.h"
#include "engine/speed_model.h"
#include "engine/training_display.h"
#include "platform/host.h"

namespace lumetra {

TrainingProgress TrainingTime;

namespace {

Host::TimerId g_timer = 0;
uint32_t g_interval = 0;

void ShowProgress(int32_t percent) {
    if (TrainingDisplay* d = CurrentTrainingDisplay()) d->ShowTime(percent);
}

}  // namespace

int32_t TrainingSeconds() {
    const TrainingEntry& e = CurrentEntry();
    // A time read from a menu file may be any number: saturate instead of overflowing.
    int64_t seconds = e.param(8) != 0 ? static_cast<int64_t>(e.param(8)) * 60 : 30;
    if (e.kind == kKindTests) {
        switch (e.param(1)) {
            case 0:
                seconds = e.param(2);
                break;
            case 1:
                seconds = e.param(4);
                break;
            case 2:
                seconds = e.param(6);
                break;
            // Another param1 keeps the time taken from param8.
            default:
                break;
        }
    }
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
}

void StartTrainingTimer() {
    const TrainingEntry& e = CurrentEntry();
    if (e.param(9) != -1) {
        TrainingSpeed.SpeedTick(true);
        TrainingClock.SelectRow(e.kind);
        TrainingClock.Start();
    }
    TrainingTime.Reset(TrainingSeconds());
    StopTrainingTimer();  // a second start replaces the running timer, never adds one
    g_timer = host().StartTimer(1000, TrainingTimerTimer);
    g_interval = 1000;
    ShowProgress(0);
}

void StopTrainingTimer() {
    // The interval decides, not the id, so stopping twice reaches the host only once.
    if (g_interval != 0) host().StopTimer(g_timer);
    g_timer = 0;
    g_interval = 0;
}

uint32_t TrainingTimerInterval() {
    return g_interval;
}

void TrainingTimerTimer() {
    if (!TrainingRunning) {
        StopTrainingTimer();
        return;
    }
    const int32_t event = TrainingTime.Tick();
    ShowProgress(TrainingTime.Percent());
    // Returns at once, because FinishTraining prepares the entry again: the kind must not be read
    // nor the speed ticked after it.
    if (event == TrainingProgress::kTimeUp) {
        if (TrainingHooks* h = CurrentTrainingHooks()) h->FinishTraining();
        return;
    }
    const int32_t kind = CurrentEntry().kind;
    // A positive event here is a checkpoint, since kTimeUp has returned above.
    if (event > 0 && (kind == kKindLineCatch || kind == kKindBlock)) {
        if (TrainingHooks* h = CurrentTrainingHooks()) h->SwitchUnreadableOff();
    }
    if (kind != kKindEyeBalls) TrainingSpeed.SpeedTick(false);
}

}  // namespace lumetra
