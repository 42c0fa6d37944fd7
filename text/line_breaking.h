#pragma once
// The line-start rule of the character grid (kinsoku): where a line of text may break.
//
// A closing mark — 、。，．）」』】〉》, a small kana
// (ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ) or the long-vowel mark ー — never begins a line,
// and an opening bracket （「『【〈《 never ends one. When the grid has a free cell just past the
// line (hanging room), one such closing mark hangs there (ぶら下げ); otherwise, or when two of them
// follow each other, the line ends earlier and the characters before the mark move down with it
// (追い出し), so every line stays inside the grid.
//
// Line catch, whose lines end at phrase marks, plans its own ends by the same two classes (see
// text/line_catch.h). The rule only decides where lines end; every character is still read and
// drawn once, in the order the reader delivers it. The text exercises and the page display ask
// NextLineLength at the start of each line of the grid. Qt-free; UI thread only (it reads ahead in
// the one reader).

#include <cstdint>
#include <optional>
#include <span>

namespace lumetra {

class TextReader;

bool CannotStartLine(char32_t c);
bool CannotEndLine(char32_t c);

// How many characters the line beginning with upcoming[0] holds. upcoming runs as far as the
// text's own line goes (a shorter span means a line end follows its last character); two
// characters past perLine are enough to decide. When the text's line ends within perLine the
// answer is perLine (nothing to break). With hangingRoom the answer may be perLine + 1; it is
// never below 1, and is perLine when no break satisfies the rule.
int32_t LineLength(std::span<const char32_t> upcoming, int32_t perLine, bool hangingRoom);

// The character of a Shift-JIS code as the rule sees it: (lead, trail), trail 0 for one byte.
char32_t RuleCharacter(int32_t lead, int32_t trail);

// LineLength for the line that the reader's next characters fill (phrase and sentence marks do
// not take a cell); held, when given, is a character already read that goes first on the line.
// Consumes nothing.
int32_t NextLineLength(TextReader& reader, int32_t perLine, bool hangingRoom,
                       std::optional<char32_t> held = std::nullopt);

}  // namespace lumetra
