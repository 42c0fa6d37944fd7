// The kimorimi question reader on any bytes: line n of the file (the first two bytes choose n,
// 1..1000) comes back without its line end and within 79 bytes, or the count of lines the file
// has when it is shorter.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exercises/kimorimi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int32_t n = 1 + (data[0] | (data[1] << 8)) % 1000;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const lumetra::KimorimiLineRead read = lumetra::KimorimiQuestionLine(bytes, n);

    // The lines the bytes hold: every LF ends one, and text after the last LF is one more.
    size_t lines = 0;
    for (char c : bytes) lines += c == '\n';
    if (!bytes.empty() && bytes.back() != '\n') ++lines;

    if (read.found) {
        if (read.linesRead != n || lines < static_cast<size_t>(n)) std::abort();
        if (read.line.size() > lumetra::kKimorimiLineBytes) std::abort();
        if (read.line.find('\n') != std::string::npos) std::abort();
        if (bytes.find(read.line) == std::string_view::npos) std::abort();
    } else {
        if (static_cast<size_t>(read.linesRead) != lines || lines >= static_cast<size_t>(n))
            std::abort();
        if (!read.line.empty()) std::abort();
    }
    return 0;
}
