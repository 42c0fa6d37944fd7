// The scatter-grasp and flash-recall word reader on any bytes: at most 200 words, each a run of
// 1..17 non-blank bytes, in the order of the file.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/scatter.h"
#include "platform/sjis.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    const size_t read = lumetra::ParseScatWords(bytes, words);
    if (read != words.size() || read > static_cast<size_t>(lumetra::kScatMaxWords)) std::abort();
    // Words follow each other in the file.
    size_t from = 0;
    for (const std::string& w : words) {
        if (w.empty() || w.size() > lumetra::kScatWordBytes) std::abort();
        for (char c : w)
            if (IsBlank(c)) std::abort();
        const size_t at = bytes.find(w, from);
        if (at == std::string_view::npos) std::abort();
        from = at + w.size();
    }
    // The same bytes read again give the same words (the reader keeps no state).
    std::vector<std::string> again;
    lumetra::ParseScatWords(bytes, again);
    if (again != words) std::abort();
    return 0;
}
