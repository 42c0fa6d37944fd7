#pragma once
// Kind 4, scatter grasp: each step scatters a display of short items (words of the word file,
// phrases of the training text, or numbers) in bright colours over a grid of 96-pixel cells on
// the training screen; the next step replaces it. In the number variant about one display in
// five is followed by a question for the largest number shown, answered in TInputWindow
// ("PinPon" right, "BuBuu" wrong; Escape ends the training). Up and Down change the items per
// display (param2) within 4..15 during a run.
//
// The controller runs it through the Exercise interface (RegisterScatter): Start calls ScatStart,
// each loop pass one ScatShow (paced by wait-table row 2), Finish calls ScatFinish. Runs in
// horizontal writing. UI thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra {

void RegisterScatter();

inline constexpr int32_t kScatCellSize = 96;
inline constexpr size_t kScatWordBytes = 17;
inline constexpr int32_t kScatMaxWords = 200;
inline constexpr int32_t kScatMinCount = 4;
inline constexpr int32_t kScatMaxCount = 15;
// Cell choices tried for one item before the rest of the display is given up.
inline constexpr int32_t kScatPlacementTries = 200;

struct ScatGrid {
    int32_t cols = 0;
    int32_t rows = 0;
    int32_t offsetX = 0;  // the grid is centred on the screen
    int32_t offsetY = 0;
};
ScatGrid ScatGridFor(int32_t screenWidth, int32_t screenHeight);

// The word list (Shift-JIS words of at most 17 bytes) as read, the number of words shown (one
// less than read: the last line read closes the list) and the next word to show.
extern std::vector<std::string> ScatWords;
extern int32_t ScatWordCount;
extern int32_t ScatWordIndex;

// One item of the last display: its text (Shift-JIS), first cell, cells taken and colour index.
struct ScatItem {
    std::string text;
    int32_t cx = 0;
    int32_t cy = 0;
    int32_t cells = 1;
    int32_t colour = 0;
};
// What the last ScatShow placed, and its largest number (content 2).
extern std::vector<ScatItem> ScatLastDisplay;
extern int32_t ScatKey;

// Bytes of a word file read at most: the 200 reads of 17 bytes, each with its line end, lie well
// within it, so the rest of a larger file is never needed.
inline constexpr size_t kScatFileMaxBytes = 64 * 1024;

// Reads words from a word file's bytes into words (pieces of at most 17 bytes, the first run of
// non-blank bytes of each) up to the first piece without one, at most 200; returns how many.
size_t ParseScatWords(std::string_view bytes, std::vector<std::string>& words);
// Reads the word file (a stored name, relative names from StartFolder) into ScatWords and returns
// ScatWordCount; a file that cannot be opened (missing, a directory, a dangling link, unreadable)
// shows a warning and gives 0.
int32_t LoadScatWords(const std::string& storedFileName);
// The number of words a word file would show, read by the same rules without keeping them and
// without a message (0 for a file that cannot be opened): the control panel's label.
int32_t CountScatWords(const std::filesystem::path& file);
// Cells an item of this many bytes takes: 1, 2 (over 6 bytes) or 3 (over 12).
int32_t ScatCellsFor(size_t bytes);

// Prepares a run of the current entry: word list, training text, horizontal writing, grid.
void ScatStart();
// One display of count items of a content (0 words, 1 phrases, 2 numbers), with the number
// question after some displays of content 2.
void ScatShow(int32_t content, int32_t count);
// Ends a run: colour, word list, training text and direction restored.
void ScatFinish();

}  // namespace lumetra
