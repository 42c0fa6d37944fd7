#pragma once
// Kind 9, sub-kind 2: flash recall. After the count-in a series of different words from
// "flash.dat" of the start folder (the scatter exercise's word file format) is flashed one by one
// in the middle of the training screen; a click ends a flash early. Then the learner types the
// words back in the order shown, one per answer dialog, each judged at once (a wrong answer shows
// the right word). Meeting the level's goal raises the level.
//
// One call of FlashRecallRun from the controller's loop runs the whole exercise and finishes the
// training. UI thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace lumetra {

inline constexpr const char* kFlashWordFile = "flash.dat";
inline constexpr int32_t kFlashMaxWords = 100;

struct FlashLevelRow {
    int32_t words;
    int32_t goal;
    int32_t displayMs;
};
// The row of a level; levels outside 1..30 count as the nearest of them.
FlashLevelRow FlashLevel(int32_t level);

struct FlashRecallState {
    std::vector<int32_t> chosen;  // word numbers in showing order
    int32_t correctCount = 0;
    int32_t goal = 0;
    bool clicked = false;  // the screen was clicked during the current flash
};
extern FlashRecallState FlashRecall;

void FlashRecallRun();
// Shows one word (Shift-JIS) for ms milliseconds, or until a click or the end of the training,
// then clears the screen and pauses half a second.
void FlashWord(const std::string& word, uint32_t ms);
// A click on the training screen during the exercise.
void FlashRecallClick();

}  // namespace lumetra
