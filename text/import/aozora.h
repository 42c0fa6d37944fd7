#pragma once
// Aozora Bunko's text format, cleaned to the text a learner reads.
//
// Such a file starts with its title and author (kept as the first lines), usually followed by a
// block that explains the symbols, between two lines of hyphens (removed), and ends with the
// colophon from a line starting "底本：" (removed with everything after it). In the body, ruby
// readings 《…》 and the ｜ that marks where a ruby's base starts are removed; annotations ［＃…］
// are removed; a gaiji note "※［＃…、第3水準1-87-64］" (or "…、U+546D、…") becomes the
// character it names (JIS X 0213 plane-row-cell, or a Unicode value), and one that names no
// code becomes 〓.

#include <cstddef>
#include <string>
#include <string_view>

namespace lumetra::textimport {

// The text carries Aozora markup: the symbol legend, a colophon line or an annotation.
bool LooksLikeAozora(std::u32string_view text);

struct AozoraResult {
    std::u32string text;
    size_t gaijiResolved = 0;    // gaiji notes that named a character
    size_t gaijiUnresolved = 0;  // gaiji notes that became 〓
};

AozoraResult CleanAozora(std::u32string_view text);

// The character that a gaiji note's annotation text (between "［＃" and "］") names, or "" when
// it names none.
std::u32string GaijiCharacter(std::u32string_view annotation);

}  // namespace lumetra::textimport
