// The voice player: decoding a generated WAV to PCM, playing it to SDL's file-writing device
// with the end posted to the host, and a stopped playback that never reports an end.
#include "platform/media_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/simulated_host.h"
#include "tests/unit/platform/temp_folder.h"

namespace lumetra {
namespace {

void Put32(std::ofstream& f, uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::ofstream& f, uint16_t v) {
    f.put(static_cast<char>(v & 0xFF));
    f.put(static_cast<char>(v >> 8));
}

// A mono 16-bit PCM WAV of a 440 Hz tone.
std::vector<int16_t> WriteToneWav(const std::filesystem::path& file, int rate, int frames) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(
            std::lround(10000.0 * std::sin(2 * std::numbers::pi * 440.0 * i / rate)));
    std::ofstream f(file, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(frames) * 2;
    f.write("RIFF", 4);
    Put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, static_cast<uint32_t>(rate));
    Put32(f, static_cast<uint32_t>(rate) * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, bytes);
    for (int16_t s : samples) Put16(f, static_cast<uint16_t>(s));
    return samples;
}

std::vector<int16_t> DecodeAll(SoundDecoder& d, int channels) {
    std::vector<int16_t> all, chunk(1000 * static_cast<size_t>(channels));
    // An odd chunk size, so frames that straddle two reads are exercised.
    while (size_t n = d.Read(chunk.data(), 333))
        all.insert(all.end(), chunk.begin(), chunk.begin() + static_cast<long>(n) * channels);
    return all;
}

TEST(SoundDecoderTest, DecodesAWavToTheSamePcmAtItsOwnRate) {
    testing::TempFolder dir;
    const auto original = WriteToneWav(dir / "tone.wav", 8000, 4000);
    SoundDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(dir / "tone.wav", 8000, 1, &error)) << error;
    EXPECT_EQ(d.DurationMs(), 500);
    EXPECT_EQ(DecodeAll(d, 1), original);
    EXPECT_TRUE(d.AtEnd());
}

TEST(SoundDecoderTest, ConvertsRateAndChannels) {
    testing::TempFolder dir;
    WriteToneWav(dir / "tone.wav", 8000, 4000);
    SoundDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(dir / "tone.wav", 44100, 2, &error)) << error;
    const auto pcm = DecodeAll(d, 2);
    const size_t frames = pcm.size() / 2;
    EXPECT_NEAR(static_cast<double>(frames), 22050.0, 30.0);
    int peak = 0;
    for (size_t i = 0; i < frames; ++i) {
        ASSERT_EQ(pcm[2 * i], pcm[2 * i + 1]) << "frame " << i;  // mono goes to both sides
        peak = std::max(peak, std::abs(static_cast<int>(pcm[2 * i])));
    }
    EXPECT_NEAR(peak, 10000, 600);
}

// A mono voice read as mono stays one channel (half the work of the speed change); a seek
// starts again from the frame asked for.
TEST(SoundDecoderTest, DeliversTheChannelCountAskedForAndSeeks) {
    testing::TempFolder dir;
    const auto original = WriteToneWav(dir / "tone.wav", 8000, 4000);
    SoundDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(dir / "tone.wav", 8000, 1, &error)) << error;
    EXPECT_EQ(d.Channels(), 1);
    EXPECT_EQ(d.SourceChannels(), 1);
    EXPECT_EQ(DecodeAll(d, 1).size(), original.size());
    ASSERT_TRUE(d.Seek(250));
    EXPECT_FALSE(d.AtEnd());
    const auto rest = DecodeAll(d, 1);
    EXPECT_EQ(rest, std::vector<int16_t>(original.begin() + 2000, original.end()));
    ASSERT_TRUE(d.Open(dir / "tone.wav", 8000, 2, &error)) << error;
    EXPECT_EQ(d.Channels(), 2);
    EXPECT_EQ(d.SourceChannels(), 1);
    EXPECT_EQ(DecodeAll(d, 2).size(), 2 * original.size());
}

// The speed change of libAudioLib.so runs at the recording's own rate, bounded, and is brought
// to the device's rate afterwards with nothing lost at the end.
TEST(SoundDecoderTest, DeliversTheSourceRateUpToABoundAndResamplesBlocks) {
    testing::TempFolder dir;
    const auto original = WriteToneWav(dir / "tone.wav", 8000, 4000);
    SoundDecoder d;
    std::string error;
    ASSERT_TRUE(d.OpenAtSourceRate(dir / "tone.wav", 24000, 1, &error)) << error;
    EXPECT_EQ(d.Rate(), 8000);
    EXPECT_EQ(DecodeAll(d, 1), original);
    ASSERT_TRUE(d.OpenAtSourceRate(dir / "tone.wav", 4000, 1, &error)) << error;
    EXPECT_EQ(d.Rate(), 4000);
    const auto half = DecodeAll(d, 1);
    EXPECT_NEAR(static_cast<double>(half.size()), 2000.0, 4.0);
    EXPECT_FALSE(d.OpenAtSourceRate(dir / "tone.wav", 0, 1, &error));
    EXPECT_EQ(d.LastError(), DecodeError::BadRequest);

    PcmResampler toDevice;
    EXPECT_FALSE(toDevice.Open(8000, 3, 44100, 2));
    ASSERT_TRUE(toDevice.Open(8000, 1, 44100, 2));
    std::vector<int16_t> out;
    // In blocks of odd sizes, as Sonic hands them over.
    for (size_t at = 0; at < original.size(); at += 777)
        toDevice.Convert(original.data() + at, std::min<size_t>(777, original.size() - at), out);
    toDevice.Flush(out);
    const size_t frames = out.size() / 2;
    EXPECT_NEAR(static_cast<double>(frames), 22050.0, 2.0);
    int peak = 0;
    for (size_t i = 0; i < frames; ++i) {
        ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
        peak = std::max(peak, std::abs(static_cast<int>(out[2 * i])));
    }
    EXPECT_NEAR(peak, 10000, 600);
}

TEST(SoundDecoderTest, RefusesWhatIsNotSound) {
    testing::TempFolder dir;
    std::ofstream(dir / "notes.txt") << "these are not samples";
    WriteToneWav(dir / "tone.wav", 8000, 800);
    const struct {
        std::filesystem::path file;
        int rate, channels;
        DecodeError why;
    } cases[] = {
        {dir / "notes.txt", 44100, 2, DecodeError::Damaged},
        {dir / "missing.wav", 44100, 2, DecodeError::Unreadable},
        {dir / "tone.wav", 44100, 3, DecodeError::BadRequest},
        {dir / "tone.wav", 0, 1, DecodeError::BadRequest},
    };
    SoundDecoder d;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(d.Open(c.file, c.rate, c.channels, &error)) << c.file;
        EXPECT_EQ(d.LastError(), c.why) << c.file;
        EXPECT_FALSE(error.empty());
        int16_t buffer[8];
        EXPECT_EQ(d.Read(buffer, 4), 0u);
        EXPECT_TRUE(d.AtEnd());
    }
    MediaPlayer player;
    EXPECT_FALSE(player.Open(dir / "missing.wav"));
    EXPECT_FALSE(player.LastError().empty());
    EXPECT_FALSE(player.Play([] {}));
}

// SDL's disk driver writes the sound to a file as fast as it is produced.
class MediaPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        capture = dir / "captured.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);
        SetHost(&sim);
    }
    void TearDown() override { SetHost(nullptr); }

    testing::TempFolder dir;
    std::filesystem::path capture;
    SimulatedHost sim;
};

// SDL's own handlers would turn SIGTERM and SIGINT into an event nobody reads, and the program
// could no longer be ended by them.
TEST_F(MediaPlayerTest, PlayingLeavesTheQuitSignalsToTheProgram) {
    WriteToneWav(dir / "tone.wav", 8000, 4000);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    MediaPlayer player;
    ASSERT_TRUE(player.Open(dir / "tone.wav")) << player.LastError();
    ASSERT_TRUE(player.Play([] {})) << player.LastError();
    for (int s : {SIGTERM, SIGINT}) {
        struct sigaction now {};
        sigaction(s, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << s;
    }
    player.Close();
}

TEST_F(MediaPlayerTest, PlaysToTheEndAndPostsTheEnd) {
    WriteToneWav(dir / "tone.wav", 8000, 4000);
    MediaPlayer player;
    ASSERT_TRUE(player.Open(dir / "tone.wav")) << player.LastError();
    int ends = 0;
    ASSERT_TRUE(player.Play([&] { ++ends; })) << player.LastError();
    EXPECT_TRUE(player.IsPlaying());
    // The end arrives from the player's thread through the host's posted tasks.
    while (ends == 0) {
        sim.ProcessMessages();
        std::this_thread::yield();
    }
    EXPECT_FALSE(player.IsPlaying());
    player.Close();
    sim.ProcessMessages();
    EXPECT_EQ(ends, 1);
    // Half a second of tone at 44100 Hz, stereo, 16 bits. This device writes silence while it is
    // paused or starved and until it is closed, so the tone's frames are counted.
    std::ifstream in(capture, std::ios::binary);
    std::vector<int16_t> pcm(std::filesystem::file_size(capture) / 2);
    in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
    size_t toneFrames = 0;
    for (size_t i = 0; i + 1 < pcm.size(); i += 2)
        if (pcm[i] != 0 || pcm[i + 1] != 0) ++toneFrames;
    EXPECT_NEAR(static_cast<double>(toneFrames), 22050.0, 60.0);
}

TEST_F(MediaPlayerTest, AStoppedPlaybackNeverReportsItsEnd) {
    WriteToneWav(dir / "tone.wav", 8000, 800);
    MediaPlayer player;
    ASSERT_TRUE(player.Open(dir / "tone.wav"));
    int ends = 0;
    ASSERT_TRUE(player.Play([&] { ++ends; }));
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    sim.ProcessMessages();
    EXPECT_EQ(ends, 0);
    // The same file plays again from its start after a stop.
    ASSERT_TRUE(player.Play([&] { ++ends; }));
    while (ends == 0) {
        sim.ProcessMessages();
        std::this_thread::yield();
    }
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace lumetra
