#pragma once
// The kinds catalogue (one row of defaults per kind), the built-in default menu, the step menu
// of twelve entries in three sections (A 0-5, B 6-8, C 9-11) and the selected position.
//
// Ownership: this module owns StepMenu and MenuPosition for the whole run. The catalogue and the
// default menu are constant. The user's step (CurrentStep) and levels live in user_data.h.

#include <array>

#include "curriculum/training_entry.h"

namespace lumetra {

using StepMenuType = std::array<TrainingEntry, 12>;

// Sections of the step menu as the launcher shows them.
inline constexpr int kSectionAFirst = 0;  // positions 0-5
inline constexpr int kSectionBFirst = 6;  // positions 6-8
inline constexpr int kSectionCFirst = 9;  // positions 9-11
inline constexpr int kMenuSize = 12;

// Row k holds the defaults of kind k, 0..21.
const std::array<TrainingEntry, kKindCount>& KindCatalogue();
// The twelve entries used when no menu file can be read.
const StepMenuType& DefaultMenu();

extern StepMenuType StepMenu;
extern int32_t MenuPosition;  // 0..11

// The entry the training window works on: StepMenu[MenuPosition].
TrainingEntry& CurrentEntry();
// The catalogue row of a kind; kinds outside 0..21 read row 21 (the empty slot).
const TrainingEntry& CatalogueRow(int32_t kind);

// Brings the twelve entries into their valid form (after a load, before every save). Reads the
// user's number-flash and memory levels, CurrentStep, and which script and recording files exist
// in StartFolder and ContentsFolder.
void NormaliseStepMenu();
// The same rules for one entry.
void NormaliseEntry(TrainingEntry& e);

}  // namespace lumetra
