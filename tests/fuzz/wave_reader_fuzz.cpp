// Any bytes as a WAV file: opening, filling and converting either succeed or return an error,
// and never read outside the file or allocate without bound.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "libs/tonewell/sample_data.h"
#include "libs/tonewell/wave_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumetra::tonewell;
    WaveError error = WaveError::None;
    auto reader = WaveReader::OpenMemory(std::vector<uint8_t>(data, data + size), &error);
    if (!reader) return 0;
    // The engine fills a buffer of the declared size; keep the fuzzer's runs quick by
    // converting only what a small file could declare.
    const uint32_t bytes = reader->DataSize();
    if (bytes == 0 || bytes > (1u << 16)) return 0;
    std::vector<uint8_t> buffer(bytes);
    reader->Fill(buffer.data(), buffer.size());
    std::vector<float> frames;
    for (uint32_t rate : {48000u, 44100u}) {
        ConvertToStereo(reader->Format(), buffer.data(), buffer.size(), rate, &frames);
    }
    return 0;
}
