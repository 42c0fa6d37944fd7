#pragma once
// The eye movement, frame and scatter exercises through the training window
// (ExerciseWindowFixture). Opening a training text always succeeds; closing it and the eye
// movement's beep are recorded.

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/speed_model.h"
#include "tests/gui/exercise_window_fixture.h"
#include "text/training_text.h"

namespace lumetra::first_exercises {

namespace fs = std::filesystem;

// How the short beep of the eye movement shows in the list of effects asked for.
inline constexpr int32_t kEyeBeepEffect = -1;

class ExerciseFixture : public ExerciseWindowFixture {
  protected:
    void SetUp() override {
        BeginSandbox("lumetra_firstex_", kKindNumber);
        PeerSlots.OpenTrainingText = [](const std::string&) { return true; };
        PeerSlots.CloseTrainingText = [this] { ++textsClosed; };
        PeerSlots.PlayBeep = [this] { effects.push_back(kEyeBeepEffect); };
        OpenWindow();
    }

    // The training screen as the exercises see it, without a new window layout.
    void ScreenOf(int32_t w, int32_t h) {
        ScreenWidth = w;
        ScreenHeight = h;
        SetScreenSize(w, h);
    }

    // The effects asked for, without the hop beeps of the eye movement.
    std::vector<int32_t> EffectsWithout(int32_t effect) const {
        std::vector<int32_t> v;
        std::copy_if(effects.begin(), effects.end(), std::back_inserter(v),
                     [effect](int32_t n) { return n != effect; });
        return v;
    }

    int textsClosed = 0;
};

inline QRgb Rgb(int r, int g, int b) {
    return qRgb(r, g, b);
}

}  // namespace lumetra::first_exercises
