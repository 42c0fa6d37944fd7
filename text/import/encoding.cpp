#include "text/import/encoding.h"

#include <errno.h>
#include <iconv.h>
#include <uchardet.h>

#include <array>
#include <vector>

#include "platform/sjis.h"

namespace lumetra::textimport {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsJapanese(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xFF01 && c <= 0xFF9F);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Length of the valid UTF-8 sequence at the start of s, 0 when it is not one (overlong forms,
// surrogates and values past U+10FFFF are not).
size_t ValidUtf8Length(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    size_t n;
    char32_t min;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    char32_t cp = c & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Valid UTF-8, or UTF-8 with a few broken bytes: at least this many valid multi-byte
// characters for each byte that is not one. Text in another encoding seldom forms even a few.
constexpr size_t kValidPerBrokenUtf8 = 4;

bool IsUtf8(std::string_view s) {
    size_t valid = 0, broken = 0;
    size_t i = 0;
    while (i < s.size()) {
        // Runs of ASCII are the common case.
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t n = ValidUtf8Length(s.substr(i));
        if (n == 0) {
            ++broken;
            ++i;
        } else {
            ++valid;
            i += n;
        }
    }
    return broken == 0 || valid >= broken * kValidPerBrokenUtf8;
}

bool IsTextCharacter(char32_t c) {
    return c == '\n' || c == '\r' || c == '\t' || (c >= 0x20 && c < 0x7F) || IsJapanese(c);
}

// UTF-16 without a byte-order mark: only when the bytes hold NUL bytes (no 8-bit text does),
// mostly on one side of the pairs (the high byte of ASCII characters; a few kanji such as 言
// U+8A00 put theirs on the other side), and that byte order reads almost wholly as text.
// Returns the iconv name or "".
std::string DetectUtf16(std::string_view bytes) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0) return "";
    size_t nulEven = 0, nulOdd = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') ++(i % 2 == 0 ? nulEven : nulOdd);
    if (nulEven == nulOdd) return "";
    const bool bigEndian = nulEven > nulOdd;  // the high byte of an ASCII character comes first
    size_t good = 0, units = bytes.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        const auto hi = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 0 : 1)]);
        const auto lo = static_cast<unsigned char>(bytes[2 * i + (bigEndian ? 1 : 0)]);
        const char32_t u = (static_cast<char32_t>(hi) << 8) | lo;
        if (IsTextCharacter(u) || (u >= 0xD800 && u <= 0xDFFF)) ++good;
    }
    if (good * 10 < units * 9) return "";
    return bigEndian ? "UTF-16BE" : "UTF-16LE";
}

bool HasIso2022Escapes(std::string_view bytes) {
    return bytes.find("\x1B$B") != std::string_view::npos ||
           bytes.find("\x1B$@") != std::string_view::npos ||
           bytes.find("\x1B$(") != std::string_view::npos;
}

// uchardet's name as the iconv name we read it with; "" when uchardet has no answer.
std::string UchardetGuess(std::string_view bytes) {
    uchardet_t ud = uchardet_new();
    if (!ud) return "";
    std::string name;
    if (uchardet_handle_data(ud, bytes.data(), bytes.size()) == 0) {
        uchardet_data_end(ud);
        name = uchardet_get_charset(ud);
    }
    uchardet_delete(ud);
    if (name == "SHIFT_JIS" || name == "WINDOWS-31J" || name == "CP932") return "CP932";
    if (name == "EUC-JP") return "EUC-JP-MS";
    if (name == "ISO-2022-JP") return "ISO-2022-JP-2";
    return name;
}

size_t CountBad(const std::u32string& text) {
    size_t bad = 0;
    for (char32_t c : text)
        if (IsBadCharacter(c)) ++bad;
    return bad;
}

size_t CountJapanese(const std::u32string& text) {
    size_t n = 0;
    for (char32_t c : text)
        if (IsJapanese(c)) ++n;
    return n;
}

}  // namespace

bool IsBadCharacter(char32_t c) {
    if (c < 0x20) return c != '\t' && c != '\n' && c != '\r' && c != '\f';
    if (c >= 0x7F && c <= 0x9F) return true;
    if (c == kReplacement) return true;
    if ((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000) return true;  // private use
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE) return true;
    return false;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char32_t cp : text) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        sjis::AppendUtf8(out, cp);
    }
    return out;
}

std::u32string FromUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += c;
            ++i;
            continue;
        }
        const size_t n = ValidUtf8Length(utf8.substr(i));
        if (n == 0) {
            // One replacement for a lead byte and the continuation bytes that follow it.
            out += kReplacement;
            const size_t expected = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            ++i;
            for (size_t k = 1; k < expected && i < utf8.size() &&
                               (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;
                 ++k)
                ++i;
            continue;
        }
        char32_t cp = c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += cp;
        i += n;
    }
    return out;
}

std::u32string DecodeAs(std::string_view bytes, const std::string& encoding, size_t* undecodable) {
    size_t failed = 0;
    std::u32string out;
    if (encoding == "UTF-8") {
        out = FromUtf8(bytes);
        for (char32_t c : out)
            if (c == kReplacement) ++failed;
    } else {
        iconv_t cd = iconv_open("UTF-32LE", encoding.c_str());
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            // An encoding this system cannot read: every byte is undecodable.
            if (undecodable) *undecodable = bytes.size();
            return std::u32string(bytes.size(), kReplacement);
        }
        const size_t step = StartsWith(encoding, "UTF-16") ? 2 : 1;
        out.reserve(bytes.size());
        char* src = const_cast<char*>(bytes.data());
        size_t left = bytes.size();
        std::vector<char> buf(64 * 1024);
        const auto flush = [&](char* end) {
            for (char* p = buf.data(); p + 4 <= end; p += 4) {
                const auto u = [&](int k) {
                    return static_cast<char32_t>(static_cast<unsigned char>(p[k]));
                };
                out += u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24);
            }
        };
        while (left > 0) {
            char* dst = buf.data();
            size_t room = buf.size();
            const size_t r = iconv(cd, &src, &left, &dst, &room);
            flush(dst);
            if (r != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ, or EINVAL for a sequence cut off by the end.
            const size_t skip = std::min(left, errno == EINVAL ? left : step);
            src += skip;
            left -= skip;
            out += kReplacement;
            ++failed;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        // Stateful encodings may still owe output (ISO-2022-JP's return to ASCII).
        char* dst = buf.data();
        size_t room = buf.size();
        iconv(cd, nullptr, nullptr, &dst, &room);
        flush(dst);
        iconv_close(cd);
    }
    if (!out.empty() && out.front() == 0xFEFF) out.erase(0, 1);
    if (undecodable) *undecodable = failed;
    return out;
}

std::string DetectEncoding(std::string_view bytes) {
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return "UTF-8";
    if (StartsWith(bytes, "\xFF\xFE")) return "UTF-16LE";
    if (StartsWith(bytes, "\xFE\xFF")) return "UTF-16BE";
    if (IsUtf8(bytes)) return HasIso2022Escapes(bytes) ? "ISO-2022-JP-2" : "UTF-8";
    if (std::string utf16 = DetectUtf16(bytes); !utf16.empty()) return utf16;

    std::vector<std::string> candidates;
    const std::string guess = UchardetGuess(bytes);
    if (!guess.empty()) candidates.push_back(guess);
    for (const char* c : {"CP932", "EUC-JP-MS"})
        if (guess != c) candidates.push_back(c);

    std::string best;
    size_t bestBad = 0, bestJapanese = 0;
    for (const std::string& c : candidates) {
        size_t failed = 0;
        const std::u32string text = DecodeAs(bytes, c, &failed);
        const size_t bad = CountBad(text);
        const size_t japanese = CountJapanese(text);
        if (best.empty() || bad < bestBad || (bad == bestBad && japanese > bestJapanese)) {
            best = c;
            bestBad = bad;
            bestJapanese = japanese;
        }
        // uchardet's Japanese answer that reads cleanly needs no second opinion.
        if (bad == 0 && c == guess && japanese > 0) break;
    }
    return best;
}

DecodedText Decode(std::string_view bytes) {
    DecodedText d;
    d.encoding = DetectEncoding(bytes);
    d.text = DecodeAs(bytes, d.encoding);
    d.badCharacters = CountBad(d.text);
    return d;
}

}  // namespace lumetra::textimport
