#include "exercises/image_training.h"

#include "curriculum/training_entry.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/peer_slots.h"
#include "curriculum/curriculum_hooks.h"

namespace lumetra {

namespace {

// param1 0 and 1 are the spoken image trainings; 2 is the afterimage, watched in silence.
class ImageTraining : public Exercise {
  public:
    void Start(TrainingEntry& e, ExerciseWindow& window) override {
        if (e.param(1) == 2)
            window.ShowInstructions("表示される画像の中央の点を見つめてください。",
                                    "呼吸を整えて、リラックスして眺めましょう。");
        else
            window.ShowInstructions("このトレーニングは音声で進められます。",
                                    "心を落ち着けて聴いてください。");
    }

    StepResult Step(TrainingEntry& e, ExerciseWindow& window, bool first) override {
        (void)first;
        if (e.param(1) < 2) return StepResult::kIdle;  // the spoken guidance runs on its own
        PlayEffectSlot(1);
        PumpWait(4500);
        if (!TrainingRunning) return StepResult::kDone;
        window.HideInstructions();
        CallHook(PeerSlots.ShowAfterimage);
        PumpWait(20000);
        if (!TrainingRunning) return StepResult::kDone;
        PlayEffectSlot(5);
        CallHook(PeerSlots.ClearScreen);
        PumpWait(2000);
        FinishTraining();
        return StepResult::kDone;
    }
};

}  // namespace

void RegisterImageTraining() {
    RegisterExercise(kKindImage, std::make_unique<ImageTraining>());
}

}  // namespace lumetra
