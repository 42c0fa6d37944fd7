#pragma once
// Unicode text brought into what CP932 can hold, and written as CP932 bytes.
//
// A character CP932 holds stays. One it lacks becomes its standard equivalent where there is
// one (WAVE DASH ～, minus signs －, EM DASH ―, the JIS X 0213 forms of kanji such as 𠮟 叱 and
// 鷗 鴎, the small katakana ㇰ ク, decomposed kana composed again); anything else becomes 〓 and
// is counted. "/" and "$" become ／ and ＄, because in a ".tav" the one-byte forms are phrase and
// sentence marks. Zero-width characters and variation selectors are dropped, a tab becomes a
// space, and other control characters are dropped.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumetra::textimport {

inline constexpr char32_t kGetaMark = U'〓';

struct MappingCount {
    size_t replaced = 0;  // characters that became 〓
    size_t mapped = 0;    // characters that became their equivalent
};

// The CP932 code of c (one byte 0x00-0xFF, or two bytes as lead << 8 | trail), or nothing.
std::optional<unsigned> Cp932Code(char32_t c);

// text with every character one that CP932 holds (see above). Newlines are kept.
std::u32string MapToCp932(std::u32string_view text, MappingCount* count);

// Appends the CP932 bytes of text, which MapToCp932 has made representable (a character that
// is not becomes 〓). A newline is written as CR LF.
void AppendCp932(std::u32string_view text, std::string& out);

}  // namespace lumetra::textimport
