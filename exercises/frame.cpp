#include "exercises/frame.h"

#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/peer_slots.h"

namespace lumetra {

namespace {

class Frame : public Exercise {
  public:
    void Start(TrainingEntry& e, ExerciseWindow& window) override {
        (void)e;
        (void)window;
        SetReaderDirection(0);
    }
    void Finish(TrainingEntry& e, ExerciseWindow& window) override {
        (void)e;
        (void)window;
        SetReaderDirection(SavedDirection);
    }
};

}  // namespace

void RegisterFrame() {
    RegisterExercise(kKindFrame, std::make_unique<Frame>());
}

}  // namespace lumetra
