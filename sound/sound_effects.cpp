#include "sound/sound_effects.h"

#include <memory>
#include <string>

#include "app/settings/settings.h"
#include "engine/timing/timing.h"
#include "libs/tonelite/tonelite.h"
#include "platform/library.h"
#include "sound/sound_library.h"

namespace lumetra {

const char EffectNames[kEffectCount][kEffectNameSize] = {
    "reservation", "PiPiPiPon", "Pi", "Pu", "Pi2", "PiPi", "BuBuu", "PinPon", "Pin", "Bu", "ClckPi",
};

namespace {

constexpr const char* kLibraryName = "libtonelite.so";
constexpr uint32_t kCountInMs = 4500;

// The service's state: the front-end library and its three entry points, all or nothing.
struct Binding {
    std::unique_ptr<SharedLibrary> library;
    TNLInitializeFn initialize = nullptr;
    TNLUninitializeFn uninitialize = nullptr;
    TNLPlaySoundFn playSound = nullptr;
};

Binding& State() {
    static Binding b;
    return b;
}

// The engine only needs a non-null owner for its device; the program has no native window
// handle that means anything to it, so the service passes a token of its own.
int ownerToken;

void Close() {
    Binding& b = State();
    if (b.uninitialize) b.uninitialize();
    b = Binding{};
}

void Open(std::unique_ptr<SharedLibrary> library) {
    Close();
    if (!library) return;
    Binding b;
    b.initialize = library->ResolveAs<TNLInitializeFn>("TNLInitialize");
    b.uninitialize = library->ResolveAs<TNLUninitializeFn>("TNLUninitialize");
    b.playSound = library->ResolveAs<TNLPlaySoundFn>("TNLPlaySound");
    if (!b.initialize || !b.uninitialize || !b.playSound) return;  // stays unbound
    b.library = std::move(library);
    State() = std::move(b);
    State().initialize(&ownerToken);
}

int32_t PlayFile(const std::string& fileName) {
    Binding& b = State();
    if (!b.playSound) return 0;
    const std::string path = (StartFolder / fileName).string();
    // async 1: return once started; global focus 1: audible whichever window is active.
    return b.playSound(path.c_str(), 1, 1);
}

}  // namespace

void OpenSoundEffectsFrom(const std::filesystem::path& library) {
    Open(SharedLibrary::Open(library));
}

void SwitchSoundEffects(int32_t on) {
    if (on == 1) {
        Open(SharedLibrary::OpenBesideProgram(kLibraryName));
    } else {
        Close();
    }
}

int32_t PlayEffect(int32_t id) {
    if (id < 0 || id >= kEffectCount) return 0;
    return PlayFile(std::string(EffectNames[id]) + ".wav");
}

void StartSignal() {
    PlayEffect(kEffectPiPiPiPon);
    PumpWait(kCountInMs);
}

void PlayBeep() {
    PlayFile(kBeepFileName);
}

bool SoundEffectsBound() {
    return State().playSound != nullptr;
}

}  // namespace lumetra
