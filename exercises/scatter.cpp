#include "exercises/scatter.h"

#include <QtCore/qnamespace.h>

#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "curriculum/curriculum_hooks.h"
#include "engine/peer_slots.h"

namespace lumetra {

namespace {

class Scatter : public Exercise {
  public:
    void Start(TrainingEntry& e, ExerciseWindow& window) override {
        (void)e;
        (void)window;
        if (PeerSlots.OpenTrainingText) PeerSlots.OpenTrainingText(UserData.UD_TEXT);
        SetReaderDirection(0);
    }
    void Finish(TrainingEntry& e, ExerciseWindow& window) override {
        (void)e;
        (void)window;
        CallHook(PeerSlots.CloseTrainingText);
        SetReaderDirection(SavedDirection);
    }
    bool Key(TrainingEntry& e, int key, bool running) override {
        (void)running;
        // Up and Down change the words per display within 4..15.
        if (key == Qt::Key_Up) {
            if (e.param(2) < 15) ++e.param(2);
            return true;
        }
        if (key == Qt::Key_Down) {
            if (e.param(2) > 4) --e.param(2);
            return true;
        }
        return false;
    }
};

}  // namespace

void RegisterScatter() {
    RegisterExercise(kKindScat, std::make_unique<Scatter>());
}

}  // namespace lumetra
