#pragma once
// The program's sound effects. Every short signal of the trainer (count-in, metronome beats,
// right and wrong answers, clicks) is one of eleven numbered effects, each a WAV file in the
// start folder named after its slot of EffectNames. The service binds "libtonelite.so" from the
// program's folder at run time; when it is missing the program stays silent and works.
//
// All functions run on the user-interface thread. None of them ever reports an error to the
// user or changes the course of an exercise.

#include <cstdint>

namespace lumetra {

// Effect ids, the slot indexes of EffectNames.
enum SoundEffect : int32_t {
    kEffectReservation = 0,  // placeholder slot, never requested
    kEffectPiPiPiPon = 1,    // count-in, only through StartSignal
    kEffectPi = 2,           // accented beat
    kEffectPu = 3,           // plain beat
    kEffectPi2 = 4,          // short signal
    kEffectPiPi = 5,         // end signal
    kEffectBuBuu = 6,        // wrong answer
    kEffectPinPon = 7,       // right answer
    kEffectPin = 8,          // single right tone
    kEffectBu = 9,           // single wrong tone
    kEffectClckPi = 10,      // button and menu click
};

constexpr int32_t kEffectCount = 11;
constexpr int32_t kEffectNameSize = 100;

// The built-in, read-only name table: slot n holds the NUL-terminated name of effect n.
extern const char EffectNames[kEffectCount][kEffectNameSize];

// on == 1 opens the service (loads the library, initialises the sound device); any other value
// closes it (releases every loaded sound and the device, unloads the library). The launcher
// window opens it as the last step of its creation and closes it as the first of its
// destruction. Opening an open service reopens it.
void SwitchSoundEffects(int32_t on);

// Starts effect id (0..10) and returns at once; an id outside the table is ignored. Returns the
// library's result (always 0; 0 too while the service is closed).
int32_t PlayEffect(int32_t id);

// The count-in before an exercise: plays effect 1, then waits 4500 ms with PumpWait (cut short
// when a running training is stopped; the sound plays to its end). Waits also when the service
// is closed or the library is missing.
void StartSignal();

// The simple beep (the eye-movement drill's tone): a short tone played through the engine
// ("Beep.wav" in the start folder), so it is heard on desktops without a system bell.
void PlayBeep();

// The file name of the beep in the start folder.
constexpr const char* kBeepFileName = "Beep.wav";

// Whether the library is bound (for tests and logs).
bool SoundEffectsBound();

}  // namespace lumetra
