/*
 * Moves a disc through twelve slots, one slot per Step, and adjusts the speed to how well the
 * learner reacts to the target look. EyeStart must run first, since it fills the paths and
 * counters in EyeState that EyeHop and EyeRespond then share. EyeHop draws through DrawEyeMark,
 * opens and closes the hit window, and itself reports a miss when a cycle passes without a
 * reaction. The back buffer holds the clean background, from which the previous mark is erased.
 */
#include "exercises/eye_movement.h"

#include <QtCore/qnamespace.h>
#include <QPainter>
#include <QRadialGradient>

#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/peer_slots.h"
#include "engine/speed_model.h"
#include "engine/timing/random_numbers.h"
#include "text/screen_writer.h"

namespace lumetra {

EyeMovementState EyeState;

namespace {

constexpr int32_t kHalf = kEyeMarkSize / 2;
constexpr int32_t kDrawnSize = 35;  // a mark is drawn from the top-left 35 x 35 of its cell

enum SpriteCell {
    kSmall = 0,
    kSmallTarget = 1,
    kLarge = 2,
    kLargeTarget = 3,
    kSmallMask = 4,
    kLargeMask = 5
};

// The level reached in each of the three patterns (param1 0, 1, 2).
int32_t& PatternLevel(int32_t pattern) {
    switch (pattern) {
        case 1:
            return UserData.UD_EYE2;
        case 2:
            return UserData.UD_EYE3;
        default:
            // Any other pattern falls back to the first level, so the returned reference is valid
            // for every argument.
            return UserData.UD_EYE1;
    }
}

int32_t ValidPattern(int32_t pattern) {
    return pattern >= 0 && pattern <= 2 ? pattern : 0;
}

// Pattern 0 runs from the right column to the left, top then bottom; pattern 1 runs down the rows,
// left then right. On a 640 x 480 screen right is 612 and stepX 116, so slot 11 of pattern 0 lies
// at x 612 - 5 * 116 = 32. Pattern 2 is not filled here; DrawEyeMark sets its points hop by hop.
void FillFixedPaths(EyeMovementState& s) {
    const EyeGeometry& g = s.geometry;
    for (int32_t j = 0; j < kEyeSlots; ++j) {
        s.path[0][static_cast<size_t>(j)] = {g.right - (j / 2) * g.stepX,
                                             j % 2 == 0 ? g.top : g.bottom};
        s.path[1][static_cast<size_t>(j)] = {j % 2 == 0 ? g.left : g.right,
                                             g.top + (j / 2) * g.stepY};
    }
}

void DrawGuidePath(QImage& surface, const std::array<EyePoint, kEyeSlots>& points) {
    if (surface.isNull()) return;
    QPainter p(&surface);
    p.setPen(QPen(Qt::white, 1));
    // Eleven lines join the twelve points; the path is left open between the last and the first.
    for (size_t j = 0; j + 1 < points.size(); ++j)
        p.drawLine(points[j].x, points[j].y, points[j + 1].x, points[j + 1].y);
}

// A random point on one of the four sides, never the side of the previous point.
EyePoint RandomBorderPoint(EyeMovementState& s) {
    // Adding 1 to 3 to the last side, modulo 4, can't give the same side again. From side 3 a
    // random 2 makes 6, which wraps to 2.
    int32_t side = s.lastSide + 1 + RandomBelow(3);
    if (side > 3) side -= 4;
    s.lastSide = side;
    const EyeGeometry& g = s.geometry;
    switch (side) {
        case 0:
            return {g.left + RandomBelow(g.right - g.left), g.top};
        case 1:
            return {g.left + RandomBelow(g.right - g.left), g.bottom};
        case 2:
            return {g.right, g.top + RandomBelow(g.bottom - g.top)};
        default:
            return {g.left, g.top + RandomBelow(g.bottom - g.top)};
    }
}

void DrawDisc(QPainter& p, int32_t cell, qreal diameter, const QColor& rim, const QColor& core,
              bool mask) {
    // The disc is centred in the 35 x 35 part that gets drawn, at 17.5, and not in the 36 pixel
    // cell.
    const QRectF box(kDrawnSize / 2.0 - diameter / 2.0,
                     cell * kEyeMarkSize + kDrawnSize / 2.0 - diameter / 2.0, diameter, diameter);
    p.setPen(Qt::NoPen);
    if (mask) {
        p.setBrush(Qt::black);
    } else {
        // The light centre is shifted up and to the left, which makes the disc look like a ball.
        QRadialGradient shade(box.center() - QPointF(diameter * 0.18, diameter * 0.18),
                              diameter * 0.62);
        shade.setColorAt(0, core);
        shade.setColorAt(1, rim);
        p.setBrush(shade);
    }
    p.drawEllipse(box);
}

QImage DrawSprites() {
    QImage img(kEyeMarkSize, kEyeMarkSize * 6, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    // Only the two mask cells get a white ground. White keeps the screen in the AND step, and the
    // black ground of the other cells keeps it in the OR step.
    p.fillRect(QRect(0, kSmallMask * kEyeMarkSize, kEyeMarkSize, 2 * kEyeMarkSize), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr qreal kSmallDiameter = 20;
    constexpr qreal kLargeDiameter = 34;
    const QColor plainRim(0, 128, 48), plainCore(90, 210, 120);
    const QColor targetRim(60, 230, 60), targetCore(235, 255, 200);
    DrawDisc(p, kSmall, kSmallDiameter, plainRim, plainCore, false);
    DrawDisc(p, kSmallTarget, kSmallDiameter, targetRim, targetCore, false);
    DrawDisc(p, kLarge, kLargeDiameter, plainRim, plainCore, false);
    DrawDisc(p, kLargeTarget, kLargeDiameter, targetRim, targetCore, false);
    DrawDisc(p, kSmallMask, kSmallDiameter, Qt::black, Qt::black, true);
    DrawDisc(p, kLargeMask, kLargeDiameter, Qt::black, Qt::black, true);
    return img;
}

class EyeMovement : public Exercise {
  public:
    void Prepare(TrainingEntry& e, bool newlySelected) override {
        if (newlySelected) e.param(1) = 0;  // a newly selected entry begins with pattern 0
        // Shows the level stored for the coming pattern; Start replaces it with 2.
        e.param(9) = PatternLevel(e.param(1));
    }

    void Start(TrainingEntry& e, ExerciseWindow& window) override {
        (void)window;
        EyeStart(e.param(1));
        // Every run starts at speed level 2.
        e.param(9) = 2;
        TrainingSpeed.SetLevel(2);
        UserData.UD_EYEL = e.param(2);
    }

    StepResult Step(TrainingEntry& e, ExerciseWindow& window, bool first) override {
        (void)window;
        (void)first;
        EyeHop(e.param(1));
        return StepResult::kPaced;
    }

    void Finish(TrainingEntry& e, ExerciseWindow& window) override {
        (void)window;
        // The level must be stored before param 1 moves on, or it would go to the next pattern.
        // ValidPattern matches what EyeStart ran. The patterns then follow as 0, 1, 2, 0.
        PatternLevel(ValidPattern(e.param(1))) = TrainingSpeed.CurrentLevel();
        e.param(1) = e.param(1) >= 2 || e.param(1) < 0 ? 0 : e.param(1) + 1;
    }

    bool Key(TrainingEntry& e, int key, bool running) override {
        (void)e;
        // Space counts as handled even when no training runs, but only a running one takes it as a
        // reaction.
        if (key == Qt::Key_Space) {
            if (running) EyeRespond();
            return true;
        }
        // The arrows do not change the eye movement's speed.
        return key == Qt::Key_Left || key == Qt::Key_Right;
    }

    void ScreenClick(TrainingEntry& e, int32_t x, int32_t y) override {
        (void)e;
        (void)x;
        (void)y;
        if (TrainingRunning) EyeRespond();
    }
};

}  // namespace

// Keeps mark centres half a mark plus 10 pixels away from the screen edges. Five steps give six
// columns and six rows; the division rounds down, so the last one can fall a few pixels short of
// the far side.
EyeGeometry EyeGeometryFor(int32_t screenWidth, int32_t screenHeight) {
    EyeGeometry g;
    g.left = kHalf + 10;
    g.top = kHalf + 10;
    g.right = screenWidth - 10 - kHalf;
    g.bottom = screenHeight - 10 - kHalf;
    g.stepX = (g.right - g.left) / 5;
    g.stepY = (g.bottom - g.top) / 5;
    return g;
}

const QImage& EyeMarkSprites() {
    static const QImage sprites = DrawSprites();
    return sprites;
}

void EyeStart(int32_t pattern) {
    EyeMovementState& s = EyeState;
    pattern = ValidPattern(pattern);
    s.pattern = pattern;
    s.style = CurrentEntry().param(2);
    // The geometry has to be set before FillFixedPaths, which works from it.
    s.geometry = EyeGeometryFor(ScreenWidth, ScreenHeight);
    FillFixedPaths(s);
    SeedRandom();
    s.hop = 0;
    s.targetHop = RandomBelow(9);  // the first cycle: slots 0..8
    s.window = 0;
    s.answered = 0;
    // Each run counts its own hits and misses.
    s.streak = 0;
    if ((s.style == 0 || s.style == 1) && pattern != 2) {
        ClearScreen(kBothSurfaces);
        const auto& points = s.path[static_cast<size_t>(pattern)];
        DrawGuidePath(ScreenImage, points);
        // The guide path goes into the back buffer too, because erasing a mark copies from there
        // and would otherwise cut gaps into the line.
        DrawGuidePath(BackBuffer, points);
        RepaintScreen();
    }
    ShowScreen(1);
}

void EyeHop(int32_t pattern) {
    EyeMovementState& s = EyeState;
    pattern = ValidPattern(pattern);
    if (s.hop == s.targetHop) {
        DrawEyeMark(pattern, s.hop, 1);
        // The window is open from the target hop until the third hop after it. With the target at
        // slot 4 it is 3, then 2 at slot 5, 1 at slot 6 and 0 at slot 7, where a reaction is a
        // miss. Before the target it may fall below zero, which also counts as closed.
        s.window = 3;
    } else {
        DrawEyeMark(pattern, s.hop, 0);
        --s.window;
    }
    ++s.hop;
    if (s.hop >= kEyeSlots) {
        s.hop = 0;
        s.targetHop = RandomBelow(8);  // later cycles: slots 0..7
        // Closing the window first makes the EyeRespond below count a miss. That call sets
        // answered, so it is cleared only afterwards for the new cycle.
        s.window = 0;
        if (s.answered == 0) EyeRespond();  // no reaction in the cycle: a miss
        s.answered = 0;
    }
}

void EyeRespond() {
    EyeMovementState& s = EyeState;
    if (s.answered != 0) return;
    if (s.window > 0) {
        ++s.streak;
        // Hits and misses cancel out: hit, miss, hit, hit gives 1, 0, 1, 2, and only the last one
        // raises the level. The streak returns to 0 after a level step in either direction.
        if (s.streak == 2) {
            TrainingSpeed.StepLevel(+1, false);
            TrainingSpeed.CommitBase(0);
            PlayEffectSlot(7);  // PinPon
        } else {
            PlayEffectSlot(8);  // Pin
        }
        s.answered = 2;
    } else {
        --s.streak;
        s.answered = 1;
        if (s.streak == -2) {
            // The level is read before StepLevel changes it. At level 1 no base is committed, as
            // that would pass 0.
            const int32_t level = TrainingSpeed.CurrentLevel();
            if (level > 1) TrainingSpeed.CommitBase(level - 1);
            TrainingSpeed.StepLevel(-1, false);
            PlayEffectSlot(6);  // BuBuu
        } else {
            PlayEffectSlot(9);  // Bu
        }
    }
    if (s.streak == 2 || s.streak == -2) s.streak = 0;
}

void DrawEyeMark(int32_t pattern, int32_t slot, int32_t look) {
    EyeMovementState& s = EyeState;
    pattern = ValidPattern(pattern);
    if (slot < 0 || slot >= kEyeSlots) return;
    auto& points = s.path[static_cast<size_t>(pattern)];
    // The new point must be in place before it is read below. The previous slot still holds the
    // point where the last mark was drawn.
    if (pattern == 2) points[static_cast<size_t>(slot)] = RandomBorderPoint(s);

    // Slot 0 follows slot 11 of the cycle before. On the first hop of a run this merely copies
    // background over background.
    const EyePoint prev = points[static_cast<size_t>(slot == 0 ? kEyeSlots - 1 : slot - 1)];
    const EyePoint at = points[static_cast<size_t>(slot)];
    const QRect erase(prev.x - kHalf, prev.y - kHalf, kEyeMarkSize, kEyeMarkSize);
    const QRect mark(at.x - kHalf, at.y - kHalf, kDrawnSize, kDrawnSize);
    if (!ScreenImage.isNull()) {
        const bool large = s.style == 0;
        const int32_t cell =
            large ? (look == 1 ? kLargeTarget : kLarge) : (look == 1 ? kSmallTarget : kSmall);
        const int32_t maskCell = large ? kLargeMask : kSmallMask;
        const QImage& sprites = EyeMarkSprites();
        QPainter p(&ScreenImage);
        // Equal sizes are required because the same rectangle addresses both surfaces.
        if (BackBuffer.size() == ScreenImage.size()) {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(erase.topLeft(), BackBuffer, erase);
        }
        // The mask clears the disc's pixels, the mark fills them: no square around the disc.
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(mark.topLeft(), sprites,
                    QRect(0, maskCell * kEyeMarkSize, kDrawnSize, kDrawnSize));
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.drawImage(mark.topLeft(), sprites, QRect(0, cell * kEyeMarkSize, kDrawnSize, kDrawnSize));
    }
    // One repaint covers the old and the new place, so the disc is seen to jump in one go.
    RepaintScreen(erase.united(mark));
    PlayBeepSlot();
}

void RegisterEyeMovement() {
    RegisterExercise(kKindEyeBalls, std::make_unique<EyeMovement>());
}

}  // namespace lumetra
