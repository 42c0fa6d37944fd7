// The exported entry points over one process-wide front end.

#include "libs/tonelite/tonelite.h"

#include "libs/tonelite/front_end.h"
#include "platform/library.h"

namespace {

using lumetra::SharedLibrary;
using lumetra::tonelite::EngineBinding;
using lumetra::tonelite::FrontEnd;

// The engine is looked for beside this library, not on the loader's search path.
EngineBinding LoadEngineBesideUs() {
    std::shared_ptr<SharedLibrary> lib = SharedLibrary::OpenBesideModule(
        reinterpret_cast<const void*>(&TNLInitialize), "libtonewell.so");
    if (!lib) return {};
    auto create = lib->ResolveAs<TonewellCreateInstanceFn>("CreateInstance");
    if (!create) return {};
    return EngineBinding{create, std::move(lib)};
}

FrontEnd& State() {
    static FrontEnd front(&LoadEngineBesideUs);
    return front;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t TNLInitialize(void* window) {
    return State().Initialize(window);
}

__attribute__((visibility("default"))) int32_t TNLPlaySound(const char* path, int32_t async,
                                                            int32_t globalFocus) {
    return State().PlaySound(path, async, globalFocus);
}

__attribute__((visibility("default"))) int32_t TNLUninitialize() {
    return State().Uninitialize();
}
}
