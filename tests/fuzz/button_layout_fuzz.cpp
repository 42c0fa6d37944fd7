// The button layout reader on any bytes: at most five buttons, each with its six fields and a
// size the windows can hold, whatever the lines are.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/button_layout.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsToken(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (IsBlank(c)) return false;
    return true;
}

void Check(const lumetra::ButtonLayoutLine& b) {
    if (!IsToken(b.label) || !IsToken(b.picture)) std::abort();
    if (b.width < 0 || b.width > lumetra::kMaxButtonSide) std::abort();
    if (b.height < 0 || b.height > lumetra::kMaxButtonSide) std::abort();
    // A piece never exceeds the line buffer, so neither do its fields.
    if (b.label.size() + b.picture.size() >= lumetra::kLayoutLineBuffer) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto layout = lumetra::ParseButtonLayout(bytes);
    if (layout.size() > static_cast<size_t>(lumetra::kMaxLayoutButtons)) std::abort();
    if (size > 0 && layout.empty()) std::abort();
    for (const auto& b : layout)
        if (b) Check(*b);
    // A whole input as one line: the pattern reader on its own.
    if (const auto line = lumetra::ParseButtonLayoutLine(bytes)) {
        if (!IsToken(line->label) || !IsToken(line->picture)) std::abort();
        if (line->width < 0 || line->width > lumetra::kMaxButtonSide) std::abort();
    }
    return 0;
}
