/*
 * Hands the brain exercises on to the module that the entry's param 2 selects: 0 memory, 1
 * kimorimi, 2 flash recall. The first two are set up in Start, run to their end inside a single
 * Step and are cleaned up in Finish, while flash recall does all its work in Step. The first edit
 * box is hidden from Start until Finish.
 */
#include "exercises/brain.h"

#include "curriculum/user_data.h"
#include "engine/exercise.h"
#include "exercises/flash_recall.h"
#include "exercises/kimorimi.h"
#include "exercises/memory.h"

namespace lumetra {

namespace {

class Brain : public Exercise {
  public:
    void Prepare(TrainingEntry& e, bool newlySelected) override {
        (void)newlySelected;
        // Sub-kind 4 keeps the level already in its entry. For the others a null BrainLevel
        // likewise leaves param 1 alone.
        if (e.param(2) == 4) return;
        if (const int32_t* level = BrainLevel(e.param(2))) e.param(1) = *level;
    }
    void Start(TrainingEntry& e, ExerciseWindow& window) override {
        window.SetFirstEditVisible(false);
        if (e.param(2) == 0) MemoryStart();
        if (e.param(2) == 1) KimorimiStart();
    }
    StepResult Step(TrainingEntry& e, ExerciseWindow& window, bool first) override {
        (void)window;
        (void)first;
        switch (e.param(2)) {
            case 0:
                MemoryRun();
                return StepResult::kDone;
            case 1:
                KimorimiRun();
                return StepResult::kDone;
            case 2:
                FlashRecallRun();
                return StepResult::kDone;
            default:
                return StepResult::kIdle;
        }
    }
    void ScreenClick(TrainingEntry& e, int32_t x, int32_t y) override {
        if (e.param(2) == 0) MemoryPlace(x, y);
        if (e.param(2) == 2) FlashRecallClick();
    }
    void Finish(TrainingEntry& e, ExerciseWindow& window) override {
        if (e.param(2) == 0) MemoryFinish();
        if (e.param(2) == 1) KimorimiFinish();
        window.SetFirstEditVisible(true);
    }
};

}  // namespace

void RegisterBrain() {
    RegisterExercise(kKindBrain, std::make_unique<Brain>());
}

}  // namespace lumetra
