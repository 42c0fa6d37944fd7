// The training text reader on any bytes: characters, marks, chunk counts, phrases and pages.
// The first bytes choose the presentation and the page geometry; the rest is the text file.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/simulated_host.h"
#include "text/training_text.h"

namespace {

// Writes the input from its fourth byte on to a temporary file, opens it in a reader and takes
// that one reader through single characters, a chunk count, phrases and page turns, in that order.
// CheckingDrawer takes the place of a real page: it aborts on a position outside its grid and
// counts the characters drawn. The entry point sets that count to zero before each page and
// compares it with what ShowPage returns.
class CheckingDrawer : public lumetra::PageDrawer {
  public:
    void SetupWriter(int32_t n) override { perLine = n; }
    int32_t PerLine() const override { return perLine; }
    int32_t LineCount() const override { return lines; }
    void ShowScreen(int32_t) override {}
    void ClearScreen(int32_t) override {}
    void DrawChar(int32_t line, int32_t column) override {
        if (line < 0 || line >= lines || column < 0 || column >= perLine) std::abort();
        ++drawn;
    }
    void CopyWholeToScreen() override {}

    int32_t perLine = 0;
    int32_t lines = 1;
    int32_t drawn = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    static lumetra::SimulatedHost sim;
    lumetra::SetHost(&sim);
    // The process id keeps parallel fuzzing processes apart; within one process each run truncates
    // and reuses the same file.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz-text-" + std::to_string(getpid()) + ".tav");
    {
        // The inner scope closes the stream, so the bytes are flushed before OpenText reads the
        // file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 3), static_cast<std::streamsize>(size - 3));
    }

    lumetra::TextReader reader;
    CheckingDrawer drawer;
    drawer.lines = 1 + data[1] % 8;
    reader.SetPageDrawer(&drawer);
    if (!reader.OpenText(file.string())) std::abort();
    reader.SetDirection(data[0] & 1);
    // Gives a mode from -1 to 3: with data[0] = 9, 9 >> 1 is 4, and 4 % 5 - 1 is 3. Bit 0 is left
    // to the direction.
    reader.SelectUnreadableMode(static_cast<int32_t>((data[0] >> 1) % 5) - 1);

    // More calls than the file has bytes, so a reader that takes at least one byte per call is
    // also called at the end of the text.
    for (size_t i = 0; i < 2 * size + 8; ++i) {
        int32_t r = reader.ReadChar();
        if (r == lumetra::kReadCharacter && (reader.lead < 0x81 || reader.lead > 0xFC ||
                                             reader.trail < 0x40 || reader.trail > 0xFE))
            std::abort();
    }
    int32_t chunk = reader.ChunkLength(1 + data[2] % 12);
    if (chunk < 0 || chunk > 101) std::abort();

    std::array<char, lumetra::kPhraseSlotSize> slot{};
    for (int i = 0; i < 4; ++i) reader.ReadPhrase(slot);

    const int32_t perLine = 1 + data[2] % 30;
    // If every step turned a page, the offsets from the start would run 0, 1, 2, 1, 2, 3, 4, 3, 2,
    // 1, 2, so pages are shown again after going back.
    const int32_t steps[] = {0, 1, 1, -1, 1, 1, 1, -1, -1, -1, 1};
    for (int32_t step : steps) {
        drawer.drawn = 0;
        int32_t n = reader.ShowPage(step, perLine);
        // With data[1] = 7 and data[2] = 29 the grid is 8 lines of 30, so a page may hold at most
        // 240 characters.
        if (n != drawer.drawn || n > perLine * drawer.lines) std::abort();
        if (reader.currentPage < 0 || reader.currentPage > 99) std::abort();
    }
    reader.CloseText();
    return 0;
}
