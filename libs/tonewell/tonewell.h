#pragma once
// The sample engine's interface, as the front end (libtonelite.so) sees it: one exported C
// function, CreateInstance, and two reference-counted interfaces in the component object style
// (IUnknown first, then each interface's own operations in slot order). Every operation returns
// a signed 32-bit result: 0 for success, one of the negative codes below for a failure.
//
// Threads: the engine's operations may be called from any one thread at a time (the program
// calls them from its user-interface thread). Sound is mixed on the device's own thread; the
// calls only hand commands to it and never wait for it, except Play with async 0, which waits
// for the end of the sound. Reference counts are atomic.

#include <cstdint>
#include <cstring>

namespace lumetra::tonewell {

struct Guid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
    friend bool operator==(const Guid& a, const Guid& b) {
        return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3 &&
               std::memcmp(a.data4, b.data4, sizeof a.data4) == 0;
    }
};

// 00000000-0000-0000-C000-000000000046
inline constexpr Guid kIID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// 5D85EBFC-E6DB-4DE9-8781-4638D9FBE62C
inline constexpr Guid kIID_ITonewellX = {
    0x5D85EBFC, 0xE6DB, 0x4DE9, {0x87, 0x81, 0x46, 0x38, 0xD9, 0xFB, 0xE6, 0x2C}};
// 2060826B-54BC-4B85-9457-FCE858CB1CD5
inline constexpr Guid kIID_ITonewellXSample = {
    0x2060826B, 0x54BC, 0x4B85, {0x94, 0x57, 0xFC, 0xE8, 0x58, 0xCB, 0x1C, 0xD5}};

// Result codes.
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kErrArgument = -1;  // an argument is out of range or missing
inline constexpr int32_t kErrMemory = -2;    // out of memory
inline constexpr int32_t kErrDevice = -3;    // a sound device call failed (or no device)
inline constexpr int32_t kErrRewind = -4;    // rewinding after a stop failed
inline constexpr int32_t kErrTimer = -5;     // creating the periodic timer failed
inline constexpr int32_t kErrNoSound = -6;   // the sample has no sound
inline constexpr int32_t kErrPlay = -7;      // starting playback failed
inline constexpr int32_t kErrLoad = -8;      // loading the WAV file or creating its buffer failed
inline constexpr int32_t kE_NOINTERFACE = static_cast<int32_t>(0x80004002u);
inline constexpr int32_t kE_POINTER = static_cast<int32_t>(0x80004003u);

// One line describing a result code, for logs.
const char* ResultDescription(int32_t code);

// Status bits of GetStatus.
inline constexpr uint32_t kStatusPlaying = 0x1;
inline constexpr uint32_t kStatusBufferLost = 0x2;  // never set: the mixer's buffers are not lost
inline constexpr uint32_t kStatusLooping = 0x4;     // never set: voices are one-shot

// Periodic timer callback: receives the user value; returning 1 ends the timer.
using TimerCallback = int32_t (*)(uintptr_t userValue);

// The destructors are protected and non-virtual so that the virtual slots are exactly the
// operations, in the order declared; objects are destroyed only through Release.
class IUnknown {
  public:
    // Stores this object in *object with one more reference and returns 0 for kIID_IUnknown and
    // the object's own identifier; otherwise stores null and returns kE_NOINTERFACE
    // (kE_POINTER when object is null).
    virtual int32_t QueryInterface(const Guid& iid, void** object) = 0;
    // Adds one reference; returns the new count.
    virtual int32_t AddRef() = 0;
    // Drops one reference; returns the new count. At 0 the object is destroyed.
    virtual int32_t Release() = 0;

  protected:
    ~IUnknown() = default;
};

class ITonewellXSample;

class ITonewellX : public IUnknown {
  public:
    // Opens the default playback device for window (any non-null handle: on this platform the
    // window only has to be given). 0; -1 window is null; -2 out of memory; -3 the device could
    // not be opened. Called again, it closes the device it had and opens a new one.
    virtual int32_t Initialize(void* window) = 0;
    // Reads the whole WAV file at path (bytes as the file system takes them) into a new sample,
    // converted once to the device's format. globalFocus is kept for the record; sounds are
    // audible whichever window is active. 0 and *sample set (one reference); -1 sample is null;
    // -2 out of memory or too many samples; -3 no device (Initialize not called or failed);
    // -8 the file can't be read, is not a RIFF WAVE file, has no sound, or is not PCM (8, 16,
    // 24, 32-bit integer or 32-bit float, mono or stereo). On failure *sample is null.
    virtual int32_t CreateSample(ITonewellXSample** sample, const char* path,
                                 int32_t globalFocus) = 0;
    // Calls callback(userValue) every period milliseconds on a thread of its own until the
    // callback returns 1 or the engine is released; a second call replaces the first timer.
    // 0; -1 period 0 or no callback; -5 the timer could not be started.
    virtual int32_t StartTimer(uint32_t period, uintptr_t userValue, TimerCallback callback) = 0;

  protected:
    ~ITonewellX() = default;
};

class ITonewellXSample : public IUnknown {
  public:
    // Starts the sound a fixed latency after the call, at full volume and centre pan (undoing
    // SetVolume and SetPan). A sample is one voice: while it sounds, Play only resets volume and
    // pan; it neither restarts it nor adds a second voice. With async 0 it returns when the sound
    // has ended, polling every 10 ms. 0; -3 the device stopped answering; -7 the command could
    // not be handed to the device.
    virtual int32_t Play(int32_t async) = 0;
    // *status: kStatusPlaying while the sound is scheduled or sounding, else 0.
    // 0; -1 status is null.
    virtual int32_t GetStatus(uint32_t* status) = 0;
    // Stops the sound and rewinds it to its start. 0; -3 the command could not be handed over.
    virtual int32_t Stop() = 0;
    // volume, taken as an unsigned 16-bit number: 0 silent .. 10000 full, in hundredths of a
    // decibel of attenuation below full. 0; -1 above 10000; -3 not handed over.
    virtual int32_t SetVolume(int32_t volume) = 0;
    // pan, taken as an unsigned 16-bit number: 0 full left, 10000 centre, 20000 full right; the
    // other side is attenuated by the distance from centre in hundredths of a decibel.
    // 0; -1 above 20000; -3 not handed over.
    virtual int32_t SetPan(int32_t pan) = 0;

  protected:
    ~ITonewellXSample() = default;
};

}  // namespace lumetra::tonewell

extern "C" {
// The library's one export. Creates an engine with one reference and stores it in *engine;
// returns the new reference count (1), or -1 when engine is null, -2 out of memory.
// Any thread.
int32_t CreateInstance(lumetra::tonewell::ITonewellX** engine);
using TonewellCreateInstanceFn = int32_t (*)(lumetra::tonewell::ITonewellX** engine);
}
