#pragma once
// Block (kind 7): the training text in blocks of a fixed width framed by ◎ markers, or as
// running text.
//
// Variant 0 shows one block line of S characters at a time, each one line further on; variant 2
// gathers `groupLines` block lines (param2 of the entry; 0 or less counts as 1) and shows them
// together; variant 1 writes the text sentence by sentence in lines of S + 1 characters and keeps
// adding sentences to the page until it is full (a sentence that does not fit goes on on the
// next page, nothing of it is lost). A page ends when the line index reaches the grid's line
// count; the next step starts at its first line.
//
// Lines break by the line-start rule (text/line_breaking.h): running text has a free cell past
// its S + 1 characters for a hanging closing mark; a block line fills its markers, so there the
// characters before such a mark move down to the next block line with it.
//
// Every variant counts the characters it draws, so the real pace can be told from what the text
// gives: paceCharacters over paceSteps is the mean a shown step (a sentence or the part of one
// that fits the page, a block line, a group of block lines) carried since the training began.
//
// The state persists between steps and trainings; the first step of a training resets it.
// UI thread only.

#include <cstdint>
#include <string>

namespace lumetra {

struct BlockState {
    int32_t blockLine = 0;
    int32_t blockColumn = 0;
    int32_t blockWidth = 0;
    int32_t blockVariant = 0;  // the variant of the previous step
    bool blockShown = false;   // the last step was shown
    int32_t blockPerLine = 0;  // S of the last set-up
    // Running text: the character read when the page was full, first on the next page (its
    // Shift-JIS bytes; empty when none).
    std::string carried;
    // Running text: characters the current line takes (S + 1; S + 2 when a closing mark hangs
    // in the free cell past it; fewer when the line-start rule moves characters down), decided
    // when the line begins.
    int32_t blockLineLength = 0;
    int64_t paceCharacters = 0;  // characters drawn by the steps counted
    int64_t paceSteps = 0;       // shown steps counted
};

extern BlockState Block;

// One block line, a group of block lines, or one sentence, with S characters per block line.
// The first call of a training (first) only sets up and returns 0. Returns 1 when the step was
// shown, so the loop paces it, else 0.
int32_t BlockStep(int32_t variant, int32_t S, bool first, int32_t groupLines);

}  // namespace lumetra
