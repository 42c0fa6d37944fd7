#include "text/line_catch.h"

#include <algorithm>
#include <vector>

#include "curriculum/user_data.h"
#include "text/line_breaking.h"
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

// What one line reads, planned on the text ahead before anything is read: the results of
// ReadChar the line consumes and the characters among them, as the line's phrases (or its
// piece) give them and then as the line-start rule moves its ends.
struct LinePlan {
    size_t results = 0;
    int32_t characters = 0;  // drawn by the line
    int32_t byPhrases = 0;   // the line's own characters, before the rule moved its ends
};

constexpr int32_t kMostHanging = 2;  // closing marks in a row that may hang past a line's end

LinePlan PlanLine(const LineChoice& line) {
    const std::vector<TextReader::Ahead> ahead =
        TrainingText.PeekAhead(line.length + 2 * kMostHanging);
    const auto isMark = [&](size_t i) {
        return ahead[i].result == kReadPhraseMark || ahead[i].result == kReadSentenceMark;
    };
    const auto character = [&](size_t i) {
        return ahead[i].result == kReadCharacter ? RuleCharacter(ahead[i].lead, ahead[i].trail)
                                                 : char32_t{0};
    };

    LinePlan plan;
    int32_t phrasesLeft = line.phrases;
    int32_t pieceLeft = line.piece;
    size_t lastCharacter = ahead.size();
    bool ended = false;
    bool textLineEnded = false;
    for (size_t i = 0; i < ahead.size() && !ended; ++i) {
        // A piece stops after its characters; the mark that ends the phrase is read later.
        if (line.piece > 0 && pieceLeft == 0) {
            plan.results = i;
            ended = true;
            break;
        }
        const int32_t r = ahead[i].result;
        if (r == kReadCharacter) {
            pieceLeft -= 1;
            plan.characters += 1;
            lastCharacter = i;
            continue;
        }
        if (r == kReadPhraseMark && --phrasesLeft > 0) continue;
        // The last phrase mark, a sentence mark or a line end ends the line.
        plan.results = i + 1;
        textLineEnded = r != kReadPhraseMark && r != kReadSentenceMark;
        ended = true;
    }
    if (!ended && line.piece > 0 && pieceLeft == 0) {
        plan.results = ahead.size();
        ended = true;
    }
    plan.byPhrases = plan.characters;
    if (!ended) {  // the end lies beyond what was looked at: take what was seen
        plan.results = ahead.size();
        return plan;
    }
    if (textLineEnded) return plan;  // the text's own line end stays where it is

    // An opening bracket moves to the next line, with the marks after it.
    if (plan.characters > 1 && CannotEndLine(character(lastCharacter))) {
        plan.results = lastCharacter;
        plan.characters -= 1;
        return plan;
    }
    // Closing marks that would begin the next line hang at the end of this one, each with the
    // marks right after it (they close its phrase).
    for (int32_t hung = 0; hung < kMostHanging; ++hung) {
        size_t j = plan.results;
        while (j < ahead.size() && isMark(j)) ++j;
        if (j >= ahead.size() || !CannotStartLine(character(j))) break;
        plan.results = j + 1;
        plan.characters += 1;
        while (plan.results < ahead.size() && isMark(plan.results)) ++plan.results;
    }
    return plan;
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
        s.paceCharacters = 0;
        s.paceSteps = 0;
        s.paceGathered = 0;
        s.paceWidth = 0;
        return 0;
    }

    // The grid is the one of the last set-up; a width taken from a newer size would not match it.
    const int32_t width = ScreenGrid.perLine - 2;
    if (width != s.paceWidth) {  // another width gives other lines: count them afresh
        s.paceCharacters = 0;
        s.paceSteps = 0;
        s.paceWidth = width;
    }
    const LineChoice line = ChooseLine(s.catchPhrases, width);
    const LinePlan plan = PlanLine(line);
    const int32_t length = line.length + plan.characters - plan.byPhrases;
    s.catchColumn = variant == 0 ? (width - length) / 2 + 1 : 1;

    DrawChar(s.catchLine, s.catchColumn - 1, kMarker);
    bool sentenceEnd = false;
    for (size_t i = 0; i < plan.results; ++i) {
        const int32_t r = TrainingText.ReadChar();
        if (r == kReadCharacter) {
            DrawChar(s.catchLine, s.catchColumn);
            s.catchColumn += 1;
            s.paceGathered += 1;
        } else if (r == kReadSentenceMark) {
            sentenceEnd = true;
        }
    }
    DrawChar(s.catchLine, s.catchColumn, kMarker);
    s.catchLine += 1;

    const bool pageFull = s.catchLine >= ScreenGrid.lineCount;
    if (variant == 2 && s.catchLine % 3 != 0 && !sentenceEnd && !pageFull) return 0;

    CopyToScreen(-1, 0, 0, 0);
    s.catchShown = true;
    s.paceCharacters += s.paceGathered;
    s.paceGathered = 0;
    s.paceSteps += 1;
    if (pageFull) s.catchLine = 0;
    return 1;
}

}  // namespace lumetra
