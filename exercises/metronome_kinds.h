#pragma once
// Kinds 10 to 18: metronome-paced reading, played by the script player of the tools window.

#include <memory>

#include "engine/exercise.h"

namespace lumetra {

void RegisterMetronomeKinds();

// The exercise that plays the entry's script in the tools window (also used by kind 20).
std::unique_ptr<Exercise> MakeMetronomeExercise();

}  // namespace lumetra
