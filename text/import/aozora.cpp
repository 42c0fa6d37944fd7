/*
 * Strips Aozora Bunko markup from decoded text and puts real characters in place of gaiji notes.
 * CleanAozora splits the text into lines, drops the legend and then the colophon as whole lines,
 * and runs two passes over each line that is left: annotations first, ruby second. In that order,
 * ruby marks inside an annotation vanish with it and cannot pair with marks in the body. The split
 * lines are views into the caller's text and own nothing.
 */
#include "text/import/aozora.h"

#include <optional>
#include <vector>

#include "text/import/cp932_mapping.h"
#include "text/import/encoding.h"

namespace lumetra::textimport {

namespace {

constexpr char32_t kOpenAnnotation = U'［', kCloseAnnotation = U'］', kAnnotationMark = U'＃';
constexpr char32_t kRubyOpen = U'《', kRubyClose = U'》', kRubyStart = U'｜', kGaijiMark = U'※';
constexpr std::u32string_view kLegendTitle = U"【テキスト中に現れる記号について】";
// The symbol legend, when there is one, starts within the first lines.
constexpr size_t kLegendSearchLines = 40;
constexpr size_t kRuleLength = 10;

bool IsRule(std::u32string_view line) {
    // ASCII and full-width hyphens may be mixed, but any other character, even a trailing space,
    // means the line is not a rule.
    if (line.size() < kRuleLength) return false;
    for (char32_t c : line)
        if (c != '-' && c != U'－') return false;
    return true;
}

bool IsColophonStart(std::u32string_view line) {
    return line.starts_with(U"底本：") || line.starts_with(U"底本:");
}

std::vector<std::u32string_view> SplitLines(std::u32string_view text) {
    std::vector<std::u32string_view> lines;
    size_t start = 0;
    // The <= gives a text ending in \n a last empty line, and an empty text one empty line.
    // "a\nb\n" splits into "a", "b" and "", so joining with \n between lines restores the text
    // exactly.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Full-width digits and hyphens as ASCII, so that annotation numbers parse either way.
char32_t NarrowDigit(char32_t c) {
    if (c >= U'０' && c <= U'９') return c - U'０' + '0';
    if (c == U'－' || c == U'‐' || c == 0x2212) return '-';
    if (c == U'＋') return '+';
    // Hex letters and the capital U are narrowed too, so that a value written wholly in full-width
    // characters still reaches UnicodeValue in the form it looks for.
    if (c >= U'Ａ' && c <= U'Ｆ') return c - U'Ａ' + 'A';
    if (c >= U'ａ' && c <= U'ｆ') return c - U'ａ' + 'a';
    if (c == U'Ｕ') return 'U';
    return c;
}

int HexValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    return -1;
}

// A Unicode value "U+XXXX" in the annotation.
std::optional<char32_t> UnicodeValue(std::u32string_view a) {
    // Written as i + 2 < size rather than with a subtraction, which would wrap round for
    // annotations shorter than two characters.
    for (size_t i = 0; i + 2 < a.size(); ++i) {
        if (a[i] != 'U' || a[i + 1] != '+') continue;
        char32_t v = 0;
        size_t k = i + 2, digits = 0;
        while (k < a.size() && digits < 6 && HexValue(a[k]) >= 0) {
            v = v * 16 + static_cast<char32_t>(HexValue(a[k++]));
            ++digits;
        }
        // Fewer than four digits, a surrogate or a value past 0x10FFFF is no character, and the
        // search goes on after it. "U+546D" passes with four digits and gives 0x546D.
        if (digits >= 4 && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) return v;
    }
    return std::nullopt;
}

// A JIS X 0213 plane-row-cell "1-87-64" in the annotation, as the character it codes.
std::u32string JisX0213Value(std::u32string_view a) {
    // Reads up to three digits and moves i past them. It returns -1 when there are none, which the
    // range check below rejects.
    const auto number = [&](size_t& i) -> int {
        int v = 0, digits = 0;
        while (i < a.size() && a[i] >= '0' && a[i] <= '9' && digits < 3) {
            v = v * 10 + static_cast<int>(a[i++] - '0');
            ++digits;
        }
        return digits > 0 ? v : -1;
    };
    for (size_t i = 0; i < a.size(); ++i) {
        // A candidate starts only at the head of a run of digits, so "11-87-64" is not misread as
        // "1-87-64". In "第3水準1-87-64" the 3 fails because no hyphen follows, and the search goes
        // on to the 1.
        if (a[i] < '0' || a[i] > '9' || (i > 0 && a[i - 1] >= '0' && a[i - 1] <= '9')) continue;
        size_t k = i;
        const int plane = number(k);
        if (k >= a.size() || a[k] != '-') continue;
        ++k;
        const int row = number(k);
        if (k >= a.size() || a[k] != '-') continue;
        ++k;
        const int cell = number(k);
        if ((plane != 1 && plane != 2) || row < 1 || row > 94 || cell < 1 || cell > 94) continue;
        // EUC puts row and cell at 0xA0 plus their number, so 1-87-64 becomes the bytes F7 E0;
        // plane 2 takes the prefix 8F. The limits of 1 to 94 keep both bytes within A1 to FE.
        std::string euc;
        if (plane == 2) euc += '\x8F';
        euc += static_cast<char>(0xA0 + row);
        euc += static_cast<char>(0xA0 + cell);
        size_t failed = 0;
        std::u32string c = DecodeAs(euc, "EUC-JISX0213", &failed);
        if (failed == 0 && !c.empty()) return c;
    }
    return U"";
}

}  // namespace

bool LooksLikeAozora(std::u32string_view text) {
    if (text.find(kLegendTitle) != std::u32string_view::npos) return true;
    if (text.find(U"［＃") != std::u32string_view::npos) return true;
    for (std::u32string_view line : SplitLines(text))
        if (IsColophonStart(line)) return true;
    return false;
}

std::u32string GaijiCharacter(std::u32string_view annotation) {
    std::u32string a(annotation);
    for (char32_t& c : a) c = NarrowDigit(c);
    // A Unicode value wins over a plane-row-cell code when a note gives both.
    if (const auto u = UnicodeValue(a)) return std::u32string(1, *u);
    return JisX0213Value(a);
}

AozoraResult CleanAozora(std::u32string_view text) {
    AozoraResult result;
    std::vector<std::u32string_view> lines = SplitLines(text);

    // The symbol legend: between two rules near the top, under its title (rules elsewhere are
    // the author's).
    for (size_t i = 0; i < lines.size() && i < kLegendSearchLines; ++i) {
        if (!IsRule(lines[i])) continue;
        size_t end = i + 1;
        bool titled = false;
        for (; end < lines.size() && !IsRule(lines[end]); ++end)
            titled = titled || lines[end].find(kLegendTitle) != std::u32string_view::npos;
        if (end < lines.size() && titled)
            lines.erase(lines.begin() + static_cast<long>(i),
                        lines.begin() + static_cast<long>(end) + 1);
        // The first rule found settles the matter: when its block has no title, later rules are
        // not tried.
        break;
    }
    // The colophon and everything after it.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsColophonStart(lines[i])) {
            lines.resize(i);
            break;
        }
    }

    std::u32string& out = result.text;
    out.reserve(text.size());
    std::u32string line;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::u32string_view in = lines[n];
        // Annotations and gaiji notes.
        line.clear();
        for (size_t i = 0; i < in.size(); ++i) {
            if (in[i] == kOpenAnnotation && i + 1 < in.size() && in[i + 1] == kAnnotationMark) {
                // Brackets inside an annotation are counted, so the outer one ends at its own
                // closing bracket. Without a match on the same line, the opening bracket stays as
                // ordinary text.
                size_t depth = 1, k = i + 2;
                for (; k < in.size(); ++k) {
                    if (in[k] == kOpenAnnotation) ++depth;
                    if (in[k] == kCloseAnnotation && --depth == 0) break;
                }
                if (k < in.size()) {
                    // The ※ was copied on an earlier turn, so it is taken back out before the
                    // character or 〓 goes in. An annotation without a ※ right before it just
                    // disappears.
                    if (!line.empty() && line.back() == kGaijiMark) {
                        line.pop_back();
                        const std::u32string c = GaijiCharacter(in.substr(i + 2, k - i - 2));
                        if (c.empty()) {
                            line += kGetaMark;
                            ++result.gaijiUnresolved;
                        } else {
                            line += c;
                            ++result.gaijiResolved;
                        }
                    }
                    // Leaves i on the closing bracket; the loop's own increment steps past it.
                    i = k;
                    continue;
                }
            }
            line += in[i];
        }
        // Ruby: 《reading》 after its base, and the ｜ that starts a base.
        for (size_t i = 0; i < line.size(); ++i) {
            const char32_t c = line[i];
            if (c == kRubyOpen) {
                const size_t close = line.find(kRubyClose, i + 1);
                if (close != std::u32string::npos) {
                    i = close;
                    continue;
                }
            } else if (c == kRubyStart) {
                // The ｜ is dropped only if a complete 《…》 follows with no other ｜ before it, so
                // "a｜b｜c《d》" becomes "a｜bc". When no further ｜ exists, find returns npos, which is
                // larger than any position and passes the test.
                const size_t open = line.find(kRubyOpen, i + 1);
                if (open != std::u32string::npos &&
                    line.find(kRubyClose, open + 1) != std::u32string::npos &&
                    line.find(kRubyStart, i + 1) > open)
                    continue;
            }
            out += c;
        }
        // The break goes between lines, not after the last. A line that held nothing but
        // annotations stays as an empty line.
        if (n + 1 < lines.size()) out += U'\n';
    }
    return result;
}

}  // namespace lumetra::textimport
