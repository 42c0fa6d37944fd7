/*
 * Owns at most one exercise per kind in a fixed table, and answers lookups with that object or a
 * shared idle one.
 */
#include <array>

#include "engine/exercise.h"

namespace lumetra {

namespace {

std::array<std::unique_ptr<Exercise>, kKindCount>& Registry() {
    static std::array<std::unique_ptr<Exercise>, kKindCount> registry;
    return registry;
}

}  // namespace

void RegisterExercise(int32_t kind, std::unique_ptr<Exercise> exercise) {
    if (kind < 0 || kind >= kKindCount) return;
    // Destroys the kind's earlier exercise, so a reference ExerciseFor gave out for it dangles
    // afterwards.
    Registry()[static_cast<size_t>(kind)] = std::move(exercise);
}

Exercise& ExerciseFor(int32_t kind) {
    static Exercise idle;
    if (kind < 0 || kind >= kKindCount) return idle;
    Exercise* e = Registry()[static_cast<size_t>(kind)].get();
    return e ? *e : idle;
}

void ClearExercises() {
    for (auto& e : Registry()) e.reset();
}

}  // namespace lumetra
