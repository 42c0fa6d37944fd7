// The effects service on the simulated host: the count-in's wait, silence without the library,
// and the real front end of the run folder on SDL's dummy driver.

#include "sound/sound_effects.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/settings/settings.h"
#include "engine/timing/timing.h"
#include "platform/simulated_host.h"
#include "sound/sound_library.h"

namespace lumetra {
namespace {

// Runs the effects service on a simulated clock against the files of the run folder. The fixture
// installs a simulated host, points StartFolder at the run folder and undoes both afterwards; a
// test then binds a library with OpenSoundEffectsFrom, requests effects and measures the count-in
// as the difference of two NowMs readings. The same 4500 ms is expected with a library and without
// one, so the length of the count-in must not depend on sound.
const std::filesystem::path kDist = LUMETRA_DIST_DIR;

class SoundEffects : public ::testing::Test {
  protected:
    void SetUp() override {
        SetHost(&host_);
        saved_ = StartFolder;
        StartFolder = kDist;
        TrainingRunning = 0;
    }
    // StartFolder and the host outlive the fixture: left as they are, the next test would see this
    // one's folder and a pointer to a destroyed host_. The effects are switched off first, while
    // the simulated host is still installed.
    void TearDown() override {
        SwitchSoundEffects(0);
        TrainingRunning = 0;
        StartFolder = saved_;
        SetHost(nullptr);
    }
    SimulatedHost host_;
    std::filesystem::path saved_;
    std::filesystem::path test_folder_;
};

TEST(EffectNamesTable, ElevenNamedSlotsPaddedWithZeros) {
    const char* names[] = {"reservation", "PiPiPiPon", "Pi",  "Pu", "Pi2",   "PiPi",
                           "BuBuu",       "PinPon",    "Pin", "Bu", "ClckPi"};
    for (int i = 0; i < kEffectCount; ++i) {
        EXPECT_STREQ(EffectNames[i], names[i]);
        // Starts at the terminator, so for "Pi" bytes 2 to the end of the slot must be zero.
        for (size_t j = std::strlen(names[i]); j < kEffectNameSize; ++j) {
            ASSERT_EQ(EffectNames[i][j], 0) << i;
        }
    }
}

TEST_F(SoundEffects, EveryEffectAndTheBeepAreInTheRunFolder) {
    for (int i = 0; i < kEffectCount; ++i) {
        EXPECT_TRUE(std::filesystem::exists(kDist / (std::string(EffectNames[i]) + ".wav")))
            << EffectNames[i];
    }
    EXPECT_TRUE(std::filesystem::exists(kDist / kBeepFileName));
}

TEST_F(SoundEffects, WithoutTheLibraryEverythingIsSilentAndTheCountInStillWaits) {
    OpenSoundEffectsFrom(kDist / "no-such-library.so");
    EXPECT_FALSE(SoundEffectsBound());
    EXPECT_EQ(PlayEffect(kEffectPinPon), 0);
    PlayBeep();
    const uint64_t before = host_.NowMs();
    StartSignal();
    EXPECT_EQ(host_.NowMs() - before, 4500u);
}

TEST_F(SoundEffects, ALibraryWithoutTheEntryPointsLeavesTheServiceUnbound) {
    OpenSoundEffectsFrom(kDist / "libtonewell.so");
    EXPECT_FALSE(SoundEffectsBound());
    EXPECT_EQ(PlayEffect(kEffectPi), 0);
}

TEST_F(SoundEffects, BoundToTheRealFrontEnd) {
    OpenSoundEffectsFrom(kDist / "libtonelite.so");
    ASSERT_TRUE(SoundEffectsBound());
    // Runs from -1 to kEffectCount, one past each end of the table, so ids outside it must return
    // 0 just as valid ones do.
    for (int id = -1; id <= kEffectCount; ++id) EXPECT_EQ(PlayEffect(id), 0) << id;
    PlayBeep();
    const uint64_t before = host_.NowMs();
    StartSignal();
    EXPECT_EQ(host_.NowMs() - before, 4500u);
    SwitchSoundEffects(0);
    EXPECT_FALSE(SoundEffectsBound());
    EXPECT_EQ(PlayEffect(kEffectPi), 0);
    SwitchSoundEffects(0);  // closing twice is harmless
}

TEST_F(SoundEffects, StoppingTheTrainingCutsTheCountInShort) {
    OpenSoundEffectsFrom(kDist / "libtonelite.so");
    TrainingRunning = 1;
    // The flag is cleared while StartSignal is waiting, and the exact 700 below means the wait
    // must end at that very millisecond.
    host_.ScheduleAfter(700, [] { TrainingRunning = 0; });  // Escape
    const uint64_t before = host_.NowMs();
    StartSignal();
    EXPECT_EQ(host_.NowMs() - before, 700u);
}

TEST_F(SoundEffects, AMissingEffectFileIsSilent) {
    test_folder_ = std::filesystem::temp_directory_path() / "lumetra-no-effects";
    StartFolder = test_folder_;
    OpenSoundEffectsFrom(kDist / "libtonelite.so");
    // Asked twice, so the answer must be the same on the first attempt and after one has already
    // failed.
    EXPECT_EQ(PlayEffect(kEffectPi), 0);
    EXPECT_EQ(PlayEffect(kEffectPi), 0);
}

}  // namespace
}  // namespace lumetra
