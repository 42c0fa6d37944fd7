/*
 * Rebuilds the learner's state in a fixed order: the data file is read through the fresh paths,
 * and its step picks the fallback menu before anything repaints.
 */
#include "curriculum/catalogue.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/step_menu_file.h"
#include "curriculum/user_data.h"

namespace lumetra {

void UserReload() {
    BuildUserPaths();
    LoadUserData();
    LoadStepMenu(0);
    MenuPosition = 0;
    CallHook(CurriculumSlots.ResetReportCounter);
    CallHook(CurriculumSlots.ResetBookCheckFigures);
    CallHook(CurriculumSlots.DrawStepNumber);
    CallHook(CurriculumSlots.DrawMenuList);
    CallHook(CurriculumSlots.DrawDisplayPanel);
}

}  // namespace lumetra
