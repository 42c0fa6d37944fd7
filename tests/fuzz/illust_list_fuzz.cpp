// The illustration list reader on any bytes: names are the first tokens of pieces of at most 49
// bytes, at most 40 pictures take a slot, "999" ends the list, and the reader never asks for more
// names than the pieces hold. Whether a name gives a picture is decided by the name itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exercises/memory.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int32_t offered = 0;
    int32_t taken = 0;
    bool afterEnd = false;
    const lumetra::IllustListRead read =
        lumetra::ParseIllustList(bytes, [&](const std::string& name) {
            if (afterEnd || taken >= lumetra::kIllustSlots) std::abort();
            if (name.empty() || name.size() > 49 || name == "999") std::abort();
            for (char c : name)
                if (IsBlank(c)) std::abort();
            ++offered;
            const bool takes = (name.size() + static_cast<unsigned char>(name[0])) % 3 != 0;
            taken += takes;
            return takes;
        });
    afterEnd = true;
    if (read.namesTried != offered || read.taken != taken) std::abort();
    if (read.taken > lumetra::kIllustSlots || read.bytesRead != size) std::abort();
    if (read.taken == lumetra::kIllustSlots && !read.complete) std::abort();
    // Every name offered came from its own piece of at least one byte.
    if (static_cast<size_t>(read.namesTried) > size) std::abort();
    return 0;
}
