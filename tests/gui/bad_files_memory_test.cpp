// A bad illustration list: a directory, a dangling link or an unreadable file is a list that
// cannot be opened; an oversized one is read no further than its byte cap, however many names of
// missing pictures it holds.

#include "tests/gui/bad_files.h"
#include "tests/gui/memory_fixture.h"

namespace lumetra::memory_tests {
namespace {

using bad_files::BadFile;

class BadIllustList : public MemoryFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadIllustList, IsAListThatCannotBeOpened) {
    LUMETRA_SKIP_UNAVAILABLE(GetParam());
    const fs::path list = folder / kIllustFolder / kIllustListFile;
    bad_files::Place(GetParam(), list, bad_files::Bytes(list));
    sim.ClearRecords();
    EXPECT_FALSE(LoadIllustList());
    EXPECT_EQ(Memory.slotsLoaded, 0);
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_EQ(sim.MessageBoxes()[0].text, "Can't open IllustList.Data File!!");
    EXPECT_EQ(sim.MessageBoxes()[0].caption, "Error");
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadIllustList, ::testing::ValuesIn(bad_files::kMissingKinds),
                         [](const auto& info) { return std::string(bad_files::Name(info.param)); });

using OversizedIllustList = MemoryFixture;

TEST_F(OversizedIllustList, NamesOfMissingPicturesAreReadOnlyUpToTheCap) {
    // The reported case: 50 MB of names of pictures that are not there.
    const fs::path list = folder / kIllustFolder / kIllustListFile;
    const std::string line = "missing-picture.bmp\r\n";
    std::string block;
    while (block.size() < (1u << 20)) block += line;
    {
        std::ofstream out(list, std::ios::binary);
        for (uintmax_t n = 0; n < bad_files::kOversizedBytes; n += block.size()) out << block;
    }
    ASSERT_GE(fs::file_size(list), bad_files::kOversizedBytes);
    sim.ClearRecords();
    EXPECT_FALSE(LoadIllustList());
    EXPECT_EQ(Memory.listRead.bytesRead, kIllustListMaxBytes);
    EXPECT_LE(Memory.listRead.namesTried,
              static_cast<int32_t>(kIllustListMaxBytes / line.size()) + 1);
    EXPECT_EQ(Memory.slotsLoaded, 0);
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_EQ(sim.MessageBoxes()[0].text, kIllustListError);
}

TEST_F(OversizedIllustList, AGoodListBeforeJunkIsReadWhole) {
    WriteIllustrations(kIllustSlots, false);
    const fs::path list = folder / kIllustFolder / kIllustListFile;
    fs::resize_file(list, bad_files::kOversizedBytes);
    sim.ClearRecords();
    EXPECT_TRUE(LoadIllustList());
    EXPECT_EQ(Memory.slotsLoaded, kIllustSlots);
    EXPECT_EQ(Memory.listRead.namesTried, kIllustSlots);
    EXPECT_TRUE(sim.MessageBoxes().empty());
}

TEST_F(OversizedIllustList, NamesInAnotherLetterCaseOrWithAFolderAreStillFound) {
    WriteIllustrations(2, false);
    const fs::path list = folder / kIllustFolder / kIllustListFile;
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += "gone.bmp\r\n";
    bytes += "P0.BMP\r\nsub\\p1.bmp\r\n./p1.bmp\r\n999\r\n";
    std::ofstream(list, std::ios::binary) << bytes;
    sim.ClearRecords();
    EXPECT_TRUE(LoadIllustList());
    EXPECT_EQ(Memory.slotsLoaded, 2);  // P0.BMP as p0.bmp, ./p1.bmp; no "sub" folder
    EXPECT_EQ(IllustStrip.pixelColor(30, 30), SlotColour(0));
    EXPECT_EQ(IllustStrip.pixelColor(30, kIllustSlotPitch + 30), SlotColour(1));
}

}  // namespace
}  // namespace lumetra::memory_tests
