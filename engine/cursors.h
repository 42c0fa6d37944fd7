#pragma once
// The program's own screen cursors, by number. Number 5 is the pointer "GOOD" that the number
// flash shows for a moment on a correct answer.

#include <QCursor>

namespace lumetra {

inline constexpr int kGoodCursor = 5;

void RegisterScreenCursor(int number, const QCursor& cursor);
// The cursor of a number; the arrow for a number never registered.
QCursor ScreenCursor(int number);
// The "GOOD" pointer: images/GOOD.bmp of the run folder when it is there (white is
// transparent), else a drawn one.
QCursor MakeGoodCursor();

}  // namespace lumetra
