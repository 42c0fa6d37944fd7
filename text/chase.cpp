/*
 * Writes the training text one character per call, at a position kept in Chase between calls.
 * ChasePrepare lays out the grid, NextLineLength decides where each line breaks, and a full page
 * is noticed by the step after the one that filled it, so the last character stays visible through
 * the pause.
 */
#include "text/chase.h"

#include <algorithm>
#include <array>

#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/timing/timing.h"
#include "text/line_breaking.h"
#include "text/screen_writer.h"
#include "text/training_text.h"

namespace lumetra {

ChaseState Chase;

namespace {

constexpr uint32_t kLineEndPauseMs = 200;
constexpr std::array<uint32_t, 10> kPagePauseMs = {300, 300, 300, 200, 200,
                                                   200, 200, 100, 100, 100};

}  // namespace

int32_t CharactersPerLine(int32_t sizeIndex) {
    switch (sizeIndex) {
        case 1:
            return UserData.UD_CHR2;
        case 2:
            return UserData.UD_CHR3;
        default:
            return UserData.UD_CHR1;
    }
}

uint32_t ChasePagePauseMs(int32_t level) {
    // Clamping keeps the index inside the table: level 0 gives entry 0 (300 ms) and level 12 gives
    // entry 9 (100 ms).
    const int32_t l = std::clamp<int32_t>(level, 1, 10);
    return kPagePauseMs[static_cast<size_t>(l - 1)];
}

void ChasePrepare(const TrainingEntry& entry) {
    Chase.chaseLine = 0;
    Chase.chaseColumn = 0;
    Chase.chaseSize = entry.param(3);
    Chase.chasePerLine = CharactersPerLine(entry.param(3));
    ClearScreen(kBothSurfaces);
    SetupWriter(Chase.chasePerLine);
    // Read after SetupWriter, because the number of lines depends on the character size just set.
    Chase.chaseLines = ScreenGrid.lineCount;
    ShowScreen(1);
}

void ChasePrepare() {
    ChasePrepare(CurrentEntry());
}

bool ChaseStep(int32_t variant, int32_t level) {
    const TrainingEntry& entry = CurrentEntry();
    // The size selector of the control panel changes param3 while the chase runs; the new size
    // shows at once, on a fresh page.
    if (entry.param(3) != Chase.chaseSize) ChasePrepare(entry);

    if (Chase.chaseLine >= Chase.chaseLines) {
        // Reset before the wait, so a stop during it leaves the position at the start of a page.
        Chase.chaseLine = 0;
        Chase.chaseColumn = 0;
        PumpWait(ChasePagePauseMs(level));
        if (!TrainingRunning) return true;  // stopped during the pause: the screen is cleared
        ClearScreen(kBothSurfaces);
    }

    // Must come before the line's first ReadChar, while the text still stands at the first
    // character the line will take.
    if (Chase.chaseColumn == 0)
        Chase.chaseLineLength = NextLineLength(TrainingText, Chase.chasePerLine, false);

    int32_t r = kReadPhraseMark;
    while (r == kReadPhraseMark || r == kReadSentenceMark) r = TrainingText.ReadChar();
    // A line end draws nothing but still closes the row, so one met at column 0 leaves an empty
    // row.
    const bool lineEnd = r != kReadCharacter;
    if (!lineEnd) DrawChar(Chase.chaseLine, Chase.chaseColumn);
    Chase.chaseColumn += 1;

    if (lineEnd || Chase.chaseColumn >= Chase.chaseLineLength) {
        Chase.chaseColumn = 0;
        Chase.chaseLine += 1;
        if (variant != 0) PumpWait(kLineEndPauseMs);
    }
    return true;
}

}  // namespace lumetra
