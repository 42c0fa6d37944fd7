#pragma once
// Kind 2, eye movement: a green disc hops over the training screen along a fixed path (six
// columns, six rows, or random points on the border), with a short beep at each hop. Once per
// cycle of twelve hops it shows in its brighter target look; a reaction (Space or a click on the
// screen) within three hops of it is a hit. Two net hits raise the speed level, two net misses
// lower it. The level reached is remembered per path pattern and the entry moves on to the next
// pattern after each run.
//
// The controller runs it through the Exercise interface (RegisterEyeMovement): Start calls
// EyeStart, each loop pass one EyeHop (paced by wait-table row 0), Space and screen clicks call
// EyeRespond. The functions are also callable directly (tests), on the screen surfaces of
// text/screen_writer.h and the speed model of the current entry. UI thread only.

#include <QImage>
#include <array>
#include <cstdint>

namespace lumetra {

void RegisterEyeMovement();

inline constexpr int32_t kEyeMarkSize = 36;
inline constexpr int32_t kEyeSlots = 12;

// The frame the marks move in, from the training screen's size.
struct EyeGeometry {
    int32_t left = 28;
    int32_t right = 0;
    int32_t top = 28;
    int32_t bottom = 0;
    int32_t stepX = 0;
    int32_t stepY = 0;
};
EyeGeometry EyeGeometryFor(int32_t screenWidth, int32_t screenHeight);

struct EyePoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const EyePoint&) const = default;
};

// The exercise's state; hop, targetHop, window and answered restart with each run, streak and
// lastSide live for the whole program.
struct EyeMovementState {
    int32_t hop = 0;        // slot of the next hop, 0..11
    int32_t targetHop = 0;  // slot shown in the target look in this cycle
    int32_t window = 0;     // hops left in which a reaction is a hit (3 at the target)
    int32_t answered = 0;   // 0 no reaction yet in this cycle, 1 a miss counted, 2 a hit counted
    int32_t streak = 0;     // net hits (+1) and misses (-1); acted on at +2 and -2
    int32_t lastSide = 0;   // side of the last random border point, 0..3
    int32_t pattern = 0;    // path pattern of the run, 0..2
    int32_t style = 0;      // 0 large marks with guide path, 1 small with, 2 small without
    EyeGeometry geometry;
    std::array<std::array<EyePoint, kEyeSlots>, 3> path{};
};
extern EyeMovementState EyeState;

// Prepares a run: geometry, path, first target slot, the guide path for styles 0 and 1 on
// patterns 0 and 1; a pattern outside 0..2 runs as 0. The style is the current entry's param2.
void EyeStart(int32_t pattern);
// One hop: the mark moves to the next slot (target look at the cycle's target slot); a cycle
// that ends without a reaction counts a miss.
void EyeHop(int32_t pattern);
// A reaction (or the end of a cycle without one): a hit within the window, else a miss; only
// the first of a cycle counts.
void EyeRespond();
// Draws the mark at a slot (look 1: target) over the clean background, erasing the previous one.
// For pattern 2 the slot first gets a new random border point on another side than the last.
void DrawEyeMark(int32_t pattern, int32_t slot, int32_t look);

// The mark sprites: six 36 x 36 cells stacked vertically (small, small target, large, large
// target, small mask, large mask; masks are black discs on white).
const QImage& EyeMarkSprites();

}  // namespace lumetra
