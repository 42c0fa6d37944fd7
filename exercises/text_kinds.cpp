#include "exercises/text_kinds.h"

#include "curriculum/curriculum_hooks.h"
#include "curriculum/user_data.h"
#include "engine/exercise.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "engine/speed_model.h"
#include "engine/timing/timing.h"
#include "text/block.h"
#include "text/chase.h"
#include "text/line_catch.h"

#if LUMETRA_HAVE_CONTROL_PANEL
#include "engine/control_panel.h"
#endif

namespace lumetra {

namespace {

// The unreadable selector of the control panel back at "off". The steps switch the reader's
// presentation off themselves.
void ResetUnreadableIndicator() {
#if LUMETRA_HAVE_CONTROL_PANEL
    TMainWindow* w = MainWindow();
    if (w && w->controlPanel && w->controlPanel->IndiYomenai)
        w->controlPanel->IndiYomenai->move(UnreadableIndicatorX(0),
                                           w->controlPanel->IndiYomenai->y());
#endif
}

StepResult Paced(bool shown) {
    // A step that only set up or gathered lines goes straight on to the next one.
    return shown ? StepResult::kPaced : StepResult::kDone;
}

// Chase, line catch and block read the training text; a text that cannot be opened refuses the
// start (the reader clears TrainingRunning).
class TextKind : public Exercise {
  public:
    void Start(TrainingEntry& e, ExerciseWindow& window) override {
        (void)window;
        if (PeerSlots.OpenTrainingText) PeerSlots.OpenTrainingText(UserData.UD_TEXT);
        if (TrainingRunning && e.kind == kKindChase) ChasePrepare(e);
    }
    StepResult Step(TrainingEntry& e, ExerciseWindow& window, bool first) override {
        (void)window;
        // Line catch and block begin with the unreadable presentation off and its selector reset.
        if (first && e.kind != kKindChase) ResetUnreadableIndicator();
        switch (e.kind) {
            case kKindChase:
                return Paced(ChaseStep(e.param(1), TrainingSpeed.CurrentLevel()));
            case kKindLineCatch:
                return Paced(LineCatchStep(e.param(1), e.param(3), first) != 0);
            default:
                return Paced(
                    BlockStep(e.param(1), CharactersPerLine(e.param(3)), first, e.param(2)) != 0);
        }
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
