// The playback library against SDL's disk driver: the sound it plays is captured in a file and
// analysed (length, pitch, level), plus its error codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

#include "audiolib.h"
#include "wav_bytes.h"

namespace {

using lumetra::test::PcmWav;
using lumetra::test::Samples16;
using lumetra::test::TempFolder;

constexpr int kRate = 44100;

// A mono tone of freq Hz lasting seconds, at amplitude, sampled at rate.
std::vector<int16_t> Tone(double freq, double seconds, double amplitude, int rate = kRate) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(amplitude * std::sin(2 * std::numbers::pi * freq * i / rate));
    return s;
}

struct EndWatch {
    std::mutex lock;
    std::condition_variable done;
    int calls = 0;
    int status = 0;
    intptr_t window = 0;

    static void Notify(intptr_t window, int32_t status, void* user) {
        auto* self = static_cast<EndWatch*>(user);
        std::lock_guard<std::mutex> hold(self->lock);
        ++self->calls;
        self->status = status;
        self->window = window;
        self->done.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> hold(lock);
        done.wait(hold, [&] { return calls > 0; });
    }
};

class AudioLibTest : public ::testing::Test {
  protected:
    void SetUp() override {
        capture_ = (folder_.path() / "captured.raw").string();
        // The disk driver writes what it plays to a file, with no real-time pacing.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        initSA();
        ASSERT_EQ(AUD_Create(), AUD_OK);
        AUD_SetNotify(&EndWatch::Notify, &watch_);
    }
    void TearDown() override {
        AUD_SetNotify(nullptr, nullptr);
        AUD_Delete();
    }

    // Plays file to its end and returns the sound that was heard (left channel).
    std::vector<int16_t> PlayToEnd(const std::string& file) {
        EXPECT_EQ(AUD_SetFileName(file.c_str()), AUD_OK);
        EXPECT_EQ(AUD_Play(77, 0, 0), AUD_OK);
        EXPECT_EQ(AUD_GetLastError(), AUD_OK);
        watch_.Wait();
        AUD_Stop();
        return Heard();
    }

    uintmax_t CapturedBytes() const {
        std::error_code ec;
        const uintmax_t n = std::filesystem::file_size(capture_, ec);
        return ec ? 0 : n;
    }
    // Until the device has written that much (it runs on its own thread, unpaced).
    void WaitForCapture(uintmax_t bytes) const {
        while (CapturedBytes() < bytes) std::this_thread::yield();
    }

    // One channel of the capture (0 left, 1 right) with every stretch of silence taken out: the
    // device writes silence for as long as it has nothing to play (before the start, while
    // paused, after the end), and how long that is depends on how busy the machine is, not on
    // the library.
    std::vector<int16_t> Heard(int channel = 0) const {
        std::ifstream in(capture_, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<int16_t> left;
        for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
            int16_t v;
            std::memcpy(&v, bytes.data() + i + 2 * channel, 2);
            left.push_back(v);
        }
        // A tone crosses zero in a sample or two; a run this long is the device's silence.
        constexpr size_t kSilentRun = 64;
        std::vector<int16_t> heard;
        size_t zeros = 0;
        for (int16_t v : left) {
            if (v == 0) {
                ++zeros;
                continue;
            }
            if (zeros < kSilentRun) heard.insert(heard.end(), zeros, int16_t{0});
            zeros = 0;
            heard.push_back(v);
        }
        return heard;
    }

    TempFolder folder_;
    std::string capture_;
    EndWatch watch_;
};

// Rising zero crossings per second over the middle half.
double Frequency(const std::vector<int16_t>& s) {
    const size_t from = s.size() / 4, to = s.size() * 3 / 4;
    int rising = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++rising;
    return rising * static_cast<double>(kRate) / static_cast<double>(to - from);
}

int Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

TEST_F(AudioLibTest, SpeedChangesTheLengthAndKeepsThePitch) {
    const std::string file =
        folder_.Write("tone.wav", PcmWav(1, kRate, 16, Samples16(Tone(440, 3.0, 12000))));
    struct Case {
        int tenths;
    };
    for (const Case c : {Case{5}, Case{10}, Case{30}, Case{60}}) {
        SCOPED_TRACE(c.tenths);
        ASSERT_EQ(AUD_SetSpeed(c.tenths), AUD_OK);
        watch_.calls = 0;
        const std::vector<int16_t> heard = PlayToEnd(file);
        const double expected = 3.0 * kRate * 10 / c.tenths;
        EXPECT_NEAR(heard.size(), expected, expected * 0.03);
        EXPECT_NEAR(Frequency(heard), 440, 440 * 0.02);
        EXPECT_EQ(watch_.status, AUD_NOTIFY_SUCCESSFUL);
        EXPECT_EQ(watch_.window, 77);
        EXPECT_EQ(watch_.calls, 1);
    }
}

// A mono recording is sped up as mono and heard the same on both sides; a stereo one keeps each
// side's own sound.
TEST_F(AudioLibTest, EachChannelKeepsItsSoundAtSpeed) {
    const std::string mono =
        folder_.Write("mono.wav", PcmWav(1, kRate, 16, Samples16(Tone(440, 2.0, 12000))));
    const std::vector<int16_t> left = Tone(440, 2.0, 12000), right = Tone(660, 2.0, 6000);
    std::vector<int16_t> both;
    for (size_t i = 0; i < left.size(); ++i) both.insert(both.end(), {left[i], right[i]});
    const std::string stereo = folder_.Write("stereo.wav", PcmWav(2, kRate, 16, Samples16(both)));
    for (const int tenths : {10, 30, 60}) {
        SCOPED_TRACE(tenths);
        ASSERT_EQ(AUD_SetSpeed(tenths), AUD_OK);
        const double expected = 2.0 * kRate * 10 / tenths;

        watch_.calls = 0;
        const std::vector<int16_t> heard = PlayToEnd(mono);
        EXPECT_NEAR(heard.size(), expected, expected * 0.03);
        EXPECT_EQ(Heard(1), heard);

        watch_.calls = 0;
        PlayToEnd(stereo);
        const std::vector<int16_t> l = Heard(0), r = Heard(1);
        EXPECT_NEAR(l.size(), expected, expected * 0.03);
        EXPECT_NEAR(r.size(), expected, expected * 0.03);
        EXPECT_NEAR(Frequency(l), 440, 440 * 0.02);
        EXPECT_NEAR(Frequency(r), 660, 660 * 0.02);
        EXPECT_NEAR(Peak(l), 12000, 12000 * 0.05);
        EXPECT_NEAR(Peak(r), 6000, 6000 * 0.05);
    }
}

// The speed change runs at the recording's own rate (the course's voices are 22.05 kHz), at most
// 24 kHz, and the device hears 44.1 kHz. Sonic rounds each cross-fade down to whole frames, so on
// the short periods of a low rate it gives a few per cent too little sound at 6x unless the
// playback makes up for it. Each tone's period is a whole number of frames at the rate Sonic
// works at (59, 50 and 80), so its splices are seamless and the pitch reads from zero crossings.
TEST_F(AudioLibTest, RecordingsAtOtherRatesKeepLengthAndPitch) {
    const struct {
        const char* name;
        int rate;
        double freq;
    } cases[] = {
        {"course-rate", 22050, 440},
        {"low-rate", 11025, 210},
        {"above-the-bound", 44100, 440},
    };
    for (const auto& c : cases) {
        const std::string file = folder_.Write(std::string(c.name) + ".wav",
                                               PcmWav(1, static_cast<uint32_t>(c.rate), 16,
                                                      Samples16(Tone(c.freq, 3.0, 12000, c.rate))));
        for (const int tenths : {5, 30, 60}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(tenths));
            ASSERT_EQ(AUD_SetSpeed(tenths), AUD_OK);
            watch_.calls = 0;
            const std::vector<int16_t> heard = PlayToEnd(file);
            const double expected = 3.0 * kRate * 10 / tenths;
            EXPECT_NEAR(heard.size(), expected, expected * 0.01);
            EXPECT_NEAR(Frequency(heard), c.freq, c.freq * 0.02);
            EXPECT_EQ(Heard(1), heard);
            EXPECT_NEAR(Peak(heard), 12000, 12000 * 0.05);
        }
    }
}

TEST_F(AudioLibTest, VolumeScalesTheLevel) {
    const std::string file =
        folder_.Write("tone.wav", PcmWav(1, kRate, 16, Samples16(Tone(300, 0.5, 10000))));
    for (const int volume : {50, 100, 200}) {
        SCOPED_TRACE(volume);
        ASSERT_EQ(AUD_SetMixVolume(volume), AUD_OK);
        EXPECT_EQ(AUD_GetMixVolume(), volume);
        watch_.calls = 0;
        EXPECT_NEAR(Peak(PlayToEnd(file)), 10000 * volume / 100, 10000 * volume / 100 * 0.03);
    }
}

TEST_F(AudioLibTest, FileLengthsAreReported) {
    const std::string file =
        folder_.Write("tone.wav", PcmWav(1, kRate, 16, Samples16(Tone(440, 2.5, 8000))));
    EXPECT_EQ(AUD_GetPlaySec(-1), -1);
    EXPECT_EQ(AUD_GetAudioType(), -1);
    ASSERT_EQ(AUD_SetFileName(file.c_str()), AUD_OK);
    EXPECT_EQ(AUD_GetPlaySec(-1), 2);
    EXPECT_EQ(AUD_GetAudioType(), 0);
    EXPECT_NEAR(AUD_GetPlayBytes(-1), 2.5 * kRate * 4, kRate * 4 * 0.01);
}

TEST_F(AudioLibTest, ErrorsAreReportedByCode) {
    const std::string text = folder_.Write("notes.wav", lumetra::test::Bytes(400, 'x'));
    EXPECT_EQ(AUD_Play(1, 0, 0), AUD_ERR_NOT_OPEN);
    EXPECT_EQ(AUD_GetLastError(), AUD_ERR_NOT_OPEN);
    // A file that failed to open: playing it reports why.
    EXPECT_EQ(AUD_SetFileName((folder_.path() / "missing.ogg").c_str()), AUD_ERR_READ);
    EXPECT_EQ(AUD_Play(1, 0, 0), AUD_ERR_READ);
    EXPECT_EQ(AUD_SetFileName(text.c_str()), AUD_ERR_DAMAGED);
    EXPECT_EQ(AUD_Play(1, 0, 0), AUD_ERR_DAMAGED);
    EXPECT_EQ(AUD_SetFileName(folder_.path().c_str()), AUD_ERR_READ);
    EXPECT_EQ(AUD_SetFileName(nullptr), AUD_ERR_BAD_PARAMETER);
    for (const int bad : {4, 61, -1}) EXPECT_EQ(AUD_SetSpeed(bad), AUD_ERR_BAD_PARAMETER);
    for (const int bad : {-1, 201}) EXPECT_EQ(AUD_SetMixVolume(bad), AUD_ERR_BAD_PARAMETER);
    EXPECT_EQ(AUD_SetSpeed(60), AUD_OK);
    EXPECT_EQ(AUD_GetLastError(), AUD_OK);
    AUD_Delete();
    EXPECT_EQ(AUD_Play(1, 0, 0), AUD_ERR_UNKNOWN);
    EXPECT_EQ(AUD_Pause(), AUD_ERR_UNKNOWN);
    ASSERT_EQ(AUD_Create(), AUD_OK);
}

TEST_F(AudioLibTest, ShiftJisPathsAreFound) {
    // "音声.wav" in CP932 bytes; the file on disk is named in UTF-8.
    folder_.Write("\xE9\x9F\xB3\xE5\xA3\xB0.wav",
                  PcmWav(1, kRate, 16, Samples16(Tone(440, 0.2, 5000))));
    const std::string sjis = (folder_.path() / "\x89\xB9\x90\xBA.wav").string();
    EXPECT_EQ(AUD_SetFileName(sjis.c_str()), AUD_OK);
}

TEST_F(AudioLibTest, APausedPlaybackResumesWhereItStopped) {
    const std::string file =
        folder_.Write("tone.wav", PcmWav(1, kRate, 16, Samples16(Tone(440, 3.0, 12000))));
    ASSERT_EQ(AUD_SetSpeed(5), AUD_OK);
    ASSERT_EQ(AUD_SetFileName(file.c_str()), AUD_OK);
    ASSERT_EQ(AUD_Play(3, 0, 0), AUD_OK);
    // Paused once some of the tone has been heard, and held while the device writes a second of
    // silence: however long the pause, the sound goes on where it stopped.
    WaitForCapture(kRate / 2 * 4);
    EXPECT_EQ(AUD_Pause(), AUD_OK);
    WaitForCapture(CapturedBytes() + kRate * 4);
    EXPECT_EQ(AUD_Restart(), AUD_OK);
    watch_.Wait();
    AUD_Stop();
    // Nothing lost or played twice around the pause: the sound is the whole tone, once, and
    // keeps its pitch across the place where it stopped.
    const std::vector<int16_t> heard = Heard();
    EXPECT_NEAR(heard.size(), 6.0 * kRate, 6.0 * kRate * 0.03);
    EXPECT_NEAR(Frequency(heard), 440, 440 * 0.02);
}

// SDL's own handlers would turn SIGTERM and SIGINT into an event nobody reads, and the program
// could no longer be ended by them.
TEST_F(AudioLibTest, PlayingLeavesTheQuitSignalsToTheProgram) {
    const std::string file =
        folder_.Write("tone.wav", PcmWav(1, kRate, 16, Samples16(Tone(440, 0.3, 5000))));
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    ASSERT_EQ(AUD_SetFileName(file.c_str()), AUD_OK);
    ASSERT_EQ(AUD_Play(5, 0, 0), AUD_OK);
    for (int s : {SIGTERM, SIGINT}) {
        struct sigaction now {};
        sigaction(s, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << s;
    }
    watch_.Wait();
    AUD_Stop();
}

TEST_F(AudioLibTest, PauseAndStopAreSafeAtAnyTime) {
    const std::string file =
        folder_.Write("tone.wav", PcmWav(1, kRate, 16, Samples16(Tone(440, 1.0, 5000))));
    EXPECT_EQ(AUD_Pause(), AUD_OK);
    EXPECT_EQ(AUD_Restart(), AUD_OK);
    ASSERT_EQ(AUD_SetFileName(file.c_str()), AUD_OK);
    ASSERT_EQ(AUD_Play(5, 0, 0), AUD_OK);
    EXPECT_EQ(AUD_Pause(), AUD_OK);
    EXPECT_EQ(AUD_Restart(), AUD_OK);
    // Playing again restarts; the finished playback tells its end once.
    ASSERT_EQ(AUD_Play(6, 0, 0), AUD_OK);
    watch_.Wait();
    EXPECT_EQ(watch_.window, 6);
    EXPECT_EQ(AUD_Stop(), AUD_OK);
    EXPECT_EQ(watch_.calls, 1);
}

}  // namespace
