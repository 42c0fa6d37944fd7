/*
 * Binds an engine through the loader, keeps one loaded sample per path for replaying, and releases
 * it all in dependency order.
 */
#include "libs/tonelite/front_end.h"

namespace lumetra::tonelite {

int32_t FrontEnd::Initialize(void* window) {
    Uninitialize();
    binding_ = loader_ ? loader_() : EngineBinding{};
    if (!binding_.createInstance) {
        binding_ = EngineBinding{};
        return 0;
    }
    tonewell::ITonewellX* engine = nullptr;
    if (binding_.createInstance(&engine) < 1 || !engine) return 0;
    // Kept even when Initialize below returns an error: Bound() is then true, and Uninitialize
    // still releases the engine.
    engine_ = engine;
    return engine_->Initialize(window);
}

int32_t FrontEnd::PlaySound(const char* path, int32_t async, int32_t globalFocus) {
    if (!engine_ || !path) return 0;
    std::string key(path);
    tonewell::ITonewellXSample* sample = nullptr;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        sample = it->second;
    } else {
        if (engine_->CreateSample(&sample, path, globalFocus) != 0 || !sample) return 0;
        // The cache holds the sample until Uninitialize; later requests for the path replay it,
        // and their globalFocus has no effect.
        cache_.emplace(std::move(key), sample);
    }
    sample->Play(async);
    return 0;
}

int32_t FrontEnd::Uninitialize() {
    // Samples before the engine, the engine before its library.
    for (auto& [path, sample] : cache_) sample->Release();
    cache_.clear();
    if (engine_) {
        engine_->Release();
        engine_ = nullptr;
    }
    // Dropping keepAlive can unload the library, whose code the Release calls above still need.
    binding_ = EngineBinding{};
    return 0;
}

}  // namespace lumetra::tonelite
