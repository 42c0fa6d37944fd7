#include "exercises/reading_test.h"

#include <memory>

#include "engine/exercise.h"
#include "exercises/book_check.h"
#include "exercises/metronome_kinds.h"

namespace lumetra {

namespace {

// The metronome script's exercise, with the chase results and opening counters of the book
// check cleared at the start of every run.
class ReadingTest : public Exercise {
  public:
    ReadingTest() : script_(MakeMetronomeExercise()) {}

    void Prepare(TrainingEntry& e, bool newlySelected) override {
        script_->Prepare(e, newlySelected);
    }
    void Start(TrainingEntry& e, ExerciseWindow& window) override {
        ResetBookCheck();
        script_->Start(e, window);
    }
    StepResult Step(TrainingEntry& e, ExerciseWindow& window, bool first) override {
        return script_->Step(e, window, first);
    }
    void Finish(TrainingEntry& e, ExerciseWindow& window) override { script_->Finish(e, window); }
    bool Key(TrainingEntry& e, int key, bool running) override {
        return script_->Key(e, key, running);
    }
    void ScreenClick(TrainingEntry& e, int32_t x, int32_t y) override {
        script_->ScreenClick(e, x, y);
    }

  private:
    std::unique_ptr<Exercise> script_;
};

}  // namespace

void RegisterReadingTest() {
    RegisterExercise(kKindTests, std::make_unique<ReadingTest>());
    InstallBookCheckSlots();
}

}  // namespace lumetra
