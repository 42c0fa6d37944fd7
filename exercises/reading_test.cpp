#include "exercises/reading_test.h"

#include "engine/exercise.h"
#include "exercises/metronome_kinds.h"

namespace lumetra {

void RegisterReadingTest() {
    RegisterExercise(kKindTests, MakeMetronomeExercise());
}

}  // namespace lumetra
