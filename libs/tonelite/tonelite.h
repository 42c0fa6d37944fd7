#pragma once
// The sound front end: play this WAV file now. Three plain C entry points over the sample engine
// (libtonewell.so, loaded by name from this library's own folder) and a cache of loaded samples
// keyed by the exact bytes of their path. Without the engine everything is silent and returns 0.
//
// Threads: all three from one thread (the program's user-interface thread); nothing is locked.

#include <cstdint>

extern "C" {

// Loads the engine and opens the sound device for window (any non-null handle).
// 0 on success, and also when the engine library or its CreateInstance is missing;
// otherwise the engine's Initialize result: -1 no window, -2 out of memory, -3 no sound device.
int32_t TNLInitialize(void* window);
using TNLInitializeFn = int32_t (*)(void* window);

// Plays the WAV file at path (NUL-terminated; the bytes are the cache key, so the comparison is
// case-sensitive). The first request of a path reads the file; a file that can't be read is not
// cached and is tried again next time. async non-zero returns once playback has started, zero
// when the sound has ended. globalFocus is passed to the engine when the file is loaded.
// Always 0.
int32_t TNLPlaySound(const char* path, int32_t async, int32_t globalFocus);
using TNLPlaySoundFn = int32_t (*)(const char* path, int32_t async, int32_t globalFocus);

// Releases every cached sample, then the engine, then unloads the engine library. Always 0.
int32_t TNLUninitialize();
using TNLUninitializeFn = int32_t (*)();
}
