// The real libraries of the run folder on SDL's "disk" driver, which writes everything the
// device plays into a file: what the effects service asks for is what is heard.

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "libs/tonelite/tonelite.h"
#include "platform/library.h"
#include "tests/libs/wav_bytes.h"

namespace lumetra {
namespace {

const std::filesystem::path kDist = LUMETRA_DIST_DIR;
int window;

std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The mono 16-bit samples of one of the generated effects, as the mixer plays them.
std::vector<float> EffectSamples(const char* name) {
    const auto bytes = ReadAll(kDist / (std::string(name) + ".wav"));
    EXPECT_GT(bytes.size(), 44u);
    std::vector<float> s;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
        s.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)) / 32768.0f);
    }
    return s;
}

size_t FirstNonZero(const std::vector<float>& v, size_t from = 0) {
    for (size_t i = from; i < v.size(); ++i) {
        if (std::fabs(v[i]) > 1e-6f) return i;
    }
    return v.size();
}

// Finds where `sound` starts in `mix` assuming its first audible sample is the first audible
// sample of mix at or after from, subtracts it, and returns the start.
int64_t Subtract(std::vector<float>& mix, const std::vector<float>& sound, size_t from) {
    const size_t lead = FirstNonZero(sound);
    const size_t first = FirstNonZero(mix, from);
    if (first == mix.size() || first < lead) return -1;
    const size_t start = first - lead;
    for (size_t i = 0; i < sound.size() && start + i < mix.size(); ++i) mix[start + i] -= sound[i];
    return static_cast<int64_t>(start);
}

float MaxAbs(const std::vector<float>& v) {
    float m = 0;
    for (float x : v) m = std::max(m, std::fabs(x));
    return m;
}

class DiskCapture : public ::testing::Test {
  protected:
    void SetUp() override {
        capture_ = folder_.path() / "capture.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        lib_ = SharedLibrary::Open(kDist / "libtonelite.so");
        ASSERT_NE(lib_, nullptr);
        init_ = lib_->ResolveAs<TNLInitializeFn>("TNLInitialize");
        play_ = lib_->ResolveAs<TNLPlaySoundFn>("TNLPlaySound");
        uninit_ = lib_->ResolveAs<TNLUninitializeFn>("TNLUninitialize");
        ASSERT_TRUE(init_ && play_ && uninit_);
    }
    void TearDown() override {
        if (uninit_) uninit_();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Left channel of the capture (the effects are mono).
    std::vector<float> CapturedLeft() const {
        const auto bytes = ReadAll(capture_);
        std::vector<float> left(bytes.size() / 8);
        for (size_t i = 0; i < left.size(); ++i) std::memcpy(&left[i], &bytes[8 * i], 4);
        return left;
    }
    std::string Effect(const char* name) const { return (kDist / name).string() + ".wav"; }
    // The disk driver runs faster than real time, so a synchronous request of an effect could
    // find it ended and play it again. Instead a silent sound longer than every effect is played
    // synchronously: when it has ended, everything requested before it has been written.
    void WaitPastBoth() {
        const std::string silence = folder_.Write(
            "silence.wav",
            test::PcmWav(1, 48000, 16, test::Samples16(std::vector<int16_t>(96000, 0))));
        EXPECT_EQ(play_(silence.c_str(), 0, 1), 0);
    }

    test::TempFolder folder_;
    std::filesystem::path capture_;
    std::unique_ptr<SharedLibrary> lib_;
    TNLInitializeFn init_ = nullptr;
    TNLPlaySoundFn play_ = nullptr;
    TNLUninitializeFn uninit_ = nullptr;
};

TEST_F(DiskCapture, WrongAndRightAnswerRequestedBackToBackBothSoundOverlapping) {
    // At the driver's own pace, as a real device: unpaced, it races ahead of the calls, and a
    // busy machine's delay in loading the second file would keep the two apart.
    unsetenv("SDL_DISKAUDIODELAY");
    ASSERT_EQ(init_(&window), 0);
    const std::string bubuu = Effect("BuBuu"), pinpon = Effect("PinPon");
    EXPECT_EQ(play_(bubuu.c_str(), 1, 1), 0);
    EXPECT_EQ(play_(pinpon.c_str(), 1, 1), 0);
    WaitPastBoth();
    ASSERT_EQ(uninit_(), 0);  // closes the device, which flushes the file

    const std::vector<float> captured = CapturedLeft();
    const auto s6 = EffectSamples("BuBuu");
    const auto s7 = EffectSamples("PinPon");
    ASSERT_GT(captured.size(), s6.size() + s7.size() / 2);

    // Either may begin first: take away the one that starts the capture, then the other, and
    // keep the order that leaves nothing.
    int64_t at6 = -1, at7 = -1;
    float rest = 1e9f;
    for (bool sixFirst : {true, false}) {
        std::vector<float> mix = captured;
        const int64_t a = Subtract(mix, sixFirst ? s6 : s7, 0);
        const int64_t b = Subtract(mix, sixFirst ? s7 : s6, 0);
        if (a < 0 || b < 0 || MaxAbs(mix) >= rest) continue;
        rest = MaxAbs(mix);
        at6 = sixFirst ? a : b;
        at7 = sixFirst ? b : a;
    }
    ASSERT_GE(at6, 0);
    ASSERT_GE(at7, 0);
    // Nothing is left but rounding: each was heard once, whole and unchanged.
    EXPECT_LT(rest, 1e-4f) << "peak " << MaxAbs(captured) << " at " << at6 << ", " << at7;
    // They overlap.
    EXPECT_LT(at6, at7 + static_cast<int64_t>(s7.size()));
    EXPECT_LT(at7, at6 + static_cast<int64_t>(s6.size()));
}

// SDL's own handlers would turn SIGTERM and SIGINT into an event nobody reads, and the program
// could no longer be ended by them.
TEST_F(DiskCapture, TheOpenDeviceLeavesTheQuitSignalsToTheProgram) {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    ASSERT_EQ(init_(&window), 0);
    const std::string pin = Effect("Pin");
    EXPECT_EQ(play_(pin.c_str(), 1, 1), 0);
    for (int s : {SIGTERM, SIGINT}) {
        struct sigaction now {};
        sigaction(s, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << s;
    }
    ASSERT_EQ(uninit_(), 0);
}

TEST_F(DiskCapture, AnEffectRequestedTwiceWhileSoundingIsHeardOnce) {
    ASSERT_EQ(init_(&window), 0);
    const std::string pin = Effect("Pin");
    EXPECT_EQ(play_(pin.c_str(), 1, 1), 0);
    EXPECT_EQ(play_(pin.c_str(), 1, 1), 0);
    WaitPastBoth();
    ASSERT_EQ(uninit_(), 0);

    std::vector<float> mix = CapturedLeft();
    ASSERT_GE(Subtract(mix, EffectSamples("Pin"), 0), 0);
    EXPECT_LT(MaxAbs(mix), 1e-4f);
}

TEST_F(DiskCapture, AFileDeletedAfterItsFirstPlayStillPlays) {
    ASSERT_EQ(init_(&window), 0);
    const auto copy = folder_.path() / "Pin.wav";
    std::filesystem::copy_file(kDist / "Pin.wav", copy);
    EXPECT_EQ(play_(copy.c_str(), 1, 1), 0);
    WaitPastBoth();
    std::filesystem::remove(copy);
    EXPECT_EQ(play_(copy.c_str(), 1, 1), 0);
    WaitPastBoth();
    ASSERT_EQ(uninit_(), 0);

    std::vector<float> mix = CapturedLeft();
    const auto pin = EffectSamples("Pin");
    const int64_t first = Subtract(mix, pin, 0);
    ASSERT_GE(first, 0);
    EXPECT_GE(Subtract(mix, pin, static_cast<size_t>(first) + pin.size()), first);
    EXPECT_LT(MaxAbs(mix), 1e-4f);
}

}  // namespace
}  // namespace lumetra
