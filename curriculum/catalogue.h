#pragma once
// The kinds catalogue (one row of defaults per kind), the built-in default menu, the step menu
// of twelve entries in three sections (A 0-5, B 6-8, C 9-11) and the selected position.

#include <array>

#include "curriculum/training_entry.h"

namespace lumetra {

using StepMenuType = std::array<TrainingEntry, 12>;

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

// Brings the twelve entries into their valid form (after a load, before every save).
void NormaliseStepMenu();

}  // namespace lumetra
