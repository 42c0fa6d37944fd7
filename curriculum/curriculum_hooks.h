#pragma once
// What the curriculum asks of the windows and exercises that sit above it. The curriculum is
// built before them and must not depend on them, so each later module fills in its own slot at
// start-up; an empty slot is skipped. Tests fill the slots to watch the calls.
//
// Slot                   Filled by                    Called by
// SetTextDirection       training text reader         LoadUserData: "UD_BKDR" (1 vertical, 0
//                                                     horizontal) at every load
// ResetReportCounter     training report              UserReload: the report's counter := 0
// ResetBookCheckFigures  book check dialog            UserReload: its three running figures := 0
// DrawStepNumber         launcher                     UserReload: repaint the step number
// DrawMenuList           launcher                     UserReload, ImportMenuFile: redraw the list
// DrawDisplayPanel       launcher's display settings  UserReload: show the values of UserData

#include <cstdint>
#include <functional>

namespace lumetra {

struct CurriculumHooks {
    std::function<void(int32_t direction)> SetTextDirection;
    std::function<void()> ResetReportCounter;
    std::function<void()> ResetBookCheckFigures;
    std::function<void()> DrawStepNumber;
    std::function<void()> DrawMenuList;
    std::function<void()> DrawDisplayPanel;
};

// The slots of this run.
extern CurriculumHooks CurriculumSlots;

// Calls a slot when it is filled.
template <typename F, typename... Args>
void CallHook(const F& slot, Args&&... args) {
    if (slot) slot(std::forward<Args>(args)...);
}

}  // namespace lumetra
