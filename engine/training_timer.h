#pragma once
// The training window's one-second TrainingTimer: it counts the training time of a timed entry
// (param8 not -1), shows the progress, fires the checkpoints at 20, 40, 60 and 80 %, gives the
// speed model its tick, and finishes the training at 100 %.
//
// The training controller calls StartTrainingTimer once per timed training, after the
// preparation pause; FinishTraining calls StopTrainingTimer. The timer is a host timer, so its
// ticks run from the dispatch of whatever wait is in progress. UI thread only.

#include <cstdint>

#include "engine/timing/timing.h"

namespace lumetra {

// The progress of the running training's time, reset by StartTrainingTimer.
extern TrainingProgress TrainingTime;

// For the current entry: prepares the speed model's automatic changes and TrainingClock (kinds
// with speed), resets TrainingTime to the entry's time (param8 minutes, 0 meaning 30 seconds;
// kind 20 takes seconds from param2, param4 or param6 chosen by param1), starts the timer at
// 1000 ms and shows 0 %.
void StartTrainingTimer();
// The timer's tick handler (see the header comment). Stops the timer when no training runs.
void TrainingTimerTimer();
// Stops the timer (its interval becomes 0). Harmless when it is not running.
void StopTrainingTimer();
// The timer's interval: 1000 while it runs, 0 when stopped.
uint32_t TrainingTimerInterval();
// The training time in seconds StartTrainingTimer uses for the current entry.
int32_t TrainingSeconds();

}  // namespace lumetra
