#pragma once
// One playback: a worker thread decodes and changes the speed a fraction of a second ahead of the
// sound device, whose callback takes the prepared sound, applies the volume and tells the owner
// when the last of it has been heard.

#include <atomic>
#include <functional>
#include <memory>

#include "decoder.h"

namespace audiolib {

// The highest rate Sonic works at. Its pitch searches (as many a second at any rate) each
// compare a window and try a refining range that both grow with the rate, so a 44.1 kHz
// recording costs three times what it does at 24 kHz; speech has nothing above 12 kHz that a
// listener at speed would miss. The course's recordings (22.05 kHz) keep theirs.
// Decoders for Output::Start are opened with Decoder::OpenAtSourceRate at this rate.
constexpr int kSpeedChangeMaxRate = 24000;

// What the player shares with its playback; read by the playback threads at each block.
struct LiveSettings {
    std::atomic<int> speedTenths{10};
    std::atomic<int> volume{100};
};

class Output {
  public:
    // status is AUD_NOTIFY_SUCCESSFUL or AUD_NOTIFY_FAILURE; called once, from the output thread.
    using EndFn = std::function<void(int status)>;

    Output();
    ~Output();  // stops
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Plays the decoder's sound (at any rate, 1 or 2 channels) from where it stands, sped up at
    // the decoder's rate and brought to the device's. Returns 0 or an AudError code.
    int Start(std::unique_ptr<Decoder> decoder, const LiveSettings* settings, EndFn onEnd);
    void Pause(bool paused);
    // Stops at once; the end function is not called afterwards.
    void Stop();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace audiolib
