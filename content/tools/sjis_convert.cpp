// sjis_convert IN OUT: a UTF-8 text file as Shift-JIS (CP932) with CRLF line ends and no BOM.
// Fails, naming the line, when a character has no CP932 form, so that no shipped file loses text.

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/keyvalue.h"
#include "platform/sjis.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sjis_convert IN OUT\n");
        return 2;
    }
    auto bytes = lumetra::ReadFileBytes(argv[1]);
    if (!bytes) {
        std::fprintf(stderr, "sjis_convert: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string_view text = *bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const bool endsWithNewline = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    auto lines = lumetra::SplitLines(text);
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        bool lossless = true;
        out += lumetra::sjis::FromUtf8(lines[i], &lossless);
        if (!lossless) {
            std::fprintf(stderr, "%s:%zu: a character has no Shift-JIS form\n", argv[1], i + 1);
            return 1;
        }
        if (i + 1 < lines.size() || endsWithNewline) out += "\r\n";
    }
    std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path());
    std::string error;
    if (!lumetra::SaveBytesAtomically(argv[2], out, &error)) {
        std::fprintf(stderr, "sjis_convert: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
