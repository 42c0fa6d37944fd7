#include "exercises/text_kinds.h"

#include "curriculum/user_data.h"
#include "engine/exercise.h"
#include "curriculum/curriculum_hooks.h"
#include "engine/peer_slots.h"

namespace lumetra {

namespace {

// Chase, line catch and block read the training text; a text that cannot be opened refuses the
// start (the reader clears TrainingRunning).
class TextKind : public Exercise {
  public:
    void Start(TrainingEntry& e, ExerciseWindow& window) override {
        (void)e;
        (void)window;
        if (PeerSlots.OpenTrainingText) PeerSlots.OpenTrainingText(UserData.UD_TEXT);
    }
    void Finish(TrainingEntry& e, ExerciseWindow& window) override {
        (void)e;
        (void)window;
        CallHook(PeerSlots.CloseTrainingText);
    }
};

}  // namespace

void RegisterTextKinds() {
    for (int32_t kind : {kKindChase, kKindLineCatch, kKindBlock})
        RegisterExercise(kind, std::make_unique<TextKind>());
}

}  // namespace lumetra
