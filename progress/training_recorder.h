#pragma once
// The training history as it grows: at each training's start the recorder notes the entry, the
// time and the level the learner starts from; at its finish (after the exercise stored its
// levels) it appends one history line to the user's ".hst" file (progress/history.h). It also
// answers the real pace of the running text exercise for the control panel (RealPaceQuery of
// engine/real_pace.h).
//
// InstallTrainingRecorder fills LauncherSlots.TrainingStarted and TrainingFinished and
// RealPaceQuery; the launcher calls it at its creation. A history that cannot be written is
// reported once per run in a warning box; the training itself is never held up. UI thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "progress/history.h"

namespace lumetra {

struct TrainingEntry;

namespace progress {

void InstallTrainingRecorder();

// The two ends of a training (what the slots call).
void RecordTrainingStarted();
void RecordTrainingFinished();

// The level a history line keeps for an entry: the eye-movement level of the pattern, the
// stored speed level of a text exercise, the personal level of the number grid and the brain
// exercises; nothing for the other kinds.
std::optional<int32_t> RecordedLevel(const TrainingEntry& e, int32_t subkind);
// The sub-kind a history line keeps: the eye-movement pattern, the brain sub-kind, otherwise
// the variant (param1, 0 when unused).
int32_t RecordedSubkind(const TrainingEntry& e);

// The real pace of a text exercise entry at a speed level (characters per minute, rounded):
// the chase from its page layout, the block's block lines from their width, line catch and
// running text from the characters their paced steps drew so far (MeasuredPaceCpm); nothing
// when the layout is not known yet or no paced step has run.
std::optional<int32_t> PaceAtLevel(const TrainingEntry& e, int32_t level);

// Local date "yyyy-mm-dd" and time "hh:mm:ss" of a calendar time in seconds.
std::string LocalDate(int64_t seconds);
std::string LocalTime(int64_t seconds);

}  // namespace progress
}  // namespace lumetra
