#pragma once
// The training screen's two surfaces and the character grid of the text exercises.
//
// ScreenImage is what the learner sees on pnlScreen (while it is shown); BackBuffer, of the same
// size, is never shown: exercises draw a frame into it and copy it over with CopyToScreen. Both
// are W x H pixels (SetScreenSize, from the training window's layout). Every clear and fill uses
// the user's background colour UD_BCOL; text is drawn in the current text colour without filling
// its cell.
//
// The grid (SetupWriter) places N characters per line in cells of C x C pixels with a line gap G:
// in vertical writing lines run from the right edge to the left and characters downwards; the
// upside-down presentation (unreadable mode 3 of the reader) mirrors both. DrawChar puts the
// reader's current character (or a given one) at (line, column); the chase exercise writes into
// the back buffer and ORs each new cell onto the screen, so only that cell is repainted.
//
// The training window calls AttachScreen once with its black panel and SetScreenSize at every
// layout; the writer paints the panel and passes its mouse events to the screen listener (the
// controller, which hands them to the exercise of the running kind).
//
// Ownership: this module owns ScreenImage, BackBuffer, ScreenGrid, the writer's font and colour
// for the whole run. UI thread only. Exercises may paint into the surfaces themselves and then
// call RepaintScreen for what they changed on ScreenImage.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <string_view>

#include "platform/picture_control.h"

class QWidget;

namespace lumetra {

namespace fonts {
class ScreenFont;
}

class PageDrawer;

// The writer's layout.
struct CharGrid {
    int32_t cellSize = 0;   // C: character cell and font height, pixels
    int32_t lineGap = 0;    // G: pixels between two lines
    int32_t lineCount = 0;  // L: lines that fit
    int32_t perLine = 0;    // N: characters per line, as requested
    int32_t originX = 0;    // left margin (horizontal) or right margin (vertical)
    int32_t originY = 0;    // top margin
};

extern QImage ScreenImage;
extern QImage BackBuffer;
extern CharGrid ScreenGrid;

// Surface numbers of ClearScreen and FillRect.
inline constexpr int32_t kScreenSurface = 0;
inline constexpr int32_t kBackSurface = 1;
inline constexpr int32_t kBothSurfaces = 2;

// Installs the writer on the training window's screen panel: the panel shows ScreenImage while it
// is shown (black otherwise) in the area of W x H centred in the panel (inside its bevel), and
// its mouse events go to the screen listener. Also makes the writer the reader's page drawer.
// Null detaches.
void AttachScreen(QWidget* pnlScreen);
// Replaces both surfaces with new ones of w x h in the background colour; the screen is hidden.
void SetScreenSize(int32_t w, int32_t h);

// 0 the screen image, 1 the back buffer, 2 both, filled with UD_BCOL; other values do nothing.
void ClearScreen(int32_t which);
// Fills (left, top)-(right, bottom) of one surface (0 screen, 1 back buffer) with UD_BCOL.
void FillRect(int32_t left, int32_t top, int32_t surface, int32_t right, int32_t bottom);
// Copies the back buffer onto the screen and repaints what changed. x = -1: the whole area,
// replacing the screen. Otherwise (x, y)-(right, bottom) is ORed onto the screen; in vertical
// writing its left edge first moves left by one cell, since a vertical character's cell lies to
// the left of its reference point.
void CopyToScreen(int32_t x, int32_t y, int32_t right, int32_t bottom);
// 1 shows the screen image, 0 hides it; other values do nothing.
void ShowScreen(int32_t show);
bool ScreenShown();
// Repaints a changed area of ScreenImage (surface coordinates), or all of it.
void RepaintScreen(const QRect& area);
void RepaintScreen();

// Lays out the grid for perLine characters per line in the reader's direction and presentation
// and makes the font (UD_FONT; its vertical variant in vertical writing; turned for the
// upside-down presentation) in the colour UD_FCOL. perLine below 1 counts as 1.
void SetupWriter(int32_t perLine);
// Text colour: 0 red, 1 magenta, 2 green, 3 cyan, 4 yellow, 5 the user's UD_FCOL. Other values
// do nothing.
void SetTextColour(int32_t index);
QColor TextColour();

// Whether the current grid was laid out for vertical writing / the upside-down presentation.
bool WriterVertical();
bool WriterUpsideDown();
// The reference point of (line, column) in the current grid, and the cell the character fills.
QPoint CharPosition(int32_t line, int32_t column);
QRect CharCell(int32_t line, int32_t column);

// Places one character at (line, column): the reader's current character, or explicitChar when
// it is given and its first byte is not 0 (Shift-JIS, one or two bytes). Outside the grid nothing
// is drawn. In the chase exercise's guide variant the first character of a line also moves the
// green guide frame over the next param2 characters.
void DrawChar(int32_t line, int32_t column, std::string_view explicitChar = {});
// Writes one Shift-JIS character with its reference point at (x, y): into the back buffer (the
// chase exercise also ORs its cell onto the screen), or straight onto the screen in the chase
// exercise without guide frame when "_ChaseText" is 0.
void PutGlyph(int32_t x, int32_t y, std::string_view character);

// The font of both surfaces (null before the first SetupWriter).
fonts::ScreenFont* WriterFont();

// The mouse on the training screen, in surface coordinates. Events arrive only while the screen
// image is shown; a click is a left press and release on it, reported at the press point.
class ScreenMouseListener {
  public:
    virtual ~ScreenMouseListener() = default;
    virtual void ScreenMouseDown(MouseButton button, ShiftState shift, int x, int y) {
        (void)button, (void)shift, (void)x, (void)y;
    }
    virtual void ScreenMouseUp(MouseButton button, ShiftState shift, int x, int y) {
        (void)button, (void)shift, (void)x, (void)y;
    }
    virtual void ScreenMouseMove(ShiftState shift, int x, int y) { (void)shift, (void)x, (void)y; }
    virtual void ScreenClick(int x, int y) { (void)x, (void)y; }
    virtual void ScreenDoubleClick(int x, int y) { (void)x, (void)y; }
};

// The one listener (not owned; null for none).
void SetScreenMouseListener(ScreenMouseListener* listener);
// The point of the last mouse press on the screen.
QPoint ScreenMouseDownPoint();
// Paging of the listening exercise by the half of the screen clicked: +1 next page, -1 previous.
// Vertical writing: the left half (x < W / 2) is next; horizontal: the lower half (y > H / 2).
int32_t PageStepForClick(int32_t direction, int x, int y);

// The writer as the reader's page drawer.
PageDrawer& WriterPageDrawer();

}  // namespace lumetra
