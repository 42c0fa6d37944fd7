// The user data file on any bytes: read without harm, and what a save writes reads back the same.
#include "curriculum_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace lumetra;
    auto sim = fuzzing::FreshRun();
    fuzzing::WriteInput(UserDataFile, data, size);
    LoadUserData();
    if (CurrentStep < 1 || CurrentStep > 31 || UserData.UD_FONT.empty() || UserData.UD_TEXT.empty())
        abort();
    const UserDataRecord first = UserData;
    if (!SaveUserData()) abort();
    UserData = UserDataRecord{};
    LoadUserData();
    if (UserData != first) abort();
    SetHost(nullptr);
    return 0;
}
