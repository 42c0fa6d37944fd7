#pragma once
// Line catch (kind 6): the training text one line at a time, each line a whole number of phrases
// framed by ◎ markers, to be taken in at a glance. The number of phrases a line may hold grows by
// one with every shown step, from 2 up to 10, and starts again at 2 after 10 or when a line
// reached past the last four columns. A phrase too long for any line is shown in even pieces
// that fit, one line each, every piece framed like a line.
//
// The line-start rule (text/line_breaking.h) moves a line's ends: closing marks (up to two)
// that would begin the next line hang at the end of this one, inside its markers, and an
// opening bracket that would end it goes on to the next line.
//
// Variant 0 centres each line, variants 1 and 2 start it at column 1; variants 0 and 1 show
// every line, variant 2 gathers up to three lines (fewer at a sentence end or a full page) and
// shows them together. Lines move down the page (left in vertical writing) and start again at
// the first line when the page is full.
//
// The step also counts the characters of the text it draws (not the markers), so the real pace
// can be told from what the text gives: paceCharacters over paceSteps is the mean a shown (paced)
// step carried since the training began or the line width last changed.
//
// The state persists between steps and trainings; the first step of a training resets it.
// UI thread only.

#include <array>
#include <cstdint>

namespace lumetra {

struct LineCatchState {
    int32_t catchLine = 0;
    int32_t catchColumn = 0;   // running column of the current line; after it, its closing ◎
    int32_t catchPhrases = 2;  // phrases allowed per line, 2..10
    std::array<int32_t, 3> catchWidths{};  // UD_CHR1..UD_CHR3, each + 2
    bool catchShown = false;               // the last step was shown
    int64_t paceCharacters = 0;            // characters drawn by the shown steps counted
    int64_t paceSteps = 0;                 // shown steps counted
    int32_t paceGathered = 0;              // characters drawn since the last shown step
    int32_t paceWidth = 0;                 // the line width the counts were taken at
};

extern LineCatchState LineCatch;

// One line of the text for the character size index sizeIndex (0..2; others count as 0). The
// first call of a training (first) only sets up and returns 0. Returns 1 when the step was
// shown, so the loop paces it, else 0.
int32_t LineCatchStep(int32_t variant, int32_t sizeIndex, bool first);

}  // namespace lumetra
