#pragma once
// Shift-JIS (Windows code page 932) text. The data files are CP932 bytes; the program keeps them
// as bytes (std::string) and converts only where text is drawn, shown or used as a path.

#include <optional>
#include <string>
#include <string_view>

namespace lumetra::sjis {

// First byte of a double-byte character: 0x81-0x9F or 0xE0-0xFC.
constexpr bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// CP932 to UTF-8. A byte sequence that is not CP932 becomes U+FFFD; never fails.
std::string ToUtf8(std::string_view cp932);
// UTF-8 to CP932. A character CP932 cannot hold (or broken UTF-8) becomes "?"; when lossless is
// given it is set to false in that case.
std::string FromUtf8(std::string_view utf8, bool* lossless = nullptr);

// UTF-8 to CP932 only when the bytes read back as the same text. Nothing when a character has no
// CP932 form, or one that reads back as another character: U+301C WAVE DASH becomes ～ U+FF5E,
// and U+00A5 YEN SIGN the byte 0x5C, which a stored path takes for a separator.
std::optional<std::string> FromUtf8Exactly(std::string_view utf8);

std::u16string ToUtf16(std::string_view cp932);
std::string FromUtf16(std::u16string_view utf16, bool* lossless = nullptr);

// The full-width form of a one-byte character (ASCII 0x20-0x7E and half-width katakana
// 0xA1-0xDF) as its two CP932 bytes; an empty string for any other byte.
std::string FullWidth(unsigned char c);

// The longest prefix of s of at most n bytes that does not end inside a double-byte character.
std::string_view CutToBytes(std::string_view s, size_t n);

// Appends the UTF-8 bytes of a code point (a valid scalar value) to out.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace lumetra::sjis
