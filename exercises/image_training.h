#pragma once
// Kind 1, image training: a relaxation and imagery exercise in three variants (param1).
//
//   0   the built-in spoken guidance of the learner's level: "ImTrn01.wav" up to step 15,
//       "ImTrn02.wav" from step 16, in the contents folder
//   1   the entry's own recording (its file, resolved against the contents folder), chosen by
//       the learner in an open-file dialog when it is missing; the choice is kept in the entry
//   2+  the afterimage: a picture (images/zanzou.bmp) shown for 20 s, then the empty screen
//
// A voice run ends when its recording has been played (mpVoiceNotify), or earlier by Escape;
// the afterimage run ends by itself after about 26.5 s.
//
// The voice player behind PlayVoice is the training window's mpVoice, a MediaPlayer; tests put
// their own VoicePlayer in its place. UI thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "curriculum/training_entry.h"

namespace lumetra {

void RegisterImageTraining();

// What PlayVoice plays through.
class VoicePlayer {
  public:
    virtual ~VoicePlayer() = default;
    // Opens file and starts playing it; onEnd runs from a dispatch once it has been played.
    // False, with a reason in error, when the file cannot be played.
    virtual bool Start(const std::filesystem::path& file, std::function<void()> onEnd,
                       std::string* error) = 0;
    // Stops and closes; the end of a stopped playback is never reported.
    virtual void Stop() = 0;
};

// The player in use; SetVoicePlayer(nullptr) goes back to the built-in media player.
VoicePlayer& VoicePlayerNow();
void SetVoicePlayer(VoicePlayer* player);

// Plays file and waits, dispatching events, while the training runs: until more than limitMs
// has passed when limitMs is positive (0, negative or the largest unsigned value: no limit),
// and, without a limit, until the recording has ended. Then stops the player. False (after an
// error box) when the file could not be played.
bool PlayVoice(const std::filesystem::path& file, int64_t limitMs);

// The end of a recording: ends a running image training.
void mpVoiceNotify();

// The built-in guidance for a step: "ImTrn01.wav" up to step 15, "ImTrn02.wav" from 16.
std::string BuiltInVoiceName(int32_t step);

// The voice variants, run once by the training loop.
void ImageVoiceRun(TrainingEntry& entry);
// The afterimage picture drawn centred on the screen (the screen is blank without it).
void ShowAfterimagePicture();

}  // namespace lumetra
