#include "text/line_breaking.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/sjis.h"
#include "text/training_text.h"

namespace lumetra {

namespace {

constexpr std::u32string_view kNoLineStart =
    U"、。，．）」』】〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー";
constexpr std::u32string_view kNoLineEnd = U"（「『【〈《";

}  // namespace

bool CannotStartLine(char32_t c) {
    return c != 0 && kNoLineStart.find(c) != std::u32string_view::npos;
}

bool CannotEndLine(char32_t c) {
    return c != 0 && kNoLineEnd.find(c) != std::u32string_view::npos;
}

int32_t LineLength(std::span<const char32_t> upcoming, int32_t perLine, bool hangingRoom) {
    if (perLine < 1) return 1;
    const auto n = static_cast<size_t>(perLine);
    if (upcoming.size() <= n) return perLine;  // the text's line ends first

    const auto at = [&](size_t i) { return i < upcoming.size() ? upcoming[i] : char32_t{0}; };
    // One closing mark hangs in the free cell; a second right after it would begin the next
    // line, so that case moves characters down instead.
    if (hangingRoom && CannotStartLine(at(n)) && !CannotStartLine(at(n + 1)) &&
        !CannotEndLine(at(n - 1)))
        return perLine + 1;
    for (size_t k = n; k > 0; --k)
        if (!CannotStartLine(at(k)) && !CannotEndLine(at(k - 1))) return static_cast<int32_t>(k);
    return perLine;  // nowhere to break by the rule: the line stays full
}

char32_t RuleCharacter(int32_t lead, int32_t trail) {
    if (lead <= 0 || lead > 0xFF || trail < 0 || trail > 0xFF) return 0;
    // Decoded once per code: every line of the grid looks ahead at its characters.
    constexpr char32_t kNotDecoded = 0xFFFFFFFF;
    static std::vector<char32_t> table(0x10000, kNotDecoded);
    char32_t& slot = table[static_cast<size_t>(lead << 8 | trail)];
    if (slot == kNotDecoded) {
        std::string bytes(1, static_cast<char>(lead));
        if (trail != 0) bytes.push_back(static_cast<char>(trail));
        const std::u16string u = sjis::ToUtf16(bytes);
        slot = u.size() == 1 ? char32_t{u[0]} : 0;
    }
    return slot;
}

int32_t NextLineLength(TextReader& reader, int32_t perLine, bool hangingRoom,
                       std::optional<char32_t> held) {
    if (perLine < 1) return 1;
    std::vector<char32_t> upcoming;
    if (held) upcoming.push_back(*held);
    const auto wanted = static_cast<size_t>(perLine) + 2;
    if (upcoming.size() < wanted) {
        for (const TextReader::Ahead& a :
             reader.PeekAhead(static_cast<int32_t>(wanted - upcoming.size())))
            if (a.result == kReadCharacter) upcoming.push_back(RuleCharacter(a.lead, a.trail));
    }
    return LineLength(upcoming, perLine, hangingRoom);
}

}  // namespace lumetra
