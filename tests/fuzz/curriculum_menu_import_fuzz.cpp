// A chosen menu file of any bytes imported through the open dialog: it becomes the user's menu
// and the menu read from it is valid.
#include "curriculum/menu_transfer.h"
#include "curriculum/step_menu_file.h"
#include "curriculum_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumetra;
    auto sim = fuzzing::FreshRun();
    const auto chosen = StartFolder / "chosen.sr6";
    fuzzing::WriteInput(chosen, data, size);
    sim->QueueFileAnswer(chosen);
    if (!ImportMenuFile()) abort();
    fuzzing::CheckMenuIsValid();
    const auto copied = ReadFileBytes(UserMenuFile);
    if (!copied || *copied != std::string_view(reinterpret_cast<const char*>(data), size)) abort();
    SetHost(nullptr);
    return 0;
}
