#pragma once
// Which encoding a text file is in, and its characters as Unicode.
//
// Detection, in this order: a byte-order mark (UTF-8, UTF-16 LE/BE); bytes that are valid UTF-8
// (plain ASCII included, or ISO-2022-JP when it holds its escape sequences); UTF-16 without a
// mark when one byte order reads as text; otherwise uchardet's answer, weighed against CP932 and
// EUC-JP, and the one that reads with the fewest bad characters is taken. Shift-JIS is always
// read as CP932 (its superset on Windows: ①, ～, ＼) and EUC-JP as EUC-JP-MS.

#include <cstddef>
#include <string>
#include <string_view>

namespace lumetra::textimport {

struct DecodedText {
    std::string encoding;      // iconv name of the encoding read ("UTF-8", "CP932", ...)
    std::u32string text;       // the characters, without a byte-order mark
    size_t badCharacters = 0;  // byte sequences that did not decode, control and private-use
                               // characters (a measure of how much the bytes are not text)
};

// iconv name of the detected encoding of bytes (see above). Never empty: bytes that fit no
// encoding give the best-reading candidate, which Decode then finds full of bad characters.
std::string DetectEncoding(std::string_view bytes);

// Decodes bytes from encoding; sequences that do not decode become U+FFFD.
std::u32string DecodeAs(std::string_view bytes, const std::string& encoding,
                        size_t* undecodable = nullptr);

// DetectEncoding and DecodeAs in one.
DecodedText Decode(std::string_view bytes);

// Characters that no text holds: C0/C1 controls other than tab, newline, carriage return and
// form feed, U+FFFD, private use and non-characters.
bool IsBadCharacter(char32_t c);

std::string ToUtf8(std::u32string_view text);
// UTF-8 to code points; broken sequences become U+FFFD.
std::u32string FromUtf8(std::string_view utf8);

}  // namespace lumetra::textimport
