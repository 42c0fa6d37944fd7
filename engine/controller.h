#pragma once
// The training controller's state and commands, for the code that has no window at hand
// (exercises, the tools window, the launcher). The commands act on the training window
// (MainWindow()); without one they only change the training state.
//
// UI thread only.

#include <cstdint>

#include "engine/timing/timing.h"

namespace lumetra {

// The MenuPosition for which PrepareEntry last ran; 0 at start-up.
extern int32_t PreparedPosition;
// The reader's direction before the training started (1 vertical, 0 horizontal).
extern int32_t SavedDirection;
// Size in pixels of the drawing area of the training screen (the screen panel less 6 in each
// direction), set by LayoutMainWindow.
extern int32_t ScreenWidth;
extern int32_t ScreenHeight;

void PrepareEntry();
void LayoutMainWindow();
void StartTraining();
void FinishTraining();

// Previous and next over the step menu, skipping empty slots (kind 21). sectionCLength is the
// drawn length of section C. Each returns the new MenuPosition.
int32_t PreviousPosition(int32_t position);
int32_t NextPosition(int32_t position, int32_t sectionCLength);

// The reordering keys while no training runs: Shift+Page Up swaps the entry at MenuPosition with
// the one before it (positions 2 to 6), Shift+Page Down with the one after it (positions below
// the drawn length of section A). A neighbour that is an empty slot is not swapped with. Returns
// true when it swapped; MenuPosition follows the entry.
bool MoveEntryUp();
bool MoveEntryDown(int32_t sectionALength);

}  // namespace lumetra
