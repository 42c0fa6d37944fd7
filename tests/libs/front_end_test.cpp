// The front end's sample cache over an engine that records what it is asked.

#include "libs/tonelite/front_end.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace lumetra::tonelite {
namespace {

using namespace tonewell;

// Checks when the front end loads, plays and releases samples by giving it a fake engine that
// writes each step into a list of strings. The front end obtains the engine through a binding to
// FakeCreateInstance; its Initialize and PlaySound calls then reach FakeEngine and FakeSample,
// which append to the log of the running test. A test first sets which paths can be loaded and
// what Initialize returns, then compares the recorded events or counts them. PlaySound returns 0
// even when nothing is played, so the log and the cache are what tell the cases apart.
struct Log {
    std::vector<std::string> events;
    std::set<std::string> loadable;
    int32_t initializeResult = 0;
};

// The fakes use this without a null check, so it must be set before the first one is called and
// stay set until the last one is released.
Log* gLog = nullptr;  // the engine of a test is made through a plain function pointer

class FakeSample final : public ITonewellXSample {
  public:
    explicit FakeSample(std::string path) : path_(std::move(path)) {}
    int32_t QueryInterface(const Guid&, void** o) override {
        *o = nullptr;
        return kE_NOINTERFACE;
    }
    int32_t AddRef() override { return ++refs_; }
    int32_t Release() override {
        // refs_ starts at 1 for the creator's reference. The event is written before the delete
        // because path_ goes with the object, and 0 is returned as a literal for the same reason.
        if (--refs_ == 0) {
            gLog->events.push_back("release " + path_);
            delete this;
            return 0;
        }
        return refs_;
    }
    int32_t Play(int32_t async) override {
        gLog->events.push_back("play " + path_ + " " + std::to_string(async));
        return 0;
    }
    int32_t GetStatus(uint32_t* s) override {
        *s = 0;
        return 0;
    }
    int32_t Stop() override { return 0; }
    int32_t SetVolume(int32_t) override { return 0; }
    int32_t SetPan(int32_t) override { return 0; }

  private:
    std::string path_;
    int32_t refs_ = 1;
};

class FakeEngine final : public ITonewellX {
  public:
    int32_t QueryInterface(const Guid&, void** o) override {
        *o = nullptr;
        return kE_NOINTERFACE;
    }
    int32_t AddRef() override { return ++refs_; }
    int32_t Release() override {
        if (--refs_ == 0) {
            gLog->events.push_back("release engine");
            delete this;
            return 0;
        }
        return refs_;
    }
    int32_t Initialize(void* window) override {
        gLog->events.push_back(window ? "initialize" : "initialize null");
        if (!window) return kErrArgument;
        // Only a result of 0 opens the engine; after any other, CreateSample keeps answering
        // kErrDevice.
        initialized_ = gLog->initializeResult == 0;
        return gLog->initializeResult;
    }
    int32_t CreateSample(ITonewellXSample** s, const char* path, int32_t focus) override {
        // Logged ahead of the checks, so refused and failed loads are counted too.
        gLog->events.push_back(std::string("load ") + path + " " + std::to_string(focus));
        *s = nullptr;
        if (!initialized_) return kErrDevice;
        if (!gLog->loadable.count(path)) return kErrLoad;
        *s = new FakeSample(path);
        return 0;
    }
    int32_t StartTimer(uint32_t, uintptr_t, TimerCallback) override { return kErrTimer; }

  private:
    int32_t refs_ = 1;
    bool initialized_ = false;
};

int32_t FakeCreateInstance(ITonewellX** e) {
    *e = new FakeEngine();
    // The front end goes on to initialize the engine after this 1, whereas the engine's own
    // methods report success with 0.
    return 1;
}

int window;

class FrontEndCache : public ::testing::Test {
  protected:
    void SetUp() override { gLog = &log_; }
    void TearDown() override {
        // Has to come before gLog is cleared, since releasing the cached samples and the engine
        // still writes events. Tests that have already uninitialized rely on a second call doing
        // nothing.
        front_.Uninitialize();
        gLog = nullptr;
    }
    size_t Count(const std::string& event) const {
        size_t n = 0;
        for (const auto& e : log_.events) n += e == event;
        return n;
    }

    Log log_;
    FrontEnd front_{[] { return EngineBinding{&FakeCreateInstance, nullptr}; }};
};

TEST_F(FrontEndCache, SilentBeforeInitializeAndAfterUninitialize) {
    log_.loadable = {"/s/Pi.wav"};
    EXPECT_EQ(front_.PlaySound("/s/Pi.wav", 1, 1), 0);
    ASSERT_EQ(front_.Initialize(&window), 0);
    EXPECT_EQ(front_.Uninitialize(), 0);
    EXPECT_EQ(front_.PlaySound("/s/Pi.wav", 1, 1), 0);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"initialize", "release engine"}));
}

TEST_F(FrontEndCache, TheSamePathIsLoadedOnceAndPlayedEachTime) {
    log_.loadable = {"/s/Pi.wav"};
    ASSERT_EQ(front_.Initialize(&window), 0);
    EXPECT_EQ(front_.PlaySound("/s/Pi.wav", 1, 1), 0);
    // The changed second argument reaches Play as 0 but does not make a new cache entry.
    EXPECT_EQ(front_.PlaySound("/s/Pi.wav", 0, 1), 0);
    EXPECT_EQ(Count("load /s/Pi.wav 1"), 1u);
    EXPECT_EQ(Count("play /s/Pi.wav 1"), 1u);
    EXPECT_EQ(Count("play /s/Pi.wav 0"), 1u);
    EXPECT_EQ(front_.CacheSize(), 1u);
}

TEST_F(FrontEndCache, AMissingPathIsTriedAtEveryRequestAndNeverCached) {
    ASSERT_EQ(front_.Initialize(&window), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(front_.PlaySound("/s/none.wav", 1, 1), 0);
    EXPECT_EQ(Count("load /s/none.wav 1"), 3u);
    EXPECT_EQ(front_.CacheSize(), 0u);
    // Once the file is there it loads and stays.
    log_.loadable = {"/s/none.wav"};
    // The first of these two calls makes the fourth load and fills the cache; the second finds the
    // entry and loads nothing.
    front_.PlaySound("/s/none.wav", 1, 1);
    front_.PlaySound("/s/none.wav", 1, 1);
    EXPECT_EQ(Count("load /s/none.wav 1"), 4u);
    EXPECT_EQ(front_.CacheSize(), 1u);
}

TEST_F(FrontEndCache, PathsDifferingInCaseAreTwoEntries) {
    log_.loadable = {"/s/Pi.wav", "/s/PI.WAV"};
    ASSERT_EQ(front_.Initialize(&window), 0);
    front_.PlaySound("/s/Pi.wav", 1, 1);
    front_.PlaySound("/s/PI.WAV", 1, 1);
    EXPECT_EQ(front_.CacheSize(), 2u);
    EXPECT_TRUE(front_.Cached("/s/Pi.wav"));
    EXPECT_TRUE(front_.Cached("/s/PI.WAV"));
}

TEST_F(FrontEndCache, UninitializeReleasesSamplesInKeyOrderThenTheEngineAndCanBeRepeated) {
    log_.loadable = {"/s/b.wav", "/s/a.wav"};
    ASSERT_EQ(front_.Initialize(&window), 0);
    front_.PlaySound("/s/b.wav", 1, 1);
    front_.PlaySound("/s/a.wav", 1, 1);
    // Drops the load and play events, so the list below holds the releases alone. b was played
    // first, yet a must be released first.
    log_.events.clear();
    EXPECT_EQ(front_.Uninitialize(), 0);
    EXPECT_EQ(front_.Uninitialize(), 0);
    EXPECT_EQ(log_.events,
              (std::vector<std::string>{"release /s/a.wav", "release /s/b.wav", "release engine"}));
    EXPECT_FALSE(front_.Bound());
}

TEST_F(FrontEndCache, InitializeReturnsTheEnginesFailureAndNothingIsCached) {
    log_.initializeResult = kErrDevice;
    log_.loadable = {"/s/Pi.wav"};
    EXPECT_EQ(front_.Initialize(&window), kErrDevice);
    EXPECT_EQ(front_.PlaySound("/s/Pi.wav", 1, 1), 0);
    EXPECT_EQ(front_.CacheSize(), 0u);
    // The fake judges the window before its preset result, so the null gives kErrArgument and not
    // kErrDevice.
    EXPECT_EQ(front_.Initialize(nullptr), kErrArgument);
}

TEST(FrontEndWithoutEngine, EverythingIsSilentAndReturnsZero) {
    // An empty binding has no create function, so no fake is ever made and gLog can stay null.
    FrontEnd front([] { return EngineBinding{}; });
    EXPECT_EQ(front.Initialize(&window), 0);
    EXPECT_FALSE(front.Bound());
    EXPECT_EQ(front.PlaySound("/s/Pi.wav", 1, 1), 0);
    EXPECT_EQ(front.Uninitialize(), 0);
    EXPECT_EQ(front.Uninitialize(), 0);
}

}  // namespace
}  // namespace lumetra::tonelite
