/*
 * Keeps the installed display and hooks as plain pointers without owning them; both start null, so
 * callers test before each use.
 */
#include "engine/training_display.h"

namespace lumetra {

namespace {
TrainingDisplay* g_display = nullptr;
TrainingHooks* g_hooks = nullptr;
}  // namespace

void SetTrainingDisplay(TrainingDisplay* display) {
    g_display = display;
}
void SetTrainingHooks(TrainingHooks* hooks) {
    g_hooks = hooks;
}
TrainingDisplay* CurrentTrainingDisplay() {
    return g_display;
}
TrainingHooks* CurrentTrainingHooks() {
    return g_hooks;
}

}  // namespace lumetra
