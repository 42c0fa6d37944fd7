#pragma once
// Kind 19, fast listening: a recording played over and over at a chosen speed through
// libAudioLib.so (loaded beside the program at the start of each run, unloaded at its end), with
// the text of the same name shown page by page beside it.

#include <cstdint>
#include <filesystem>

namespace lumetra {

void RegisterFastListening();

// The control panel's reach into the playback: whether it plays, and the speed (tenths of the
// normal speed) and mix volume (0..200) passed on at once while the library is loaded.
bool ListeningPlaying();
void SetAudioSpeed(int32_t tenths);
void SetAudioVolume(int32_t volume);

// The folder the library is loaded from; empty (the default) is the program's own folder.
void SetAudioLibFolder(const std::filesystem::path& folder);

}  // namespace lumetra
