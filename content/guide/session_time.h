#pragma once
// How long one entry of a day's menu takes, as the day pages state it and the course check in
// the test suite holds it to: one rule for both, so a page and its menu cannot disagree.
//
// Timed kinds (2 to 7) run for their training time (param8 minutes, 0 meaning 30 seconds). The
// scripted kinds (10 to 18 and 20) run for the running time of their script, summed from its
// lines as the tools window estimates it. The other kinds end by themselves or when the learner
// stops them; they count with the typical length of a run below.

#include <cstdint>

#include "curriculum/training_entry.h"

namespace lumetra::course {

// A day of the course takes this long in all, both ends included.
inline constexpr int32_t kDayMinutesMin = 20;
inline constexpr int32_t kDayMinutesMax = 30;

// The spoken guidance of the image training (about four minutes, ends with the recording).
inline constexpr int32_t kVoiceGuidanceSeconds = 240;
// The afterimage: the count-in, twenty seconds of the picture, two of the empty screen.
inline constexpr int32_t kAfterimageSeconds = 30;
// One grid of the number search, count-down and result included.
inline constexpr int32_t kNumberGridSeconds = 120;
// One run of the brain training: ten turns of memory, ten kimorimi questions or one series of
// flash recall with its answers.
inline constexpr int32_t kBrainSeconds = 300;
// Fast listening runs until the learner stops it; the course plans this long.
inline constexpr int32_t kListeningSeconds = 240;

// The seconds an entry takes; scriptSeconds is the running time of the entry's script for the
// scripted kinds and is not read for the others. 0 for an empty slot.
inline int32_t EntrySeconds(const TrainingEntry& e, int32_t scriptSeconds) {
    switch (e.kind) {
        case kKindImage:
            return e.param(1) >= 2 ? kAfterimageSeconds : kVoiceGuidanceSeconds;
        case kKindEyeBalls:
        case kKindFrame:
        case kKindScat:
        case kKindChase:
        case kKindLineCatch:
        case kKindBlock:
            return e.param(8) > 0 ? e.param(8) * 60 : 30;
        case kKindNumber:
            return kNumberGridSeconds;
        case kKindBrain:
            return kBrainSeconds;
        case kKindHayamimi:
            return kListeningSeconds;
        default:
            if ((e.kind >= kKindConcent && e.kind <= kKind3bas) || e.kind == kKindTests)
                return scriptSeconds;
            return 0;
    }
}

// Whole minutes of a number of seconds, half up (as the tools window rounds a script's total).
inline int32_t RoundedMinutes(int32_t seconds) {
    return (seconds + 30) / 60;
}

}  // namespace lumetra::course
