// The settings file on any bytes: read without harm, and what a save writes reads back the same.
#include "curriculum_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumetra;
    auto sim = fuzzing::FreshRun();
    fuzzing::WriteInput(StartFolder / kSettingsFileName, data, size);
    LoadSettings();
    const Settings first = SettingsStore;
    if (!SaveSettings()) abort();
    SettingsStore = Settings{};
    LoadSettings();
    const Settings& again = SettingsStore;
    if (again.WaitTable != first.WaitTable || again.ChaseText != first.ChaseText ||
        again.TestBut != first.TestBut || again.UserFolder != first.UserFolder ||
        again.TW_X != first.TW_X || again.TW_Y != first.TW_Y || again.Navi_X != first.Navi_X ||
        again.Navi_Y != first.Navi_Y || again.BookW_posX != first.BookW_posX ||
        again.BookW_posY != first.BookW_posY)
        abort();
    SetHost(nullptr);
    return 0;
}
