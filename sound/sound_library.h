#pragma once
// Opening the effects service from a given library file instead of "libtonelite.so" beside the
// program: for tests, whose programs do not live in the run folder.

#include <filesystem>

namespace lumetra {

// As SwitchSoundEffects(1), loading the front end from library.
void OpenSoundEffectsFrom(const std::filesystem::path& library);

}  // namespace lumetra
