/*
 * Turns Unicode text into characters that CP932 can hold, and those into bytes. Both steps look
 * characters up in one table, built through iconv on first use. MapToCp932 swaps, drops or
 * replaces what does not fit and counts the swaps and replacements; AppendCp932 then encodes. Text
 * given straight to AppendCp932 skips the equivalents, so a character that has one still comes out
 * as 〓.
 */
#include "text/import/cp932_mapping.h"

#include <errno.h>
#include <iconv.h>

#include <array>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "text/import/encoding.h"

namespace lumetra::textimport {

namespace {

// Lies outside the code range of 0 to 0xFFFF, so it cannot be mistaken for a code.
constexpr int32_t kNone = -1;

// Unicode (BMP) to CP932 code, built once from glibc's CP932 tables: every code that decodes
// to one character, with the code glibc's encoder prefers for it (so NEC and IBM duplicates
// come out the way Windows writes them).
class Cp932Table {
  public:
    // One entry for each BMP character, so any value up to 0xFFFF is a valid index.
    Cp932Table() : codes_(0x10000, kNone) {
        // Naming the byte order matters: plain UTF-32 may add a byte order mark, which would break
        // the four-byte check in decode.
        iconv_t dec = iconv_open("UTF-32LE", "CP932");
        iconv_t enc = iconv_open("CP932", "UTF-32LE");
        if (dec == reinterpret_cast<iconv_t>(-1) || enc == reinterpret_cast<iconv_t>(-1)) return;
        const auto decode = [&](const unsigned char* b, size_t n) -> char32_t {
            char in[2] = {static_cast<char>(b[0]), n > 1 ? static_cast<char>(b[1]) : '\0'};
            char out[8];
            char* src = in;
            char* dst = out;
            size_t left = n, room = sizeof out;
            // Calling iconv with null buffers resets its state, so a failed or incomplete sequence
            // cannot affect the next code tried.
            iconv(dec, nullptr, nullptr, nullptr, nullptr);
            // Exactly four bytes out means exactly one character. Everything else becomes U+FFFD,
            // for which CP932 has no code, so add stores nothing.
            if (iconv(dec, &src, &left, &dst, &room) == static_cast<size_t>(-1) || dst - out != 4)
                return 0xFFFD;
            const auto u = [&](int k) {
                return static_cast<char32_t>(static_cast<unsigned char>(out[k]));
            };
            return u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24);
        };
        // The top byte can be a constant 0 because add passes on no character above 0xFFFF. A
        // two-byte result is packed with the lead byte high: 82 A0 becomes 0x82A0.
        const auto encode = [&](char32_t c) -> int32_t {
            char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF),
                          static_cast<char>((c >> 16) & 0xFF), 0};
            char out[4];
            char* src = in;
            char* dst = out;
            size_t left = 4, room = sizeof out;
            iconv(enc, nullptr, nullptr, nullptr, nullptr);
            if (iconv(enc, &src, &left, &dst, &room) == static_cast<size_t>(-1)) return kNone;
            const auto b = [&](int k) {
                return static_cast<int32_t>(static_cast<unsigned char>(out[k]));
            };
            if (dst - out == 1) return b(0);
            if (dst - out == 2) return (b(0) << 8) | b(1);
            return kNone;
        };
        const auto add = [&](const unsigned char* b, size_t n) {
            const char32_t u = decode(b, n);
            // The range test must come first, as it guards the index into codes_. A character that
            // already has its code is left alone, so duplicate codes cost no second encoding.
            if (u > 0xFFFF || IsBadCharacter(u) || codes_[u] != kNone) return;
            const int32_t preferred = encode(u);
            if (preferred == kNone) return;
            // Only a code that reads back as the same character.
            unsigned char p[2] = {static_cast<unsigned char>(preferred >> 8),
                                  static_cast<unsigned char>(preferred & 0xFF)};
            // A one-byte code sits in p[1] with p[0] at zero: 0x41 gives {0, 0x41}, so decoding
            // must start at p + 1.
            const char32_t back = preferred > 0xFF ? decode(p, 2) : decode(p + 1, 1);
            if (back == u) codes_[u] = preferred;
        };
        for (unsigned c = 0; c < 0x100; ++c) {
            // The single-byte codes are ASCII and the half-width katakana at A1 to DF; lead bytes
            // mean nothing alone.
            if (c >= 0x80 && !(c >= 0xA1 && c <= 0xDF)) continue;
            const unsigned char b = static_cast<unsigned char>(c);
            add(&b, 1);
        }
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            // A0 to DF are not lead bytes, and 7F below is not a trail byte.
            if (lead > 0x9F && lead < 0xE0) continue;
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F) continue;
                const unsigned char b[2] = {static_cast<unsigned char>(lead),
                                            static_cast<unsigned char>(trail)};
                add(b, 2);
            }
        }
        iconv_close(dec);
        iconv_close(enc);
    }
    // Characters beyond the BMP have no entry, but MapToCp932 can still find an equivalent for
    // them, as for 0x20B9F.
    int32_t Code(char32_t c) const { return c <= 0xFFFF ? codes_[c] : kNone; }

  private:
    std::vector<int32_t> codes_;
};

const Cp932Table& Table() {
    // A local static is built once, on the first call, even if several threads arrive together.
    // After that the table is only read.
    static const Cp932Table table;
    return table;
}

// Standard equivalents of characters CP932 lacks.
const std::unordered_map<char32_t, std::u32string>& Equivalents() {
    // The values are strings because one character may need two or three, as 0x2E3B does. They are
    // written out without another lookup, so a new row must use characters that CP932 holds.
    static const std::unordered_map<char32_t, std::u32string> table = {
        // Punctuation and signs as JIS X 0213 and Unicode write them, as CP932 reads them.
        {0x301C, U"～"},
        {0x2016, U"∥"},
        {0x2212, U"－"},
        {0x2014, U"―"},
        {0x2013, U"－"},
        {0x2012, U"－"},
        {0x2011, U"‐"},
        {0x2043, U"‐"},
        {0xFE63, U"－"},
        {0x207B, U"－"},
        {0x208B, U"－"},
        {0x2796, U"－"},
        {0x02D7, U"－"},
        {0x00A2, U"￠"},
        {0x00A3, U"￡"},
        {0x00AC, U"￢"},
        {0x00A5, U"￥"},
        {0x203E, U"￣"},
        {0x00A6, U"￤"},
        {0x00B7, U"・"},
        {0x2027, U"・"},
        {0x2022, U"・"},
        {0x22EF, U"…"},
        {0x301E, U"〟"},
        {0x2E3A, U"――"},
        {0x2E3B, U"―――"},
        // Spaces of other widths.
        {0x00A0, U" "},
        {0x2002, U" "},
        {0x2003, U" "},
        {0x2004, U" "},
        {0x2005, U" "},
        {0x2006, U" "},
        {0x2007, U" "},
        {0x2008, U" "},
        {0x2009, U" "},
        {0x200A, U" "},
        {0x202F, U" "},
        {0x205F, U" "},
        // Kana of JIS X 0213.
        {0x3094, U"ヴ"},
        {0x3095, U"ヵ"},
        {0x3096, U"ヶ"},
        {0x30F7, U"ワ゛"},
        {0x30F8, U"ヰ゛"},
        {0x30F9, U"ヱ゛"},
        {0x30FA, U"ヲ゛"},
        {0x309F, U"より"},
        {0x30FF, U"コト"},
        {0x31F0, U"ク"},
        {0x31F1, U"シ"},
        {0x31F2, U"ス"},
        {0x31F3, U"ト"},
        {0x31F4, U"ヌ"},
        {0x31F5, U"ハ"},
        {0x31F6, U"ヒ"},
        {0x31F7, U"フ"},
        {0x31F8, U"ヘ"},
        {0x31F9, U"ホ"},
        {0x31FA, U"ム"},
        {0x31FB, U"ラ"},
        {0x31FC, U"リ"},
        {0x31FD, U"ル"},
        {0x31FE, U"レ"},
        {0x31FF, U"ロ"},
        // Kanji in the forms of JIS X 0213 (and of the 2010 jōyō list) whose JIS X 0208 forms
        // CP932 holds.
        {0x20B9F, U"叱"},
        {0x5861, U"填"},
        {0x525D, U"剥"},
        {0x9830, U"頬"},
        {0x9DD7, U"鴎"},
        {0x5653, U"嘘"},
        {0x4FF1, U"倶"},
        {0x5C5B, U"屏"},
        {0x5E77, U"并"},
        {0x7626, U"痩"},
        {0x7E6B, U"繋"},
        {0x91AC, U"醤"},
        {0x87EC, U"蝉"},
        {0x7C1E, U"箪"},
        {0x6451, U"掴"},
        {0x5FB7, U"徳"},
        {0x7028, U"瀬"},
        {0x79B1, U"祷"},
        {0x881F, U"蝋"},
        {0x7464, U"瑶"},
        {0x9A52, U"騨"},
        {0x7130, U"焔"},
        {0x8523, U"蒋"},
        {0x9E7C, U"鹸"},
        {0x6414, U"掻"},
        {0x56CA, U"嚢"},
        {0x6F51, U"溌"},
        {0x8EAF, U"躯"},
        {0x90DE, U"郎"},
        {0x6D89, U"渉"},
        {0x9EB4, U"麹"},
        {0x6522, U"攅"},
        {0x9957, U"餅"},
        {0x5C4F, U"屏"},
    };
    return table;
}

bool IsDropped(char32_t c) {
    // These are zero-width characters, direction controls and variation selectors. They have no
    // shape of their own, so leaving them out loses no visible text: a kanji with a selector
    // becomes the plain kanji.
    return (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
           (c >= 0x202A && c <= 0x202E);
}

// The kana with a voiced (mark 0x3099) or semi-voiced (0x309A) sound mark, or 0.
char32_t Compose(char32_t base, char32_t mark) {
    char32_t b = base;
    const bool katakana = base >= 0x30A1 && base <= 0x30FA;
    // Katakana lie 0x60 above hiragana, so one list serves both. The result is counted from base,
    // which keeps the script: 0x30AB is looked up as 0x304B and gives 0x30AC.
    if (katakana) b -= 0x60;
    static constexpr char32_t kVoiced[] = {0x304B, 0x304D, 0x304F, 0x3051, 0x3053, 0x3055, 0x3057,
                                           0x3059, 0x305B, 0x305D, 0x305F, 0x3061, 0x3064, 0x3066,
                                           0x3068, 0x306F, 0x3072, 0x3075, 0x3078, 0x307B};
    for (char32_t v : kVoiced) {
        if (b != v) continue;
        if (mark == 0x3099) return base + 1;
        // From 0x306F on the list holds the kana that also take the semi-voiced mark, two places
        // after the plain form: 0x30CF gives 0x30D1. Earlier kana have no such form and give 0.
        if (v >= 0x306F) return base + 2;
        return 0;
    }
    // The remaining pairs exist with the voiced mark only, and most do not follow the next-code
    // pattern: 0x30EF goes to 0x30F7, eight places on.
    if (mark != 0x3099) return 0;
    switch (base) {
        case 0x3046:
            return 0x3094;
        case 0x30A6:
            return 0x30F4;
        case 0x309D:
            return 0x309E;
        case 0x30FD:
            return 0x30FE;
        case 0x30EF:
        case 0x30F0:
        case 0x30F1:
        case 0x30F2:
            return base + 8;
        default:
            return 0;
    }
}

}  // namespace

std::optional<unsigned> Cp932Code(char32_t c) {
    const int32_t code = Table().Code(c);
    if (code == kNone) return std::nullopt;
    return static_cast<unsigned>(code);
}

std::u32string MapToCp932(std::u32string_view text, MappingCount* count) {
    const Cp932Table& table = Table();
    const auto& equivalents = Equivalents();
    MappingCount n;
    std::u32string out;
    out.reserve(text.size());
    // Adds c, or its equivalent, or 〓.
    const auto put = [&](char32_t c) {
        // A character with a code passes uncounted. An equivalent counts as one mapping however
        // many characters it puts out.
        if (table.Code(c) != kNone) {
            out += c;
            return;
        }
        const auto it = equivalents.find(c);
        if (it != equivalents.end()) {
            out += it->second;
            ++n.mapped;
            return;
        }
        out += kGetaMark;
        ++n.replaced;
    };
    for (char32_t c : text) {
        if (c == '\n') {
            out += c;
            continue;
        }
        if (c == '\t') c = ' ';
        // CP932 has the half-width slash and dollar sign, so put would let them through; they are
        // widened before it and not counted as mapped.
        if (c == '/') c = U'／';
        if (c == '$') c = U'＄';
        // U+FFFD stands for something lost in decoding, so it leaves a visible 〓 and is counted.
        // This must precede the next test, which drops characters without a trace.
        if (c == 0xFFFD) {
            out += kGetaMark;
            ++n.replaced;
            continue;
        }
        if (IsBadCharacter(c) || IsDropped(c)) continue;
        if (c == 0x3099 || c == 0x309A) {
            // A decomposed sound mark joins the kana before it when CP932 has the pair as one
            // character; otherwise it stands as the spacing mark ゛ or ゜.
            if (!out.empty()) {
                // The mark joins the last character put out, so one dropped in between does not
                // part them.
                const char32_t composed = Compose(out.back(), c);
                if (composed != 0) {
                    out.pop_back();
                    // The pair goes through put because CP932 may lack it: 0x30EF with a voiced
                    // mark composes to 0x30F7, which put writes as ワ゛ and counts as mapped.
                    put(composed);
                    continue;
                }
            }
            out += c == 0x3099 ? U'゛' : U'゜';
            continue;
        }
        put(c);
    }
    // The caller may pass null. Otherwise the counts are added to what is there, so one
    // MappingCount can total several texts.
    if (count) {
        count->replaced += n.replaced;
        count->mapped += n.mapped;
    }
    return out;
}

void AppendCp932(std::u32string_view text, std::string& out) {
    const Cp932Table& table = Table();
    const int32_t geta = table.Code(kGetaMark);
    for (char32_t c : text) {
        if (c == '\n') {
            out += "\r\n";
            continue;
        }
        int32_t code = table.Code(c);
        if (code == kNone) code = geta;
        // The lead byte goes first, and a one-byte code skips this line: 0x82A0 writes 82 A0,
        // while 0x41 writes just 41.
        if (code > 0xFF) out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
    }
}

}  // namespace lumetra::textimport
