#include "exercises/metronome_kinds.h"

#include "engine/exercise.h"
#include "engine/launcher_slots.h"

namespace lumetra {

namespace {

// The entry's metronome script plays in the tools window; when it returns while the training
// still runs, the next pass plays it again.
class MetronomeKind : public Exercise {
  public:
    StepResult Step(TrainingEntry& e, ExerciseWindow& window, bool first) override {
        (void)e;
        (void)window;
        (void)first;
        if (!LauncherSlots.RunTool) return StepResult::kIdle;
        LauncherSlots.RunTool();
        return StepResult::kDone;
    }
};

}  // namespace

std::unique_ptr<Exercise> MakeMetronomeExercise() {
    return std::make_unique<MetronomeKind>();
}

void RegisterMetronomeKinds() {
    for (int32_t kind = kKindConcent; kind <= kKind3bas; ++kind)
        RegisterExercise(kind, MakeMetronomeExercise());
}

}  // namespace lumetra
