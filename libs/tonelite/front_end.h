#pragma once
// The state behind the C entry points: the engine library, the engine and the sample cache.
// The engine comes from a loader, so tests can hand in an engine of their own.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "libs/tonewell/tonewell.h"

namespace lumetra::tonelite {

// What a loader gives: the engine's CreateInstance and whatever keeps it loaded (the library).
struct EngineBinding {
    TonewellCreateInstanceFn createInstance = nullptr;
    std::shared_ptr<void> keepAlive;
};
using EngineLoader = std::function<EngineBinding()>;

class FrontEnd {
  public:
    explicit FrontEnd(EngineLoader loader) : loader_(std::move(loader)) {}
    ~FrontEnd() { Uninitialize(); }
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // As TNLInitialize. A second call first releases what the first one bound.
    int32_t Initialize(void* window);
    // As TNLPlaySound.
    int32_t PlaySound(const char* path, int32_t async, int32_t globalFocus);
    // As TNLUninitialize.
    int32_t Uninitialize();

    bool Bound() const { return engine_ != nullptr; }
    size_t CacheSize() const { return cache_.size(); }
    bool Cached(const std::string& path) const { return cache_.count(path) != 0; }

  private:
    EngineLoader loader_;
    EngineBinding binding_;
    tonewell::ITonewellX* engine_ = nullptr;
    std::map<std::string, tonewell::ITonewellXSample*> cache_;
};

}  // namespace lumetra::tonelite
