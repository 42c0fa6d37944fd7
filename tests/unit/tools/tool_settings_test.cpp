/*
 * Checks that tool settings survive a write and a read through a real file, that unusable values
 * fall back to defaults, and that a failed write harms nothing already on disk. The fixture holds
 * a temporary folder, and gtest builds a new fixture for each test, so tests share no files. Reads
 * start from a state whose run-time fields hold odd values, which exposes a read that leaves one
 * of those fields alone.
 */
#include "tools/tool_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/keyvalue.h"
#include "tests/unit/platform/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as given, since the cases mix \r\n and bare \n line ends. The stream
// closes on return, so the bytes are on file before the read that follows.
void WriteBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A state whose run-time fields are far from what a read leaves in them.
ToolState Scrambled() {
    // tempo, beats, measures and pace keep the values ToolState starts with. A test that needs
    // them off their defaults must set them itself.
    ToolState s;
    s.mode = 0;
    s.timerSeconds = 11;
    s.interrupt = 1;
    s.nextTempo = 200;
    s.nextBeats = 8;
    s.nextMeasures = 1;
    s.nextPace = 3;
    return s;
}

class ToolSettingsTest : public ::testing::Test {
  protected:
    fs::path File() const { return folder_ / "TAV2010.mtd"; }
    testing::TempFolder folder_;
};

TEST_F(ToolSettingsTest, WritesTheTenLinesInOrderAndReadsThemBack) {
    ToolState written;
    written.mode = kToolMetronome;
    written.timerSeconds = 2400;
    written.linkedTimer = 1;
    written.offBeatSoundOff = 1;
    written.announcementsOff = 1;
    written.tempo = 240;
    // One beat lets pace 3 survive the read: the cases below show that pace 3 with four beats
    // comes back as 1.
    written.beats = 1;
    written.measures = 0;
    written.pace = 3;
    // The byte 0x5c in the name equals an ASCII backslash but is the second half of a two-byte
    // character here, so the name must reach the file byte for byte.
    ASSERT_TRUE(WriteToolSettings(File(), written, "Step01-\x95\x5c.mt6"));
    EXPECT_EQ(ReadFileBytes(File()).value_or(""),
              "ToolKind=2\r\nTimerTime=2400\r\nRendouFlag=1\r\nRythmSoundOFFFlag=1\r\n"
              "PaceGuideOFFflag=1\r\nCTempoNum=240\r\nCRythmNum=1\r\nCTimes0Num=0\r\n"
              "MtrPaceC=3\r\nCstMetroName=Step01-\x95\x5c.mt6\r\n");

    ToolState read = Scrambled();
    ReadToolSettings(File(), read);
    EXPECT_EQ(read.mode, written.mode);
    EXPECT_EQ(read.timerSeconds, written.timerSeconds);
    EXPECT_EQ(read.linkedTimer, 1);
    EXPECT_EQ(read.offBeatSoundOff, 1);
    EXPECT_EQ(read.announcementsOff, 1);
    EXPECT_EQ(read.tempo, 240);
    EXPECT_EQ(read.beats, 1);
    EXPECT_EQ(read.measures, 0);
    EXPECT_EQ(read.pace, 3);
    // The file has no line for interrupt or the next values, yet a read resets them: nextTempo
    // goes from 200 to 60, not to the 240 stored as tempo.
    EXPECT_EQ(read.interrupt, 0);
    EXPECT_EQ(read.nextTempo, 60);
    EXPECT_EQ(read.nextBeats, 3);
    EXPECT_EQ(read.nextMeasures, 30);
    EXPECT_EQ(read.nextPace, 0);
}

TEST_F(ToolSettingsTest, BadValuesTakeTheirDefaults) {
    struct Case {
        const char* name;
        const char* bytes;
        int32_t ToolState::*field;
        int32_t expected;
    } cases[] = {
        {"KeyInAnyCase", "toolKIND=1\r\n", &ToolState::mode, 1},
        {"ModeOutOfRange", "ToolKind=7\r\n", &ToolState::mode, 3},
        {"TimerTooShort", "TimerTime=5\r\n", &ToolState::timerSeconds, 180},
        {"TimerLongest", "timertime=2400\n", &ToolState::timerSeconds, 2400},
        {"TimerTooLong", "TimerTime=2401\r\n", &ToolState::timerSeconds, 180},
        {"FlagNotZeroOrOne", "RendouFlag=2\r\n", &ToolState::linkedTimer, 0},
        {"TempoNotANumber", "CTempoNum=fast\r\n", &ToolState::tempo, 60},
        {"TempoWithTrailingText", "CTempoNum=120bpm\r\n", &ToolState::tempo, 60},
        {"TempoEmpty", "CTempoNum=\r\n", &ToolState::tempo, 60},
        {"TempoTooSlow", "CTempoNum=9\r\n", &ToolState::tempo, 60},
        {"BeatsTooMany", "CRythmNum=9\r\n", &ToolState::beats, 3},
        {"MeasuresEndless", "CTimes0Num=0\r\n", &ToolState::measures, 0},
        {"MeasuresTooMany", "CTimes0Num=301\r\n", &ToolState::measures, 30},
        {"WidePaceWithManyBeats", "CRythmNum=4\r\nMtrPaceC=3\r\n", &ToolState::pace, 1},
        {"WidePaceWithDefaultBeats", "MtrPaceC=2\r\n", &ToolState::pace, 1},
        {"WidePaceWithOneBeat", "CRythmNum=1\r\nMtrPaceC=3\r\n", &ToolState::pace, 3},
        {"PaceOutOfRange", "CRythmNum=1\r\nMtrPaceC=4\r\n", &ToolState::pace, 0},
        {"FirstLineOfAKeyCounts", "CTempoNum=100\r\nctemponum=200\r\n", &ToolState::tempo, 100},
    };
    // The rows share one path, so each write truncates the row before it, and a fresh state per
    // row keeps one result from passing for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(File(), c.bytes);
        ToolState s = Scrambled();
        ReadToolSettings(File(), s);
        EXPECT_EQ(s.*c.field, c.expected);
    }
}

TEST_F(ToolSettingsTest, MissingFileGivesEveryDefault) {
    ToolState s = Scrambled();
    // Scrambled leaves these two at their starting values, so without this the checks below could
    // not tell a reset from no action.
    s.tempo = 99;
    s.linkedTimer = 1;
    ReadToolSettings(folder_ / "none.mtd", s);
    const ToolState defaults;
    EXPECT_EQ(s.mode, kToolScript);
    EXPECT_EQ(s.timerSeconds, defaults.timerSeconds);
    EXPECT_EQ(s.linkedTimer, 0);
    EXPECT_EQ(s.tempo, 60);
    EXPECT_EQ(s.beats, 3);
    EXPECT_EQ(s.measures, 30);
    EXPECT_EQ(s.pace, 0);
    EXPECT_EQ(s.interrupt, 0);
}

TEST_F(ToolSettingsTest, WriteFailureKeepsNothingHalfWritten) {
    // A plain file stands where the path needs a folder, so the write fails whatever rights the
    // tests run with.
    WriteBytes(folder_ / "blocker", "x");
    EXPECT_FALSE(WriteToolSettings(folder_ / "blocker" / "TAV2010.mtd", ToolState{}, "a.mt6"));
    EXPECT_EQ(ReadFileBytes(folder_ / "blocker").value_or(""), "x");
}

}  // namespace
}  // namespace lumetra
