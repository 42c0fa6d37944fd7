// The user's menu file on any bytes: the menu read is valid, and a save of it reads back the same.
#include "curriculum/step_menu_file.h"
#include "curriculum_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumetra;
    auto sim = fuzzing::FreshRun();
    fuzzing::WriteInput(UserMenuFile, data, size);
    LoadStepMenu(0);
    fuzzing::CheckMenuIsValid();
    if (!sim->MessageBoxes().empty()) abort();  // the file exists: no warning
    const StepMenuType first = StepMenu;
    if (!SaveStepMenu()) abort();
    LoadStepMenu(0);
    if (StepMenu != first) abort();
    // The same bytes as one line of a menu.
    TrainingEntry e;
    ParseMenuLine(std::string_view(reinterpret_cast<const char*>(data), size), e);
    SetHost(nullptr);
    return 0;
}
