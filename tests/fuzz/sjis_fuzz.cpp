// Shift-JIS conversion, cutting and stored-name parsing on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/paths.h"
#include "platform/sjis.h"

// Hands the same bytes to the converters, the cutter and the path helpers and drops the results,
// so only a crash or hang fails.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string utf8 = lumetra::sjis::ToUtf8(bytes);
    lumetra::sjis::FromUtf8(utf8);
    // Unlike the call above, this one gets raw input, which need not be valid UTF-8.
    lumetra::sjis::FromUtf8(bytes);
    lumetra::sjis::CutToBytes(bytes, size / 2);
    lumetra::paths::DirectoryPart(bytes);
    lumetra::paths::ExtensionPart(bytes);
    lumetra::paths::ReplaceExtension(bytes, ".mt6");
    lumetra::paths::FromStored(bytes);
    // An empty input has no first byte to read.
    if (size > 0) lumetra::sjis::FullWidth(data[0]);
    return 0;
}
