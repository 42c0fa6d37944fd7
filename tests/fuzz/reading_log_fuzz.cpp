// The reading-test log as the report copies it, on any bytes: every report line is at most 99
// bytes, and the lines together hold exactly the log's bytes without their line ends.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "curriculum/report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    lumetra::AddRecordLines(bytes, lines);
    std::string joined;
    for (const std::string& l : lines) {
        if (l.size() > lumetra::kReportPieceBytes) std::abort();
        joined += l;
    }
    std::string expected;
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] == '\n') continue;
        // A CR before a line end, or closing the last line, is part of the line end.
        if (bytes[i] == '\r' && (i + 1 == size || bytes[i + 1] == '\n')) continue;
        expected += bytes[i];
    }
    if (joined != expected) std::abort();
    return 0;
}
