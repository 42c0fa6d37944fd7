// The key-value reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/keyvalue.h"

// Looks up fixed keys among the input's lines and parses the whole input as one integer, dropping
// the results: only a crash or hang fails.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    lumetra::KeyValueFile kv;
    kv.SetLines(lumetra::SplitLines(bytes));
    kv.GetInt("tenidou_wait0", 360);
    kv.GetText("userfolder", "");
    kv.GetInt("UD_STEP", 1);
    lumetra::ParseInt(bytes);
    return 0;
}
