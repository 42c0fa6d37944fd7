#include "text/line_catch.h"

#include <algorithm>

#include "curriculum/user_data.h"
#include "text/screen_writer.h"
#include "text/training_text.h"

namespace lumetra {

LineCatchState LineCatch;

namespace {

const char kMarker[] = "\x81\x9D";  // ◎

constexpr int32_t kMostPhrases = 10;
constexpr int32_t kFewestPhrases = 2;

// The most phrases (1 at least, at most `allowed`) whose characters stay under width - 3, and
// their length. When even the first phrase is that long, the line holds a piece of it instead:
// the phrase is cut into the fewest pieces of at most width - 4 characters, as even as they
// come, and `piece` is the length of the first. The rest of the phrase is read by the next
// lines, which measure it again from where this one stopped.
struct LineChoice {
    int32_t phrases = 1;
    int32_t length = 0;
    int32_t piece = 0;  // characters of a phrase too long for one line, 0 when whole phrases fit
};

LineChoice ChooseLine(int32_t allowed, int32_t width) {
    LineChoice c;
    const int32_t most = std::max<int32_t>(width - 4, 1);
    int32_t previous = 0;
    int32_t n = 1;
    for (; n <= allowed; ++n) {
        const int32_t len = TrainingText.ChunkLength(n);
        if (len > most) {
            if (n == 1) {
                const int32_t pieces = (len + most - 1) / most;
                c.piece = (len + pieces - 1) / pieces;
                c.length = c.piece;
                return c;
            }
            break;
        }
        previous = len;
    }
    c.phrases = n - 1;
    c.length = previous;
    return c;
}

}  // namespace

int32_t LineCatchStep(int32_t variant, int32_t sizeIndex, bool first) {
    LineCatchState& s = LineCatch;
    const size_t size = sizeIndex >= 0 && sizeIndex <= 2 ? static_cast<size_t>(sizeIndex) : 0;

    if (s.catchShown || first) {
        s.catchWidths = {UserData.UD_CHR1 + 2, UserData.UD_CHR2 + 2, UserData.UD_CHR3 + 2};
        SetupWriter(s.catchWidths[size] + 2);
        ClearScreen(kBackSurface);
        s.catchShown = false;
        s.catchPhrases += 1;
        if (s.catchPhrases > kMostPhrases || s.catchColumn > s.catchWidths[size] - 4)
            s.catchPhrases = kFewestPhrases;
    }
    if (first) {
        TrainingText.SetUnreadableOn(0);
        ShowScreen(1);
        s.catchPhrases = kFewestPhrases;
        s.catchLine = 0;
        s.catchColumn = 0;
        return 0;
    }

    // The grid is the one of the last set-up; a width taken from a newer size would not match it.
    const int32_t width = ScreenGrid.perLine - 2;
    const LineChoice line = ChooseLine(s.catchPhrases, width);
    s.catchColumn = variant == 0 ? (width - line.length) / 2 + 1 : 1;

    DrawChar(s.catchLine, s.catchColumn - 1, kMarker);
    int32_t phrasesLeft = line.phrases;
    int32_t pieceLeft = line.piece;
    bool sentenceEnd = false;
    for (;;) {
        // A piece stops after its characters; the mark that ends the phrase is read later.
        if (line.piece > 0 && pieceLeft == 0) break;
        const int32_t r = TrainingText.ReadChar();
        if (r == kReadCharacter) {
            DrawChar(s.catchLine, s.catchColumn);
            s.catchColumn += 1;
            pieceLeft -= 1;
            continue;
        }
        if (r == kReadPhraseMark) {
            if (--phrasesLeft <= 0) break;
            continue;
        }
        sentenceEnd = r == kReadSentenceMark;
        break;  // a sentence mark or a line end ends the line at once
    }
    DrawChar(s.catchLine, s.catchColumn, kMarker);
    s.catchLine += 1;

    const bool pageFull = s.catchLine >= ScreenGrid.lineCount;
    if (variant == 2 && s.catchLine % 3 != 0 && !sentenceEnd && !pageFull) return 0;

    CopyToScreen(-1, 0, 0, 0);
    s.catchShown = true;
    if (pageFull) s.catchLine = 0;
    return 1;
}

}  // namespace lumetra
