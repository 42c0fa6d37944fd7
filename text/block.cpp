#include "text/block.h"

#include <algorithm>
#include <optional>

#include "text/line_breaking.h"
#include "text/screen_writer.h"
#include "text/training_text.h"

namespace lumetra {

BlockState Block;

namespace {

const char kMarker[] = "\x81\x9D";  // ◎

// Reads on to the next character or line end; phrase and sentence marks are passed over.
int32_t ReadSkippingMarks() {
    int32_t r = TrainingText.ReadChar();
    while (r == kReadPhraseMark || r == kReadSentenceMark) r = TrainingText.ReadChar();
    return r;
}

// Running text: one sentence added to the page. A sentence that runs past the last line of
// the page ends the step there; the character in hand goes first on the next page and the
// sentence goes on after it.
void RunningTextStep(BlockState& b, int32_t S) {
    // A line begins: how much of the text it takes, the carried character first.
    const auto startLine = [&b, S] {
        std::optional<char32_t> held;
        if (!b.carried.empty())
            held =
                RuleCharacter(static_cast<unsigned char>(b.carried[0]),
                              b.carried.size() > 1 ? static_cast<unsigned char>(b.carried[1]) : 0);
        b.blockLineLength = NextLineLength(TrainingText, S + 1, true, held);
    };
    if (b.blockColumn == 0 || b.blockLineLength <= 0) startLine();
    int64_t drawn = 0;
    if (!b.carried.empty()) {
        DrawChar(b.blockLine, b.blockColumn, b.carried);
        b.carried.clear();
        b.blockColumn += 1;
        drawn += 1;
    }
    for (;;) {
        const int32_t r = TrainingText.ReadChar();
        if (r == kReadPhraseMark) continue;
        if (r == kReadSentenceMark) break;  // the next sentence goes on on the same line
        if (r != kReadCharacter) {          // a line end starts the next line
            b.blockColumn = 0;
            b.blockLine += 1;
            break;
        }
        if (b.blockLine >= ScreenGrid.lineCount) {
            b.carried = {static_cast<char>(TrainingText.lead),
                         static_cast<char>(TrainingText.trail)};
            break;
        }
        DrawChar(b.blockLine, b.blockColumn);
        b.blockColumn += 1;
        drawn += 1;
        if (b.blockColumn >= b.blockLineLength) {
            b.blockColumn = 0;
            b.blockLine += 1;
            if (b.blockLine < ScreenGrid.lineCount) startLine();
        }
    }
    if (b.blockLine >= ScreenGrid.lineCount) {
        b.blockLine = 0;
        b.blockColumn = 0;
    }
    b.blockShown = true;
    b.paceCharacters += drawn;
    b.paceSteps += 1;
}

// One block line between two markers.
void BlockLineStep(BlockState& b, int32_t variant, int32_t groupLines) {
    DrawChar(b.blockLine, 0, kMarker);
    const int32_t length = NextLineLength(TrainingText, b.blockWidth, false);
    for (int32_t column = 1; column <= length; ++column) {
        if (b.blockLine >= ScreenGrid.lineCount) break;
        if (ReadSkippingMarks() != kReadCharacter) break;
        DrawChar(b.blockLine, column);
        b.paceCharacters += 1;
    }
    DrawChar(b.blockLine, b.blockWidth + 1, kMarker);
    b.blockLine += 1;
    if (variant == 0)
        b.blockShown = true;
    else
        b.blockShown = b.blockLine % std::max<int32_t>(groupLines, 1) == 0;
    // At or past the end of the grid (a larger size may have left fewer lines): a new page.
    if (b.blockLine >= ScreenGrid.lineCount) {
        b.blockShown = true;
        b.blockLine = 0;
    }
    // Only a shown step is paced: the lines gathered before it count toward it.
    if (b.blockShown) b.paceSteps += 1;
}

}  // namespace

int32_t BlockStep(int32_t variant, int32_t S, bool first, int32_t groupLines) {
    BlockState& b = Block;
    if (variant != b.blockVariant) {
        b.blockLine = 0;
        b.carried.clear();
    }
    b.blockVariant = variant;

    if (first || b.blockShown) {
        b.blockShown = false;
        // Running text keeps its page until it is full; a new character size starts a new page
        // rather than mixing two sizes on one.
        if (variant == 1 && !first && S != b.blockPerLine) {
            b.blockLine = 0;
            b.blockColumn = 0;
        }
        if (first || variant != 1 || (b.blockLine == 0 && b.blockColumn == 0))
            ClearScreen(kBothSurfaces);
        ShowScreen(1);
        SetupWriter(S + 2);
        b.blockPerLine = S;
        b.blockWidth = S;  // block lines follow a new character size with the grid
        if (first) TrainingText.SetUnreadableOn(0);
    }
    if (first) {
        b.blockColumn = 0;
        b.blockLine = 0;
        b.blockWidth = S;
        b.carried.clear();
        b.paceCharacters = 0;
        b.paceSteps = 0;
        return 0;
    }

    if (variant == 1)
        RunningTextStep(b, S);
    else
        BlockLineStep(b, variant, groupLines);

    if (!b.blockShown) return 0;
    CopyToScreen(-1, 0, 0, 0);
    b.blockWidth = S;
    return 1;
}

}  // namespace lumetra
