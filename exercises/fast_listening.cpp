#include "exercises/fast_listening.h"

#include <QtCore/qnamespace.h>
#include <algorithm>

#include "curriculum/curriculum_hooks.h"
#include "engine/exercise.h"
#include "engine/peer_slots.h"
#include "engine/timing/timing.h"

namespace lumetra {

namespace {

class FastListening : public Exercise {
  public:
    void Start(TrainingEntry& e, ExerciseWindow& window) override {
        // How a click on the screen turns the pages, for the direction of this training.
        window.ShowInstructions(ReaderDirection() == 1
                                    ? "[次のページへ]左半分←【クリック】→右半分[前のページへ]"
                                    : "[前のページへ]上半分↑【クリック】↓下半分[次のページへ]",
                                "");
        PumpWait(2000);
        window.HideInstructions();
        e.param(1) = std::clamp(e.param(1), 5, 60);
    }

    bool Key(TrainingEntry& e, int key, bool running) override {
        switch (key) {
            case Qt::Key_Left:
                if (e.param(1) > 5) --e.param(1);
                return true;
            case Qt::Key_Right:
                if (e.param(1) < 60) ++e.param(1);
                return true;
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                if (!running) return false;
                CallHook(PeerSlots.PageStep, key == Qt::Key_PageUp ? +1 : -1);
                CallHook(PeerSlots.CopyBackBufferToScreen);
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

void RegisterFastListening() {
    RegisterExercise(kKindHayamimi, std::make_unique<FastListening>());
}

}  // namespace lumetra
