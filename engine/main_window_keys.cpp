// The training window's keyboard and the commands of its five control-panel buttons.
#include <QKeyEvent>

#include "curriculum/catalogue.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/step_menu_file.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/launcher_slots.h"
#include "engine/main_window.h"
#include "engine/speed_model.h"

namespace lumetra {

void TMainWindow::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    AdvanceRequested = 0;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    TrainingEntry& e = CurrentEntry();

    if (TrainingRunning) {
        if (enter) {
            AdvanceRequested = 1;
            if (e.param(9) >= 1) TrainingSpeed.CommitBase(0);
        } else if (key == Qt::Key_Escape) {
            FinishTraining();
        } else if (key == Qt::Key_Space || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            ExerciseFor(e.kind).Key(e, key, true);
        }
    } else {
        if (enter) {
            StartTraining();
        } else if (key == Qt::Key_Escape) {
            CallHook(LauncherSlots.HideToolsWindow);
            // A user data file that cannot be written keeps the window (and the learner's
            // state in memory) as it is: the steps after the save would reload from disk.
            if (!SaveUserData()) return;
            SaveStepMenu();
            UserReload();
            hide();
            return;
        } else if (shift && key == Qt::Key_PageUp) {
            if (MoveEntryUp()) {
                CallHook(LauncherSlots.DrawMenuList);
                PrepareEntry();
            }
        } else if (shift && key == Qt::Key_PageDown) {
            if (MoveEntryDown(DrawnSectionLength(0))) {
                CallHook(LauncherSlots.DrawMenuList);
                PrepareEntry();
            }
        } else if (key == Qt::Key_Space || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            ExerciseFor(CurrentEntry().kind).Key(CurrentEntry(), key, false);
        }
    }

    // In both states. The entry is read again: the keys above may have moved the selection.
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
        TrainingEntry& now = CurrentEntry();
        if (ExerciseFor(now.kind).Key(now, key, TrainingRunning != 0)) return;
        if (key == Qt::Key_Left) TrainingSpeed.StepLevel(-1, true);
        if (key == Qt::Key_Right) TrainingSpeed.StepLevel(+1, true);
    }
}

void TMainWindow::ControlCommand(int32_t index) {
    switch (index) {
        case 0:  // close
        case 2:  // stop
            if (TrainingRunning) FinishTraining();
            else hide();
            break;
        case 1:  // previous
            MenuPosition = PreviousPosition(MenuPosition);
            PrepareEntry();
            break;
        case 3:  // start
            if (!TrainingRunning) StartTraining();
            break;
        case 4:  // next
            MenuPosition = NextPosition(MenuPosition, DrawnSectionLength(2));
            PrepareEntry();
            break;
        default:
            break;
    }
}

}  // namespace lumetra
