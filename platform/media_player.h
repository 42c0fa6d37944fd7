#pragma once
// The training window's voice player: plays a sound file in-process (any format FFmpeg decodes,
// WAV at least), decoding while it plays, and tells its owner when the end has been heard.
//
// A worker thread decodes ahead of the sound device (SDL2 audio, queued mode) by a fraction of a
// second, so a long recording starts at once and never sits in memory whole. The end of play is
// reported by posting the owner's handler to the host (Host::Post), so it runs on the
// user-interface thread from a dispatch, like the media notification of a desktop player. A
// stopped or closed playback never reports an end.
//
// The decoding is SoundDecoder (platform/sound_decoder.h), the piece libAudioLib.so reads through
// too; tests and tools read PCM from it directly.
//
// MediaPlayer calls belong to the user-interface thread; the host set at Play() must outlive the
// playback (Stop/Close/destruction join the worker).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/sound_decoder.h"

namespace lumetra {

class MediaPlayer {
  public:
    MediaPlayer();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Opens file for playing (closing what was open). False, with LastError(), when the file
    // cannot be decoded.
    bool Open(const std::filesystem::path& file);
    // Starts playing the open file from its start; onEnd is posted to the host once the last
    // sound has been played. False, with LastError(), when nothing is open or the sound device
    // cannot be opened.
    bool Play(std::function<void()> onEnd);
    // Stops playing; the end handler of this playback is never called afterwards.
    void Stop();
    // Stops and forgets the file.
    void Close();
    // Between Play() and the end of the sound (or Stop()).
    bool IsPlaying() const;
    const std::string& LastError() const { return error_; }

  private:
    struct Playback;
    std::filesystem::path file_;
    std::shared_ptr<Playback> playback_;
    std::string error_;
};

}  // namespace lumetra
