#pragma once
// Step menu files: the shipped "step%02d.sr6" of each day in StartFolder and the user's working
// copy (UserMenuFile). Twelve lines of tab-separated fields
//   kind param1 .. param10 name file
// in Shift-JIS with CRLF. Reading splits at any run of blanks or tabs, like the "%d .. %s %s"
// pattern the files were designed for: a line that ends early leaves the fields it does not
// reach as the entry at that position held them. A "%" in the file field stands for a space.
// Lines are read whole whatever their length.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "curriculum/training_entry.h"

namespace lumetra {

// "step%02d.sr6" of a step.
std::string StepMenuFileName(int32_t step);

// Parses one menu line into e, field by field, stopping at the first field that is missing or
// malformed. Returns the number of fields stored (0..13).
int ParseMenuLine(std::string_view line, TrainingEntry& e);
// One menu line as written, without its line end: tab-separated, spaces of file as "%".
std::string FormatMenuLine(const TrainingEntry& e);

// Loads StepMenu: step 1..31 from that step's file; any other value from UserMenuFile when it
// exists, else from the step file of CurrentStep. A file without a single line of a kind 1..20
// (empty, unreadable, binary) counts as missing: a user menu like that gives way to the step
// file of CurrentStep, silently; a step file like that shows the warning box and the built-in
// default menu is used. Afterwards the menu is normalised, and saved to UserMenuFile when the
// default menu was used or step was not 0.
void LoadStepMenu(int32_t step);
// Normalises StepMenu and writes it to UserMenuFile. An unwritable file is not reported; the
// result says whether the file was written.
bool SaveStepMenu();

}  // namespace lumetra
