#pragma once
// One line of a step's menu: an exercise kind with its parameters and, for some kinds, a file.
// The catalogue of kinds, the built-in default menu and the shared selection state live in
// catalogue.h.

#include <array>
#include <cstdint>
#include <string>

namespace lumetra {

enum TrainingKind : int32_t {
    kKindReset = 0,
    kKindImage = 1,
    kKindEyeBalls = 2,
    kKindFrame = 3,
    kKindScat = 4,
    kKindChase = 5,
    kKindLineCatch = 6,
    kKindBlock = 7,
    kKindNumber = 8,
    kKindBrain = 9,
    kKindConcent = 10,
    kKindConSmooth = 11,
    kKindSmooth0 = 12,
    kKindSmooth = 13,
    kKindPageCatch = 14,
    kKind3Lines = 15,
    kKindGiji = 16,
    kKindVari = 17,
    kKind3bas = 18,
    kKindHayamimi = 19,
    kKindTests = 20,
    kKindEmpty = 21,
};

constexpr int kKindCount = 22;

struct TrainingEntry {
    int32_t kind = 0;
    // param1..param10 are params[0]..params[9]; -1 means the kind does not use the parameter.
    // param8: training time in minutes (0: 30 seconds, -1: untimed); param9: speed level 1..10
    // (-1 without speed); param10: speed mode.
    std::array<int32_t, 10> params{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t scripted = 0;
    std::string name;  // catalogue name, Shift-JIS, at most 49 bytes
    // Data, script or audio file or script suffix, Shift-JIS. Usually at most 255 bytes; a longer
    // name read from a menu file is kept whole.
    std::string file;

    int32_t& param(int n) { return params[n - 1]; }  // n = 1..10
    int32_t param(int n) const { return params[n - 1]; }

    bool operator==(const TrainingEntry&) const = default;
};

}  // namespace lumetra
