#pragma once
// Kind 8, the number grid: a square grid of cells holds the numbers 1..N² (in plain or divided
// cells), the first kana of the syllabary or a chain of words in random cells. After the count-in
// the learner clicks them in their order as fast as possible; the progress line shows what is
// left and the time to a tenth of a second. A grid finished within N² seconds three times in a
// row (none of them a repetition) raises the learner's level (LevelUp 5), which sets the grid
// size and the symbols. A grid finished too slowly, or stopped with Escape, is shown again
// unchanged at the next run, and its success does not count.
//
// One loop pass (NumberGridRun) runs one whole grid and then finishes the training; the last
// progress line stays two seconds more before it is hidden. Clicks on the training screen arrive
// in NumberGridClick. UI thread only.

#include <array>
#include <cstdint>
#include <string>

namespace lumetra {

void RegisterNumberGrid();

inline constexpr int32_t kGridMaxSize = 7;
inline constexpr int32_t kGridMaxCells = kGridMaxSize * kGridMaxSize;
inline constexpr int32_t kGridCellSize = 64;
inline constexpr int32_t kKanaTableSize = 49;
inline constexpr int32_t kWordChainSize = 40;

// Symbol kinds.
inline constexpr int32_t kGridNumbers = 0;
inline constexpr int32_t kGridDividedNumbers = 1;
inline constexpr int32_t kGridKana = 2;
inline constexpr int32_t kGridWords = 3;

// The grid side N of a level (levels outside 1..10 count as the nearest of them).
int32_t GridSizeByLevel(int32_t level);
// The symbol kind of a level and sub-step (the successes in a row so far, 0..2).
int32_t SymbolKindFor(int32_t level, int32_t subStep);
// UTF-8 entries of the kana table and the word chain.
extern const std::array<const char*, kKanaTableSize> KanaTable;
extern const std::array<const char*, kWordChainSize> WordChain;
// The text (UTF-8) of symbol number k of a kind: the number k + 1, kana k, word k mod 40.
std::string SymbolText(int32_t kind, int32_t k);

// The grid and its state, kept between runs.
struct NumberGridState {
    bool newGrid = true;     // the next run builds a new grid
    int32_t successRun = 0;  // successes in a row, 0..2
    bool repeatAfterFailure = false;
    int32_t lastLevel = 0;  // level of the stored grid
    int32_t size = 0;       // N
    int32_t symbolKind = 0;
    int32_t firstSymbol = 0;
    int32_t nextSymbol = 0;  // the symbol to be clicked next
    // The learner's time in tenths: the 100 ms passes of the run's loop since the grid appeared.
    // A pass that handles a right click (with its 200 ms pause) counts once; the pass of the last
    // click does not count.
    int32_t ticks = 0;
    // The stored layout, by symbol k - firstSymbol: its cell (row * N + column), its style
    // (0..11) and its font size (0 large, 1 medium, 2 small); for each cell its symbol or -1.
    std::array<int32_t, kGridMaxCells> cellOfSymbol{};
    std::array<int32_t, kGridMaxCells> styleOfSymbol{};
    std::array<int32_t, kGridMaxCells> fontOfSymbol{};
    std::array<int32_t, kGridMaxCells> symbolOfCell{};
    // Geometry of the grid being shown.
    int32_t cellSize = kGridCellSize;
    int32_t halfCell = kGridCellSize / 2;
    int32_t originX = 0;
    int32_t originY = 0;
};
extern NumberGridState NumberGrid;

// Forgets the stored grid, as at program start.
void ResetNumberGrid();
// The cell size for a grid of side n on a screen of w x h.
int32_t GridCellSizeFor(int32_t n, int32_t w, int32_t h);
// One whole grid of the current entry, from the count-in to the result; finishes the training.
void NumberGridRun();
// A click at (x, y) on the training screen.
void NumberGridClick(int32_t x, int32_t y);

}  // namespace lumetra
