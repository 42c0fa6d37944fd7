#pragma once
// The chase (kind 5): the training text written one character at a time, line after line, as if
// the pen ran ahead of the learner's eyes. One character per step; the training loop paces the
// steps on the chase row of the wait table.
//
// Variant 0 runs on without pause; variants 1 and 2 pause 200 ms at the end of every line, and
// variant 2 also moves a green guide frame over the next param2 characters at the start of each
// line (drawn by the screen writer). A full page pauses by the speed level (ChasePagePauseMs),
// then the page is cleared and writing starts again at its first line.
//
// Lines break by the line-start rule (text/line_breaking.h): the grid has no cell past a line,
// so where a closing mark would begin the next line (or an opening bracket end this one) the
// line ends a character or two early and they are written at the start of the next.
//
// The state persists between steps; ChasePrepare resets it at the start of a training and
// whenever the character size of the entry changes. UI thread only.

#include <cstdint>

namespace lumetra {

struct TrainingEntry;

struct ChaseState {
    int32_t chaseLine = 0;
    int32_t chaseColumn = 0;
    int32_t chasePerLine = 0;  // characters per line, S of the entry's character size
    int32_t chaseLines = 0;    // lines of the grid
    int32_t chaseSize = -1;    // the character size index the page was laid out for
    // Characters the current line takes (chasePerLine, or fewer where the line-start rule
    // moves characters down to the next line), decided when the line begins.
    int32_t chaseLineLength = 0;
};

extern ChaseState Chase;

// Characters per line for a character size index: 0 UD_CHR1 (large), 1 UD_CHR2, 2 UD_CHR3;
// any other index counts as 0.
int32_t CharactersPerLine(int32_t sizeIndex);

// The pause at a full page for a speed level: 300 ms for levels 1 to 3, 200 ms for 4 to 7,
// 100 ms for 8 to 10 (levels outside 1..10 are taken as the nearest one).
uint32_t ChasePagePauseMs(int32_t level);

// Lays the chase out for the entry's character size (param3): clears both surfaces, sets the
// writer up for S characters per line, shows the screen and starts at line 0, column 0.
void ChasePrepare(const TrainingEntry& entry);
void ChasePrepare();  // for the current entry

// One character (or one line end) of the current entry's text; level is the current speed level
// (for the page pause). A change of the entry's character size lays the chase out again first.
// Always wants the paced wait: returns true.
bool ChaseStep(int32_t variant, int32_t level);

}  // namespace lumetra
