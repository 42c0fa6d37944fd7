#pragma once
// The command line's import: TAV2008 --import FILE [--phrase-marks] [--overwrite]
// makes FILE a ".tav" in the contents folder without starting the trainer, for scripts.

#include <filesystem>

namespace lumetra::textimport {

// True when argv asks for an import (its first argument is "--import").
bool IsImportCommand(int argc, char** argv);

// Runs the import that argv asks for, writing into contentsFolder; tells the outcome on
// stdout (success) or stderr. Returns the exit code: 0 imported, 1 failed (an existing ".tav"
// without --overwrite included), 2 bad arguments.
int RunImportCommand(int argc, char** argv, const std::filesystem::path& contentsFolder);

}  // namespace lumetra::textimport
