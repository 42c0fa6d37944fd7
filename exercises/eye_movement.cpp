#include "exercises/eye_movement.h"

#include <QtCore/qnamespace.h>

#include "curriculum/user_data.h"
#include "engine/exercise.h"
#include "engine/speed_model.h"

namespace lumetra {

namespace {

// The level reached in each of the three patterns (param1 0, 1, 2).
int32_t& PatternLevel(int32_t pattern) {
    switch (pattern) {
        case 1:
            return UserData.UD_EYE2;
        case 2:
            return UserData.UD_EYE3;
        default:
            return UserData.UD_EYE1;
    }
}

class EyeMovement : public Exercise {
  public:
    void Prepare(TrainingEntry& e, bool newlySelected) override {
        if (newlySelected) e.param(1) = 0;  // a newly selected entry begins with pattern 0
        e.param(9) = PatternLevel(e.param(1));
    }

    void Start(TrainingEntry& e, ExerciseWindow& window) override {
        (void)window;
        e.param(9) = 2;
        TrainingSpeed.SetLevel(2);
        UserData.UD_EYEL = e.param(2);
    }

    void Finish(TrainingEntry& e, ExerciseWindow& window) override {
        (void)window;
        PatternLevel(e.param(1)) = TrainingSpeed.CurrentLevel();
        e.param(1) = e.param(1) >= 2 || e.param(1) < 0 ? 0 : e.param(1) + 1;
    }

    bool Key(TrainingEntry& e, int key, bool running) override {
        (void)e;
        (void)running;
        // The arrows do not change the eye movement's speed.
        return key == Qt::Key_Left || key == Qt::Key_Right;
    }
};

}  // namespace

void RegisterEyeMovement() {
    RegisterExercise(kKindEyeBalls, std::make_unique<EyeMovement>());
}

}  // namespace lumetra
