// The text import on any bytes: detection, decoding, Aozora clean-up, CP932 mapping and, for
// every other input, phrase marks. Whatever comes in, the result is a ".tav" the reader takes:
// CP932 lines ending in CR LF, or a refusal with nothing converted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sjis.h"
#include "text/import/aozora.h"
#include "text/import/encoding.h"
#include "text/import/text_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumetra::textimport;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ImportOptions options;
    options.phraseMarks = size % 2 == 1;
    const ImportResult r = ConvertText(bytes, options);
    if (r.status == ImportStatus::Ok) {
        // Every line ends in CR LF, and no CR or LF stands anywhere else.
        if (r.tav.size() < 2 || r.tav.substr(r.tav.size() - 2) != "\r\n") std::abort();
        for (size_t i = 0; i < r.tav.size(); ++i) {
            if (r.tav[i] == '\r' && (i + 1 >= r.tav.size() || r.tav[i + 1] != '\n')) std::abort();
            if (r.tav[i] == '\n' && (i == 0 || r.tav[i - 1] != '\r')) std::abort();
            // Whole double-byte characters only.
            if (lumetra::sjis::IsLeadByte(static_cast<unsigned char>(r.tav[i]))) ++i;
        }
    } else if (!r.tav.empty()) {
        std::abort();
    }
    // The Aozora clean-up on its own, on whatever the bytes decode to.
    const std::u32string text = FromUtf8(bytes);
    CleanAozora(text);
    GaijiCharacter(text);
    return 0;
}
