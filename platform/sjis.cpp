/*
 * Converts text between CP932, UTF-8 and UTF-16, and cuts or widens CP932 strings by whole
 * characters. UTF-8 is the middle step: the UTF-16 functions go through two hand-written helpers
 * and then through one of two shared iconv converters, one for each direction. Input that does not
 * convert does not stop a run; a replacement is written and the conversion restarts behind it.
 * Towards CP932 such a loss can be reported through a flag, which FromUtf8Exactly combines with a
 * trip back to UTF-8.
 */
#include "platform/sjis.h"

#include <errno.h>
#include <iconv.h>

#include <array>
#include <mutex>

namespace lumetra::sjis {

namespace {

// One iconv conversion, restarted past each byte it cannot take.
class Converter {
  public:
    // iconv_open reports failure as (iconv_t)-1, not as null, so ok() and the destructor compare
    // with that value.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts in; for each input sequence that does not convert, skips `badStep(in)` bytes and
    // appends `replacement`.
    template <typename BadStep>
    std::string Run(std::string_view in, std::string_view replacement, BadStep badStep,
                    bool* lossless) {
        // The converters are shared by all callers and the descriptor carries state between calls,
        // so the lock is held for the whole run.
        std::lock_guard<std::mutex> lock(mutex_);
        std::string out;
        if (!ok()) return out;
        // Null buffers put the descriptor back in its initial state, so nothing left by an earlier
        // text affects this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        std::array<char, 4096> buf;
        while (left > 0) {
            char* dst = buf.data();
            size_t room = buf.size();
            size_t r = iconv(cd_, &src, &left, &dst, &room);
            // Append before looking at r: when iconv stops at a bad sequence, the characters
            // before it are already in buf.
            out.append(buf.data(), dst - buf.data());
            if (r == static_cast<size_t>(-1)) {
                // A full buffer is no error; src and left have moved on, so the next pass goes on
                // with an empty buffer.
                if (errno == E2BIG) continue;
                // EILSEQ or EINVAL (incomplete at the end): replace and move on.
                size_t step = badStep(std::string_view(src, left));
                // The step has to be from 1 to left: 0 would loop for ever, and more would wrap
                // left round.
                src += step;
                left -= step;
                out += replacement;
                if (lossless) *lossless = false;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

  private:
    iconv_t cd_;
    std::mutex mutex_;
};

Converter& ToUtf8Converter() {
    static Converter c("UTF-8", "CP932");
    return c;
}
Converter& FromUtf8Converter() {
    static Converter c("CP932", "UTF-8");
    return c;
}

// Length of the sequence at the start of s, which must not be empty. The lead byte gives the
// expected length; when that many bytes remain, the first one that is no continuation byte ends
// the sequence early. E3 81 41 gives 2, so the "A" survives as a character.
size_t Utf8SequenceLength(std::string_view s) {
    unsigned char c = static_cast<unsigned char>(s[0]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (n > s.size()) return s.size();
    for (size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return i;
    return n;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A surrogate without its partner is no scalar value, which AppendUtf8 requires.
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        size_t n = Utf8SequenceLength(s.substr(i));
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        if (n == 1) {
            cp = c < 0x80 ? c : 0xFFFD;
        } else {
            // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for
            // three, 0x07 for four. E3 81 82 gives 3, then 0xC1, then U+3042.
            cp = c & (0x7F >> n);
            for (size_t k = 1; k < n; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            // A sequence that was cut short has fewer bytes than its lead byte asks for. E3 81 has
            // n = 2, but E3 is no two-byte lead, so the pair becomes one U+FFFD.
            const bool complete = ((n == 2 && (c >> 5) == 0x6) || (n == 3 && (c >> 4) == 0xE) ||
                                   (n == 4 && (c >> 3) == 0x1E));
            if (!complete || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += n;
    }
    return out;
}

// Full-width forms of the half-width katakana 0xA1..0xDF, as Unicode code points.
constexpr char16_t kKatakanaFull[63] = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ',
    u'ョ', u'ッ', u'ー', u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ',
    u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ', u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ',
    u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ', u'ム', u'メ', u'モ', u'ヤ',
    u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜'};

std::array<std::string, 256> BuildFullWidthTable() {
    std::array<std::string, 256> t;
    for (int c = 0x20; c <= 0x7E; ++c) {
        // The full-width forms run parallel to ASCII from "!" on: "A" (0x41) becomes U+FF21. The
        // space lies outside that run and needs its own case.
        char16_t u = c == 0x20 ? u'\u3000' : static_cast<char16_t>(0xFF01 + (c - 0x21));
        t[c] = FromUtf16(std::u16string_view(&u, 1));
    }
    for (int c = 0xA1; c <= 0xDF; ++c) {
        // Byte 0xB1 takes entry 16, ア.
        char16_t u = kKatakanaFull[c - 0xA1];
        t[c] = FromUtf16(std::u16string_view(&u, 1));
    }
    return t;
}

}  // namespace

// Skipping one byte lets the byte after a bad lead be tried again by itself.
std::string ToUtf8(std::string_view cp932) {
    return ToUtf8Converter().Run(
        cp932, "\xEF\xBF\xBD",
        // A lead byte with a bad or missing trail byte counts as one bad byte.
        [](std::string_view) { return size_t{1}; }, nullptr);
}

std::string FromUtf8(std::string_view utf8, bool* lossless) {
    if (lossless) *lossless = true;
    // Skipping by sequence gives one "?" for a whole character, not one for each of its bytes. Run
    // only clears the flag, hence the true set above.
    return FromUtf8Converter().Run(utf8, "?", Utf8SequenceLength, lossless);
}

std::optional<std::string> FromUtf8Exactly(std::string_view utf8) {
    bool lossless = true;
    std::string bytes = FromUtf8(utf8, &lossless);
    // The flag misses characters that iconv swaps for a similar one without an error; comparing
    // the text after the way back catches those.
    if (!lossless || ToUtf8(bytes) != utf8) return std::nullopt;
    return bytes;
}

std::u16string ToUtf16(std::string_view cp932) {
    return Utf8ToUtf16(ToUtf8(cp932));
}

// A lone surrogate arrives in FromUtf8 as U+FFFD, so it ends as "?" and clears lossless.
std::string FromUtf16(std::u16string_view utf16, bool* lossless) {
    return FromUtf8(Utf16ToUtf8(utf16), lossless);
}

std::string FullWidth(unsigned char c) {
    static const std::array<std::string, 256> table = BuildFullWidthTable();
    return table[c];
}

std::string_view CutToBytes(std::string_view s, size_t n) {
    if (s.size() <= n) {
        // Even a string that fits may end in a lone lead byte; keep it as it is.
        return s;
    }
    // Walk from the start, since a trail byte can have the value of a lead byte or of ASCII. With
    // n = 3 and two double-byte characters, the second would end at 4, so 2 bytes are kept.
    size_t i = 0;
    while (i < n) {
        size_t len = IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
        if (i + len > n) break;
        i += len;
    }
    return s.substr(0, i);
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace lumetra::sjis
