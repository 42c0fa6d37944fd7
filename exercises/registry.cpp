/*
 * Wires the training controller to the code that does its work: it fills the PeerSlots callbacks
 * with calls into the text reader and screen writer, then has each exercise module register its
 * kinds. Afterwards the controller reaches the reader and the screen through these slots, while
 * mouse clicks travel the other way, from the screen writer through one listener to the exercise
 * of the current entry.
 */
#include "exercises/registry.h"

#include "curriculum/catalogue.h"
#include "engine/peer_slots.h"
#include "engine/timing/timing.h"
#include "exercises/brain.h"
#include "exercises/eye_movement.h"
#include "exercises/fast_listening.h"
#include "exercises/frame.h"
#include "exercises/image_training.h"
#include "exercises/memory.h"
#include "exercises/metronome_kinds.h"
#include "exercises/number_grid.h"
#include "exercises/reading_test.h"
#include "exercises/scatter.h"
#include "exercises/text_kinds.h"
#include "engine/exercise.h"
#include "text/screen_writer.h"
#include "text/training_text.h"

namespace lumetra {

namespace {

void ConnectTextReader() {
    PeerSlots.TextDirection = [] { return TrainingText.Direction(); };
    PeerSlots.SetTextDirection = [](int32_t d) { TrainingText.SetDirection(d); };
    PeerSlots.OpenTrainingText = [](const std::string& path) { return TrainingText.OpenText(path); };
    PeerSlots.CloseTrainingText = [] { TrainingText.CloseText(); };
    PeerSlots.UnreadableOff = [] { TrainingText.SetUnreadableOn(0); };
    PeerSlots.SelectUnreadableMode = [](int32_t m) { TrainingText.SelectUnreadableMode(m); };
    PeerSlots.PageStep = [](int32_t pages) { TrainingText.ShowPage(pages, 24); };
    // Outside a run the reader is told kind 0, even though an entry is still selected.
    TrainingText.SetRunningKindQuery([] { return TrainingRunning ? CurrentEntry().kind : 0; });
}

// Mouse events on the training screen go to the exercise of the current entry.
class ScreenClicks : public ScreenMouseListener {
  public:
    void ScreenClick(int x, int y) override {
        // The entry is looked up at each click, so one listener serves every kind and needs no
        // change when the selection moves.
        TrainingEntry& e = CurrentEntry();
        ExerciseFor(e.kind).ScreenClick(e, x, y);
    }
    // The memory drill also takes the right button (empty a cell) and a double click (done).
    void ScreenMouseDown(MouseButton button, ShiftState shift, int x, int y) override {
        (void)shift;
        // Right presses and double clicks skip the lookup by kind and reach the memory functions
        // whatever entry is current.
        if (button == MouseButton::Right) MemoryScreenRightPress(x, y);
    }
    void ScreenDoubleClick(int x, int y) override { MemoryScreenDoubleClick(x, y); }
};

void ConnectScreenWriter() {
    // Static because the screen writer is given its address and uses it after this function has
    // returned.
    static ScreenClicks clicks;
    PeerSlots.AttachScreen = [](QWidget* panel, int32_t width, int32_t height) {
        // Remembers the last panel across calls, so a mere resize does not attach again: panel A
        // at 800x600, then A at 1024x768, attaches once but sets the size twice. A null panel
        // after A is passed on once and leaves the size as it was.
        static QWidget* attached = nullptr;
        if (panel != attached) {
            AttachScreen(panel);
            attached = panel;
        }
        if (panel) SetScreenSize(width, height);
    };
    PeerSlots.ClearScreen = [] { ClearScreen(kBothSurfaces); };
    PeerSlots.HideScreenImage = [] { ShowScreen(0); };
    PeerSlots.CopyBackBufferToScreen = [] { WriterPageDrawer().CopyWholeToScreen(); };
    SetScreenMouseListener(&clicks);
}

}  // namespace

void RegisterExercises() {
    ConnectTextReader();
    ConnectScreenWriter();
    RegisterImageTraining();
    RegisterEyeMovement();
    RegisterFrame();
    RegisterScatter();
    RegisterNumberGrid();
    RegisterTextKinds();
    RegisterBrain();
    RegisterMetronomeKinds();
    RegisterFastListening();
    RegisterReadingTest();
}

}  // namespace lumetra
