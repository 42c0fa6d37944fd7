// The engine objects on an output that keeps exact time: reference counts and interfaces,
// result codes, one voice per sample, volume and pan, and the synchronous Play.

#include "libs/tonewell/engine.h"

#include <gtest/gtest.h>

#include "libs/tonewell/real_time.h"
#include "tests/libs/exact_output.h"
#include "tests/libs/wav_bytes.h"

namespace lumetra::tonewell {
namespace {

// Runs the engine against an output whose clock moves only on request, then checks result codes,
// reference counts and exact rendered frames. NewEngine receives a factory for the output,
// Initialize opens it, and the output leaves its address, its mixer and all it renders in the
// fixture's shared record. A typical test initializes, loads a generated WAV, calls the sample,
// advances the clock and reads frames by number. Advance needs a successful Initialize first,
// since before that there is no output or mixer to move.
constexpr uint32_t kRate = 48000;
constexpr uint32_t kPeriod = 480;
int window;  // any non-null owner

// A mono 16-bit sound at the device's rate whose samples are all `level`.
test::Bytes FlatWav(uint32_t frames, int16_t level = 16384) {
    // 16-bit samples are scaled by 1/32768, so the default level of 16384 comes out as 0.5 at full
    // gain.
    return test::PcmWav(1, kRate, 16, test::Samples16(std::vector<int16_t>(frames, level)));
}

class Engine : public ::testing::Test {
  protected:
    void SetUp() override {
        // The output writes to shared_ again when it is destroyed, so the engine has to be gone
        // before the fixture's members are. With no timer starter passed, StartTimer fails here.
        engine_ = NewEngine(
            [this] { return std::make_unique<test::ExactOutput>(&shared_, kRate, kPeriod); },
            nullptr);
        ASSERT_NE(engine_, nullptr);
    }
    void TearDown() override {
        // samples_ owns one reference to each sample that Load returned. A test that gives up that
        // reference itself must take the sample out of the list, or it would be released twice
        // here.
        for (auto* s : samples_) s->Release();
        EXPECT_EQ(engine_->Release(), 0);
    }
    ITonewellXSample* Load(const test::Bytes& wav, const char* name = "s.wav") {
        ITonewellXSample* s = nullptr;
        EXPECT_EQ(engine_->CreateSample(&s, folder_.Write(name, wav).c_str(), 1), kOk);
        if (s) samples_.push_back(s);
        return s;
    }
    void Advance(uint64_t frames) { shared_.output->Advance(frames); }
    // Frame 10 sits at indices 20 and 21. at() throws for a frame that has not been rendered yet,
    // where [] would read past the end.
    float L(uint64_t f) const { return shared_.rendered.at(2 * f); }
    float R(uint64_t f) const { return shared_.rendered.at(2 * f + 1); }
    int64_t FirstSound(uint64_t from = 0) const {
        for (uint64_t f = from; 2 * f < shared_.rendered.size(); ++f) {
            if (L(f) != 0 || R(f) != 0) return static_cast<int64_t>(f);
        }
        return -1;
    }
    uint32_t Latency() const { return SoundDevice::LatencyFor(kRate, kPeriod); }
    bool Playing(ITonewellXSample* s) {
        uint32_t st = 0;
        EXPECT_EQ(s->GetStatus(&st), kOk);
        return (st & kStatusPlaying) != 0;
    }

    test::ExactOutput::Shared shared_;
    test::TempFolder folder_;
    ITonewellX* engine_ = nullptr;
    std::vector<ITonewellXSample*> samples_;
};

TEST_F(Engine, ReferenceCountsAndInterfaces) {
    EXPECT_EQ(engine_->AddRef(), 2);
    EXPECT_EQ(engine_->Release(), 1);

    void* obj = &window;
    EXPECT_EQ(engine_->QueryInterface(kIID_ITonewellXSample, &obj), kE_NOINTERFACE);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(engine_->QueryInterface(kIID_IUnknown, &obj), kOk);
    EXPECT_EQ(obj, static_cast<void*>(engine_));
    // The successful query added a reference, so the count was 2 and this call brings it back to
    // 1.
    EXPECT_EQ(engine_->Release(), 1);
    EXPECT_EQ(engine_->QueryInterface(kIID_ITonewellX, nullptr), kE_POINTER);

    ASSERT_EQ(engine_->Initialize(&window), kOk);
    ITonewellXSample* s = Load(FlatWav(100));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->QueryInterface(kIID_ITonewellXSample, &obj), kOk);
    EXPECT_EQ(obj, static_cast<void*>(s));
    EXPECT_EQ(s->QueryInterface(kIID_ITonewellX, &obj), kE_NOINTERFACE);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(s->Release(), 1);
}

TEST_F(Engine, ResultCodesOfInitializeAndCreateSample) {
    // Starts non-null and is never dereferenced, which makes the null written by the failing call
    // visible.
    ITonewellXSample* s = reinterpret_cast<ITonewellXSample*>(&window);
    const std::string path = folder_.Write("a.wav", FlatWav(10));
    EXPECT_EQ(engine_->CreateSample(&s, path.c_str(), 1), kErrDevice);  // before Initialize
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(engine_->Initialize(nullptr), kErrArgument);
    // The refused null window has left the engine without a device.
    EXPECT_EQ(engine_->CreateSample(&s, path.c_str(), 1), kErrDevice);
    ASSERT_EQ(engine_->Initialize(&window), kOk);
    EXPECT_EQ(engine_->CreateSample(nullptr, path.c_str(), 1), kErrArgument);

    const std::string bad[] = {
        folder_.Write("garbage.wav", test::Bytes(100, 0x5A)),
        folder_.Write("empty.wav", test::PcmWav(1, kRate, 16, {})),
        folder_.Write("adpcm.wav", test::PcmWav(1, kRate, 4, test::Bytes(10, 0), 2)),
        folder_.Write("norate.wav", test::PcmWav(1, 0, 16, test::Bytes(10, 0))),
        folder_.Write("nochannels.wav", test::PcmWav(0, kRate, 16, test::Bytes(10, 0))),
        (folder_.path() / "missing.wav").string(),
    };
    for (const auto& p : bad) {
        s = nullptr;
        EXPECT_EQ(engine_->CreateSample(&s, p.c_str(), 1), kErrLoad) << p;
        EXPECT_EQ(s, nullptr);
    }
    EXPECT_EQ(engine_->CreateSample(&s, nullptr, 1), kErrLoad);
}

TEST_F(Engine, InitializeWithoutADeviceFails) {
    ITonewellX* e = NewEngine([] { return std::unique_ptr<Output>(); }, nullptr);
    EXPECT_EQ(e->Initialize(&window), kErrDevice);
    ITonewellXSample* s = nullptr;
    EXPECT_EQ(e->CreateSample(&s, folder_.Write("a.wav", FlatWav(10)).c_str(), 0), kErrDevice);
    EXPECT_EQ(e->Release(), 0);
}

TEST_F(Engine, PlayStartsAtTheFixedLatencyAndIsOneVoice) {
    ASSERT_EQ(engine_->Initialize(&window), kOk);
    ITonewellXSample* s = Load(FlatWav(2000));
    // 1234 is not a multiple of the 480-frame period. By then the device has pulled 1440 frames,
    // yet the sound must begin at 1234 plus the latency, counted from the call and not from a
    // period boundary.
    Advance(1234);
    EXPECT_FALSE(Playing(s));
    ASSERT_EQ(s->Play(1), kOk);
    EXPECT_TRUE(Playing(s));  // scheduled, before the device has seen it
    Advance(500);
    ASSERT_EQ(s->Play(1), kOk);  // still sounding: goes on
    Advance(5000);
    EXPECT_FALSE(Playing(s));
    EXPECT_EQ(FirstSound(), 1234 + Latency());
    for (uint32_t i = 0; i < 2000; ++i) ASSERT_FLOAT_EQ(L(1234 + Latency() + i), 0.5f) << i;
    EXPECT_EQ(FirstSound(1234 + Latency() + 2000), -1);
}

TEST_F(Engine, VolumeAndPan) {
    ASSERT_EQ(engine_->Initialize(&window), kOk);
    ITonewellXSample* s = Load(FlatWav(100));
    EXPECT_EQ(s->SetVolume(10001), kErrArgument);
    EXPECT_EQ(s->SetPan(20001), kErrArgument);
    EXPECT_EQ(s->SetVolume(-1), kErrArgument);  // 65535 as an unsigned 16-bit number

    ASSERT_EQ(s->Play(1), kOk);
    ASSERT_EQ(s->SetVolume(8000), kOk);  // -20 dB
    ASSERT_EQ(s->SetPan(0), kOk);        // full left
    Advance(3000);
    const uint64_t on = Latency();
    // The 0.5 sample times 0.1 for -20 dB gives 0.05.
    EXPECT_NEAR(L(on + 10), 0.05f, 1e-6);
    EXPECT_EQ(R(on + 10), 0.0f);

    // SetVolume 5000 followed by Play: the Play undoes it.
    ASSERT_EQ(s->SetVolume(5000), kOk);
    // The clock stands at frame 3000 and the 100-frame sound is over, so this is a fresh start. It
    // also centres the pan set earlier, hence 0.5 on both sides.
    ASSERT_EQ(s->Play(1), kOk);
    Advance(3000);
    EXPECT_FLOAT_EQ(L(3000 + on + 10), 0.5f);
    EXPECT_FLOAT_EQ(R(3000 + on + 10), 0.5f);
}

TEST_F(Engine, StopSilencesAndTheNextPlayStartsAtTheBeginning) {
    ASSERT_EQ(engine_->Initialize(&window), kOk);
    ITonewellXSample* s =
        Load(test::PcmWav(1, kRate, 16, test::Samples16({1000, 2000, 3000, 4000, 5000})));
    ASSERT_EQ(s->Play(1), kOk);
    ASSERT_EQ(s->Stop(), kOk);
    EXPECT_FALSE(Playing(s));
    Advance(2000);
    EXPECT_EQ(FirstSound(), -1);
    ASSERT_EQ(s->Play(1), kOk);
    Advance(2000);
    EXPECT_FLOAT_EQ(L(2000 + Latency()), 1000 / 32768.0f);
}

TEST_F(Engine, SynchronousPlayWaitsForTheEndPollingEvery10Ms) {
    ASSERT_EQ(engine_->Initialize(&window), kOk);
    ITonewellXSample* s = Load(FlatWav(kRate));  // one second
    // The wait inside Play(0) calls the output's Sleep, which counts the call and moves the clock
    // on by 10 * 48000 / 1000 = 480 frames, so no real second passes.
    ASSERT_EQ(s->Play(0), kOk);
    EXPECT_FALSE(Playing(s));
    // One second of sound after the latency, in 10 ms polls.
    const uint32_t expected = (kRate + Latency()) / (kRate / 100);
    EXPECT_GE(shared_.sleeps, expected);
    EXPECT_LE(shared_.sleeps, expected + 2);
}

TEST_F(Engine, ReleasingASoundingSampleSilencesIt) {
    ASSERT_EQ(engine_->Initialize(&window), kOk);
    ITonewellXSample* s = Load(FlatWav(kRate));
    ASSERT_EQ(s->Play(1), kOk);
    Advance(Latency() + 100);
    samples_.clear();
    EXPECT_EQ(s->Release(), 0);
    // Periods already rendered may still hold sound, so silence is required only from the first
    // frame pulled after the Release.
    const uint64_t at = shared_.rendered.size() / 2;
    Advance(3000);
    EXPECT_EQ(FirstSound(at), -1);
}

TEST_F(Engine, ManySamplesEachGetAVoice) {
    ASSERT_EQ(engine_->Initialize(&window), kOk);
    for (int i = 0; i < 40; ++i) {
        ASSERT_NE(Load(FlatWav(10), ("s" + std::to_string(i) + ".wav").c_str()), nullptr);
    }
    // Voices given back are reused.
    for (auto* s : samples_) s->Release();
    samples_.clear();
    Advance(kPeriod);
    // At most one sample is alive at a time, so the 600 loads lean on released voices coming back.
    // Every hundredth round renders a period, which lets the mixer take in queued commands.
    for (int i = 0; i < 600; ++i) {
        ITonewellXSample* s = Load(FlatWav(10));
        ASSERT_NE(s, nullptr) << i;
        samples_.pop_back();
        s->Release();
        if (i % 100 == 0) Advance(kPeriod);
    }
}

int32_t CountToThree(uintptr_t user) {
    // user carries the address of the test's counter. The third call returns 1, which ends the
    // timer.
    auto* n = reinterpret_cast<std::atomic<int>*>(user);
    return ++*n >= 3 ? 1 : 0;
}

TEST_F(Engine, TimerArgumentsAndFactory) {
    EXPECT_EQ(engine_->StartTimer(0, 0, &CountToThree), kErrArgument);
    EXPECT_EQ(engine_->StartTimer(10, 0, nullptr), kErrArgument);
    EXPECT_EQ(engine_->StartTimer(10, 0, &CountToThree), kErrTimer);  // no timers here

    std::atomic<int> calls{0};
    ITonewellX* e = NewEngine(nullptr, &PeriodicTimer::Start);
    ASSERT_EQ(e->StartTimer(1, reinterpret_cast<uintptr_t>(&calls), &CountToThree), kOk);
    // Releasing the engine kills the timer and waits for a running callback.
    EXPECT_EQ(e->Release(), 0);
    // calls is a local variable, so no callback may run after the Release. Fewer than 3 is fine,
    // as the Release can come before the third tick.
    EXPECT_LE(calls.load(), 3);
}

TEST(EngineResults, EveryCodeHasADescription) {
    for (int32_t c : {kOk, kErrArgument, kErrMemory, kErrDevice, kErrRewind, kErrTimer, kErrNoSound,
                      kErrPlay, kErrLoad, kE_NOINTERFACE}) {
        EXPECT_STRNE(ResultDescription(c), "unknown result") << c;
    }
}

}  // namespace
}  // namespace lumetra::tonewell
