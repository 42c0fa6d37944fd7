#pragma once
// What the training window and its controller need from the windows beside it: the launcher and
// the tools window. Those windows are built above the engine, so they fill these slots at
// start-up (the launcher in its creation handler, the tools window in its own); an empty slot is
// skipped. Tests fill the slots to watch the calls or to stand in for a window.
//
// Slot                  Filled by      Called by the training window
// PlaceSelection        launcher       PrepareEntry of a scripted kind: move the selection marker
//                                      to MenuPosition and show the side panel of its kind
// DrawMenuList          launcher       the reordering keys: repaint the three sections and
//                                      recount their drawn lengths
// DrawStartReleased     launcher       FinishTraining: the launcher's start picture released
// SectionLength         launcher       IdleButtons, next button, Shift+Page Down: the drawn
//                                      length (rows shown) of section 0 (A), 1 (B) or 2 (C);
//                                      empty slot: A 6, B 3, C 3
// ShowLauncher          launcher       not called by the engine; the app may use it
// TrainingStarted       launcher       StartTraining, once the kind's preparation let it start:
//                                      the training history notes the entry and its level
// TrainingFinished      launcher       FinishTraining, after the kind's clean-up stored its
//                                      levels: the training history appends the run's line
//
// HideToolsWindow       tools window   hiding the training window; Escape without a training
// PrepareTools          tools window   PrepareEntry of a scripted kind: load the entry's script
//                                      and show the tools window
// StoreToolSettings     tools window   FinishTraining of a scripted entry
// RunTool               tools window   the training loop of kinds 10 to 18 and 20: play the
//                                      entry's metronome script; returns when it has ended or
//                                      the training stopped
//
// All slots run on the user-interface thread.

#include <cstdint>
#include <functional>

namespace lumetra {

struct LauncherSlotTable {
    std::function<void()> PlaceSelection;
    std::function<void()> DrawMenuList;
    std::function<void()> DrawStartReleased;
    std::function<int32_t(int32_t section)> SectionLength;
    std::function<void()> ShowLauncher;
    std::function<void()> TrainingStarted;
    std::function<void()> TrainingFinished;

    std::function<void()> HideToolsWindow;
    std::function<void()> PrepareTools;
    std::function<void()> StoreToolSettings;
    std::function<void()> RunTool;
};

// The slots of this run.
extern LauncherSlotTable LauncherSlots;

// The drawn length of a section (0 A, 1 B, 2 C) from the launcher, or its default (A 6, B and C
// 3) while the launcher has not filled the slot.
int32_t DrawnSectionLength(int32_t section);

}  // namespace lumetra
