/*
 * Turns waits and character counts into characters per minute: characters times 60000, divided by
 * the milliseconds they take, with PacedStepMs giving the length of a step.
 */
#include "engine/real_pace.h"

#include <algorithm>

namespace lumetra {

std::function<std::optional<int32_t>()> RealPaceQuery;

double PacedStepMs(int32_t intervalMs) {
    return std::max(0, intervalMs) + 1.0;
}

double ChasePaceCpm(const ChaseLayout& l) {
    if (l.perLine <= 0 || l.lines <= 0) return 0;
    const double step = PacedStepMs(l.intervalMs);
    const double lineEnd = std::max(step, static_cast<double>(l.lineEndPauseMs));
    const double chars = static_cast<double>(l.perLine) * l.lines;
    double pageMs = 0;
    if (l.perLine == 1) {
        // Every step ends a line; the first of the page also holds the page pause.
        pageMs = (l.lines - 1) * lineEnd +
                 std::max(step, static_cast<double>(l.pagePauseMs + l.lineEndPauseMs));
    } else {
        // Of the page's steps, one per line ends a line and one holds the page pause; the rest are
        // plain. For 2 lines of 10, an interval of 99 and pauses of 200 and 500: 17 * 100 + 2 *
        // 200 + 500 = 2600 ms, about 462 a minute.
        pageMs = (chars - l.lines - 1) * step + l.lines * lineEnd +
                 std::max(step, static_cast<double>(l.pagePauseMs));
    }
    return pageMs > 0 ? chars * 60000.0 / pageMs : 0;
}

double ShownStepPaceCpm(double charsPerStep, int32_t intervalMs) {
    return charsPerStep > 0 ? charsPerStep * 60000.0 / PacedStepMs(intervalMs) : 0;
}

double MeasuredPaceCpm(int64_t characters, int64_t steps, int32_t intervalMs) {
    if (steps <= 0) return 0;
    return ShownStepPaceCpm(static_cast<double>(characters) / static_cast<double>(steps),
                            intervalMs);
}

std::optional<int32_t> CurrentRealPace() {
    return RealPaceQuery ? RealPaceQuery() : std::nullopt;
}

}  // namespace lumetra
