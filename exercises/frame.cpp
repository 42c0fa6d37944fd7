/*
 * Draws one square ring of characters per step around a character in the middle of the screen,
 * then wipes the rings again from the outside in. The whole run lives in the global FrameStateNow:
 * FrameStep(true) fills it, and later calls carry on from the position, size and direction the
 * last one left, so a run has to open with a first step. The Frame class only ties this to the
 * controller and switches the reader direction at start and finish.
 */
#include "exercises/frame.h"

#include <algorithm>
#include <string>

#include "curriculum/catalogue.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/peer_slots.h"
#include "engine/timing/random_numbers.h"
#include "platform/sjis.h"
#include "text/screen_writer.h"

namespace lumetra {

// UTF-8 here; drawn through their Shift-JIS form.
const std::array<const char*, 20> FrameChars = {"１", "２", "３", "Ａ", "Ｂ", "Ｃ", "４",
                                                "５", "６", "Ｄ", "Ｅ", "Ｆ", "７", "８",
                                                "９", "０", "Ｇ", "Ｈ", "Ｉ", "Ｊ"};
const char* const kFrameStar = "★";

FrameState FrameStateNow;

namespace {

// The drawing area is the screen panel less its bevel of 3 on each side.
constexpr int32_t kPanelBorder = 6;

// The Shift-JIS forms of FrameChars (0..19) and of the star (20), converted once.
const std::string& SjisChar(size_t index) {
    static const std::array<std::string, 21> converted = [] {
        std::array<std::string, 21> a;
        for (size_t i = 0; i < FrameChars.size(); ++i) a[i] = sjis::FromUtf8(FrameChars[i]);
        a[20] = sjis::FromUtf8(kFrameStar);
        return a;
    }();
    return converted[index];
}
constexpr size_t kStarIndex = 20;

// An index outside 0..19 draws nothing, so the star at kStarIndex has to go straight to PutGlyph.
void PutFrameChar(int32_t x, int32_t y, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(FrameChars.size())) return;
    PutGlyph(x, y, SjisChar(static_cast<size_t>(index)));
}

// Leaves text colour 5 set, so a ring drawn afterwards must choose its own colour first.
void DrawCentre(int32_t x, int32_t y) {
    SetTextColour(5);
    PutFrameChar(x, y, FrameStateNow.centre);
}

// Keeps to 1..18 so that centre - 1 and centre + 1, which the rings also use, stay inside the 20
// characters.
void NewCentre() {
    FrameStateNow.centre = 1 + RandomBelow(18);
}

void Move(FrameState& s) {
    s.x += s.dx * s.charSize;
    s.y += s.dy * s.charSize;
}

class Frame : public Exercise {
  public:
    void Start(TrainingEntry& e, ExerciseWindow& window) override {
        (void)e;
        (void)window;
        SetReaderDirection(0);
    }
    StepResult Step(TrainingEntry& e, ExerciseWindow& window, bool first) override {
        (void)e;
        (void)window;
        FrameStep(first);
        return StepResult::kPaced;
    }
    void Finish(TrainingEntry& e, ExerciseWindow& window) override {
        (void)e;
        (void)window;
        SetReaderDirection(SavedDirection);
    }
};

}  // namespace

// The largest ring is maxRing + 1 cells wide, 10 or 16, and n allows one cell more. A 640 x 480
// panel with pattern 0 gives cells of 460 / 11 = 41 and 620 / 41 = 15 per line. The lower bound of
// 1 keeps a tiny panel from dividing by zero.
FrameLayout FrameLayoutFor(int32_t panelWidth, int32_t panelHeight, int32_t pattern) {
    const int32_t n = pattern == 0 ? 11 : 17;
    FrameLayout l;
    const int32_t shorter = panelWidth > panelHeight ? panelHeight : panelWidth;
    const int32_t longer = panelWidth > panelHeight ? panelWidth : panelHeight;
    l.cell = std::max<int32_t>((shorter - 20) / n, 1);
    l.perLine = std::max<int32_t>((longer - 20) / l.cell, 1);
    return l;
}

void FrameStep(bool first) {
    FrameState& s = FrameStateNow;
    const int32_t pattern = CurrentEntry().param(1);
    if (first) {
        const FrameLayout layout =
            FrameLayoutFor(ScreenWidth + kPanelBorder, ScreenHeight + kPanelBorder, pattern);
        SetupWriter(layout.perLine);
        s.charSize = ScreenGrid.cellSize;
        // Ring sizes start at 3, so 0 never matches one and the sweep turns back at maxRing alone.
        s.turnAt = pattern == 0 ? 3 : 0;
        s.growing = 1;
        s.x = ScreenWidth / 2 - 2 * s.charSize;
        s.y = ScreenHeight / 2 - 2 * s.charSize;
        s.colourStep = 0;
        s.ringSize = 3;
        s.maxRing = pattern == 0 ? 9 : 15;
        s.dx = 1;
        s.dy = 0;
        ClearScreen(kBothSurfaces);
        ShowScreen(1);
        CopyToScreen(-1, 0, 0, 0);
        SeedRandom();
        NewCentre();
        DrawCentre((ScreenWidth - s.charSize) / 2, (ScreenHeight - s.charSize) / 2);
    } else {
        s.x -= s.charSize * s.growing;
        s.y -= s.charSize * s.growing;
    }

    s.colourStep = s.colourStep >= 5 ? 0 : s.colourStep + 1;
    SetTextColour(s.colourStep);

    // Each side covers ringSize cells and leaves the far corner to the next side. The direction
    // turns right, down, left, up, so after four sides position and direction are back where they
    // began; size 3 fills 12 cells around a 4 x 4 square.
    for (int side = 0; side < 4; ++side) {
        if (s.growing > 0) {
            PutGlyph(s.x, s.y, SjisChar(kStarIndex));
            Move(s);
            for (int32_t i = 1; i < s.ringSize; ++i) {
                PutFrameChar(s.x, s.y, s.centre - 1 + RandomBelow(3));
                Move(s);
            }
        } else {
            for (int32_t i = 0; i < s.ringSize; ++i) {
                FillRect(s.x, s.y, kBackSurface, s.x + s.charSize + 2, s.y + s.charSize + 2);
                Move(s);
            }
        }
        const int32_t dx = s.dx;
        s.dx = -s.dy;
        s.dy = dx;
    }

    const bool turn = (s.growing < 0 && s.ringSize == 3) ||
                      (s.growing > 0 && (s.ringSize == s.maxRing || s.ringSize == s.turnAt));
    if (!turn) {
        s.ringSize += 2 * s.growing;
    } else {
        if (s.growing > 0 && s.ringSize == s.turnAt) {
            s.turnAt += 2;
            if (s.turnAt > s.maxRing) s.turnAt = 3;
        }
        // Cancels the shift at the top of the next step, because growing changes sign in between.
        // With ringSize also unchanged, the ring just drawn is the first one erased, and size 3 is
        // the first drawn again.
        s.x -= s.charSize * s.growing;
        s.y -= s.charSize * s.growing;
        s.growing = -s.growing;
        if (s.growing > 0) {
            // Erased down to the centre: a new centre character after the largest ring.
            ClearScreen(kBothSurfaces);
            // Pattern 0 keeps its centre through the turns at 3, 5, 7 and 9; turnAt is back at 3
            // only after the last. The sweep changes it on each return.
            if (s.turnAt == 3 || (s.ringSize == 3 && s.turnAt == 0)) NewCentre();
            DrawCentre(ScreenWidth / 2 - s.charSize / 2, ScreenHeight / 2 - s.charSize / 2);
        }
    }

    CopyToScreen(-1, 0, 0, 0);
    PlayEffectSlot(2);  // Pi
}

void RegisterFrame() {
    RegisterExercise(kKindFrame, std::make_unique<Frame>());
}

}  // namespace lumetra
