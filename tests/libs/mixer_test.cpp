// The mixer rendered with no device, on exact time: onsets, gain and pan, overlapping voices, a
// repeated Play, and output that does not depend on the size of the pulls.

#include "libs/tonewell/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lumetra::tonewell {
namespace {

constexpr uint32_t kRate = 48000;
constexpr uint32_t kLatency = 600;

int64_t NsOf(uint64_t frame) {
    return static_cast<int64_t>(std::llround(static_cast<double>(frame) * 1e9 / kRate));
}

// A voice's sound: left counts up from 1, right counts down from -1, in steps of 1/1024, so
// every frame of it is recognisable in the output.
std::vector<float> Ramp(uint32_t frames) {
    std::vector<float> s(2 * frames);
    for (uint32_t i = 0; i < frames; ++i) {
        s[2 * i] = (1 + i) / 1024.0f;
        s[2 * i + 1] = -(1.0f + i) / 1024.0f;
    }
    return s;
}

Command Attach(uint16_t voice, const std::vector<float>& frames) {
    Command c;
    c.kind = Command::Kind::Attach;
    c.voice = voice;
    c.frames = frames.data();
    c.length = static_cast<uint32_t>(frames.size() / 2);
    return c;
}
Command PlayAt(uint16_t voice, uint64_t frame) {
    Command c;
    c.kind = Command::Kind::Play;
    c.voice = voice;
    c.stampNs = NsOf(frame);
    return c;
}
Command Gain(uint16_t voice, float l, float r) {
    Command c;
    c.kind = Command::Kind::SetGain;
    c.voice = voice;
    c.gainLeft = l;
    c.gainRight = r;
    return c;
}

// Drives a mixer the way a device that keeps exact time does: each pull of `chunk` frames is
// stamped with the time of its first frame, and a command is posted at the moment of its stamp,
// that is before the first pull that begins after it.
struct Drive {
    Mixer mixer{kRate, kLatency};
    std::vector<float> out;

    struct Timed {
        uint64_t frame;
        Command command;
    };

    void Run(uint32_t chunk, uint64_t frames, std::vector<Timed> script) {
        size_t next = 0;
        while (mixer.Position() < frames) {
            while (next < script.size() && script[next].frame <= mixer.Position()) {
                ASSERT_NE(mixer.Post(script[next].command), 0u);
                ++next;
            }
            const size_t old = out.size();
            out.resize(old + 2 * chunk);
            mixer.Render(out.data() + old, chunk, NsOf(mixer.Position()));
        }
    }
    float L(uint64_t f) const { return out[2 * f]; }
    float R(uint64_t f) const { return out[2 * f + 1]; }
    // The first frame with sound at or after from, or -1.
    int64_t FirstSound(uint64_t from = 0) const {
        for (uint64_t f = from; 2 * f < out.size(); ++f) {
            if (L(f) != 0.0f || R(f) != 0.0f) return static_cast<int64_t>(f);
        }
        return -1;
    }
};

TEST(Mixer, PlayStartsAtItsCallPlusTheLatencyToTheFrame) {
    const auto sound = Ramp(100);
    for (uint32_t chunk : {1u, 16u, 127u, 480u}) {
        for (uint64_t call : {0ull, 37ull, 1000ull, 4801ull}) {
            Drive d;
            // The Play is stamped at `call` but only reaches the mixer at the next pull.
            d.Run(chunk, 8000, {{0, Attach(0, sound)}, {call, PlayAt(0, call)}});
            EXPECT_EQ(d.FirstSound(), static_cast<int64_t>(call + kLatency))
                << "chunk " << chunk << " call " << call;
            const uint64_t on = call + kLatency;
            EXPECT_FLOAT_EQ(d.L(on), 1 / 1024.0f);
            EXPECT_FLOAT_EQ(d.L(on + 99), 100 / 1024.0f);
            EXPECT_EQ(d.L(on + 100), 0.0f);
        }
    }
}

TEST(Mixer, ALateCommandStartsAtThePullThatReceivesIt) {
    const auto sound = Ramp(10);
    Drive d;
    // Stamped 2000 frames before the pull that receives it: further back than the latency.
    d.Run(480, 6000, {{0, Attach(0, sound)}, {2880, PlayAt(0, 880)}});
    EXPECT_EQ(d.FirstSound(), 2880);
}

TEST(Mixer, GainAndPanScaleEachSide) {
    const auto sound = Ramp(50);
    Drive d;
    d.Run(64, 2000, {{0, Attach(0, sound)}, {100, PlayAt(0, 100)}, {100, Gain(0, 0.5f, 0.25f)}});
    const uint64_t on = 100 + kLatency;
    EXPECT_FLOAT_EQ(d.L(on + 9), 0.5f * 10 / 1024.0f);
    EXPECT_FLOAT_EQ(d.R(on + 9), 0.25f * -10 / 1024.0f);
}

TEST(Mixer, EveryPlayRestoresFullGain) {
    const auto sound = Ramp(50);
    Drive d;
    d.Run(64, 3000, {{0, Attach(0, sound)}, {0, Gain(0, 0.0f, 0.0f)}, {100, PlayAt(0, 100)}});
    EXPECT_FLOAT_EQ(d.L(100 + kLatency), 1 / 1024.0f);
}

TEST(Mixer, TwoVoicesOverlapAndAdd) {
    const auto a = Ramp(400);
    const auto b = Ramp(400);
    Drive d;
    d.Run(16, 3000,
          {{0, Attach(0, a)}, {0, Attach(1, b)}, {10, PlayAt(0, 10)}, {110, PlayAt(1, 110)}});
    const uint64_t onA = 10 + kLatency, onB = 110 + kLatency;
    EXPECT_FLOAT_EQ(d.L(onA + 50), 51 / 1024.0f);        // A alone
    EXPECT_FLOAT_EQ(d.L(onB + 5), (106 + 6) / 1024.0f);  // both
    EXPECT_FLOAT_EQ(d.R(onB + 5), -(106 + 6) / 1024.0f);
    EXPECT_FLOAT_EQ(d.L(onA + 450), 351 / 1024.0f);  // B's tail, A over
}

TEST(Mixer, APlayOfASoundingVoiceNeitherRestartsNorDoublesIt) {
    const auto sound = Ramp(1000);
    Drive d;
    d.Run(32, 5000,
          {{0, Attach(0, sound)}, {0, PlayAt(0, 0)}, {300, PlayAt(0, 300)}, {700, PlayAt(0, 700)}});
    for (uint64_t i = 0; i < 1000; ++i) {
        ASSERT_FLOAT_EQ(d.L(kLatency + i), (1 + i) / 1024.0f) << i;
    }
    EXPECT_EQ(d.FirstSound(kLatency + 1000), -1);
}

TEST(Mixer, APlayAfterTheEndStartsFromTheBeginning) {
    const auto sound = Ramp(100);
    Drive d;
    d.Run(32, 5000, {{0, Attach(0, sound)}, {0, PlayAt(0, 0)}, {2000, PlayAt(0, 2000)}});
    EXPECT_EQ(d.FirstSound(kLatency + 100), static_cast<int64_t>(2000 + kLatency));
    EXPECT_FLOAT_EQ(d.L(2000 + kLatency), 1 / 1024.0f);
}

TEST(Mixer, StopSilencesAndRewinds) {
    const auto sound = Ramp(1000);
    Command stop;
    stop.kind = Command::Kind::Stop;
    Drive d;
    d.Run(32, 6000,
          {{0, Attach(0, sound)}, {0, PlayAt(0, 0)}, {800, stop}, {3000, PlayAt(0, 3000)}});
    EXPECT_EQ(d.FirstSound(800), static_cast<int64_t>(3000 + kLatency));
    EXPECT_FLOAT_EQ(d.L(3000 + kLatency), 1 / 1024.0f);
    EXPECT_FALSE(d.mixer.VoiceActive(0));
}

TEST(Mixer, OutputDoesNotDependOnThePullSize) {
    const auto a = Ramp(700);
    const auto b = Ramp(333);
    std::vector<Drive::Timed> script = {{0, Attach(0, a)},      {0, Attach(3, b)},
                                        {5, PlayAt(0, 5)},      {200, PlayAt(3, 200)},
                                        {400, PlayAt(0, 400)},  {1500, PlayAt(3, 1500)},
                                        {1501, PlayAt(0, 1501)}};
    std::vector<std::vector<float>> outs;
    for (uint32_t chunk : {1u, 16u, 127u}) {
        Drive d;
        d.Run(chunk, 4000, script);
        d.out.resize(2 * 4000);
        outs.push_back(d.out);
    }
    EXPECT_EQ(outs[0], outs[1]);
    EXPECT_EQ(outs[0], outs[2]);
}

TEST(Mixer, DoneSequenceAndActiveFlagsArePublished) {
    const auto sound = Ramp(100);
    Mixer m(kRate, kLatency);
    std::vector<float> out(2 * 1024);
    const uint64_t attach = m.Post(Attach(7, sound));
    const uint64_t play = m.Post(PlayAt(7, 0));
    EXPECT_LT(m.DoneSeq(), play);
    m.Render(out.data(), 16, 0);
    EXPECT_EQ(m.DoneSeq(), play);
    EXPECT_GT(play, attach);
    EXPECT_TRUE(m.VoiceActive(7));
    m.Render(out.data(), 1024, NsOf(16));
    EXPECT_FALSE(m.VoiceActive(7));
}

TEST(Mixer, AFullQueueRefusesCommands) {
    Mixer m(kRate, kLatency);
    for (uint32_t i = 0; i < Mixer::kQueueSize; ++i) ASSERT_NE(m.Post(Gain(0, 1, 1)), 0u);
    EXPECT_EQ(m.Post(Gain(0, 1, 1)), 0u);
    std::vector<float> out(2);
    m.Render(out.data(), 1, 0);
    EXPECT_NE(m.Post(Gain(0, 1, 1)), 0u);
}

// The clock map follows a device whose clock runs 0.5 % fast against its frames, with a little
// wake-up jitter: after it has settled, a Play still lands within a frame of call + latency.
TEST(Mixer, ClockMapTracksADeviceRateOffset) {
    ClockMap map(kRate);
    const double nsPerFrame = 1e9 / kRate * 1.005;
    uint64_t frame = 0;
    uint32_t lcg = 12345;
    for (int pull = 0; pull < 3000; ++pull, frame += 480) {
        lcg = lcg * 1664525u + 1013904223u;
        const double jitter =
            (static_cast<double>(lcg >> 8) / (1u << 24) - 0.5) * 200e3;  // ±100 µs
        map.Update(static_cast<int64_t>(frame * nsPerFrame + jitter), frame);
    }
    for (uint64_t f : {frame + 17, frame + 250}) {
        EXPECT_NEAR(static_cast<double>(map.FrameAt(static_cast<int64_t>(f * nsPerFrame))),
                    static_cast<double>(f), 1.0);
    }
}

// A device paced by sleeps (as SDL's disk driver is): every period lasts 10 ms plus a random
// 0..330 µs, so its frames drift against real time. The map follows each pull: where the device
// really is at a pull is predicted to within a few periods' worth of that spread, while a map
// that kept to a straight line would be milliseconds off.
TEST(Mixer, ClockMapFollowsADeviceThatDrifts) {
    ClockMap map(kRate);
    uint32_t lcg = 777;
    double t = 0;
    uint64_t frame = 0;
    double worst = 0;
    for (int pull = 0; pull < 6000; ++pull, frame += 512) {
        if (pull > 500) {
            worst = std::max(worst,
                             std::fabs(static_cast<double>(map.FrameAt(static_cast<int64_t>(t))) -
                                       static_cast<double>(frame)));
        }
        map.Update(static_cast<int64_t>(t), frame);
        lcg = lcg * 1664525u + 1013904223u;
        t += 10e6 + static_cast<double>(lcg >> 8) / (1u << 24) * 330e3;
    }
    EXPECT_GT(map.OffsetGain(), 0.5);
    EXPECT_LT(worst * 1e6 / kRate, 1000.0);  // under 1 ms
}

// A device whose frames keep time but whose pulls wake up late by up to 2 ms: the map stays on
// the line instead of following the wake-ups.
TEST(Mixer, ClockMapSmoothsWakeUpJitter) {
    ClockMap map(kRate);
    uint32_t lcg = 99;
    const double nsPerFrame = 1e9 / kRate;
    uint64_t frame = 0;
    double worst = 0;
    for (int pull = 0; pull < 6000; ++pull, frame += 512) {
        lcg = lcg * 1664525u + 1013904223u;
        const double late = static_cast<double>(lcg >> 8) / (1u << 24) * 2e6;
        map.Update(static_cast<int64_t>(frame * nsPerFrame + late), frame);
        if (pull > 3000) {
            // Where the line puts a call 3 ms after this pull's frame time.
            const double call = frame * nsPerFrame + 3e6;
            worst = std::max(
                worst, std::fabs(static_cast<double>(map.FrameAt(static_cast<int64_t>(call))) -
                                 call / nsPerFrame));
        }
    }
    EXPECT_LT(map.OffsetGain(), 0.1);
    // The mean lateness (1 ms) is a constant offset; the wander around it stays small.
    EXPECT_LT(worst * nsPerFrame, 1.0e6 + 350e3);
}

}  // namespace
}  // namespace lumetra::tonewell
