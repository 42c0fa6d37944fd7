#pragma once
// The C interface of libAudioLib.so, the speed-changed playback library of the fast-listening
// exercise. The program loads the library by name and resolves each function by name; every
// function uses C linkage and the plain C calling convention.
//
// A player plays one recording (any format FFmpeg reads) from its start, decoding while it plays,
// at 0.5..6.0 times the normal speed with the pitch kept (Sonic), at a mix volume of 0..200
// (100 = as recorded). When the recording has been heard to its end, or playback fails midway,
// the library calls the notification function registered with AUD_SetNotify, from its output
// thread, with the window given to AUD_Play and AUD_NOTIFY_SUCCESSFUL or AUD_NOTIFY_FAILURE. The
// program turns that call into a posted event on its own thread. A stopped playback never
// notifies.
//
// Every operation records its result: AUD_GetLastError answers the code of the last operation
// (0 when it succeeded). All functions are safe to call in any order; the player functions do
// nothing (error 12 or 1) before AUD_Create and after AUD_Delete.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum AudError {
    AUD_OK = 0,
    AUD_ERR_UNKNOWN = 1,        // anything not listed below
    AUD_ERR_BAD_DEVICE = 2,     // the sound device could not be opened
    AUD_ERR_BAD_PARAMETER = 4,  // a speed or volume out of range, a null path
    AUD_ERR_READ = 6,           // the file is missing or cannot be read
    AUD_ERR_NO_MEMORY = 7,
    AUD_ERR_DAMAGED = 8,      // the file holds no sound that can be decoded
    AUD_ERR_NO_DRIVER = 9,    // no sound driver is available
    AUD_ERR_BAD_FORMAT = 10,  // the device refuses every output format offered
    AUD_ERR_ALLOCATED = 11,   // the device is already in use
    AUD_ERR_NOT_OPEN = 12,    // no file has been selected (or it failed to open)
    AUD_ERR_NO_THREAD = 13,   // the playback thread could not be started
};

enum { AUD_NOTIFY_SUCCESSFUL = 1, AUD_NOTIFY_FAILURE = 8 };

// Called from the output thread when playback ends: window is the value given to AUD_Play,
// status AUD_NOTIFY_SUCCESSFUL or AUD_NOTIFY_FAILURE, user the value given to AUD_SetNotify.
typedef void (*AudNotifyFn)(intptr_t window, int32_t status, void* user);

// Library set-up; creating a player does it when it was not called. Returns 0.
int32_t initSA(void);
// Creates the player (a second call keeps the first). Returns the error code.
int32_t AUD_Create(void);
// Stops playback and destroys the player.
void AUD_Delete(void);
int32_t AUD_GetLastError(void);
// Registers (or, with nullptr, removes) the end-of-playback notification.
void AUD_SetNotify(AudNotifyFn fn, void* user);

// Selects the recording: a path in Shift-JIS (CP932) text; UTF-8 text that is not valid Shift-JIS
// is taken as it is. Stops a running playback. Returns the error code.
int32_t AUD_SetFileName(const char* path);
// The recording's length in whole seconds (the argument is ignored; -1 by convention); -1 when no
// file is selected.
int32_t AUD_GetPlaySec(int32_t which);
// The kind of the selected file: 0 for a sound file, -1 when none is selected.
int32_t AUD_GetAudioType(void);
// The recording's length in bytes of the decoded output (44.1 kHz, 16-bit stereo); -1 when none.
int32_t AUD_GetPlayBytes(int32_t which);

// Speed in tenths of the normal speed, 5..60; takes effect at once, also while playing.
int32_t AUD_SetSpeed(int32_t tenths);
// Mix volume 0..200; takes effect at once.
int32_t AUD_SetMixVolume(int32_t volume);
int32_t AUD_GetMixVolume(void);
// Where the next AUD_Play starts, in milliseconds from the start of the recording.
int32_t AUD_SetPlayPoint(int32_t ms);

// Starts playing the selected file from the play point (normally its start), restarting a
// playback that runs. Without a selected file: 12, or the error of the last AUD_SetFileName. window
// is passed back to the notification; the other two are unused.
int32_t AUD_Play(intptr_t window, int32_t reserved1, int32_t reserved2);
int32_t AUD_Pause(void);
// Resumes a paused playback where it stopped.
int32_t AUD_Restart(void);
int32_t AUD_Stop(void);

#ifdef __cplusplus
}
#endif
