#include "engine/timing/timing.h"

#include "app/settings/settings.h"
#include "platform/host.h"

namespace lumetra {

int32_t TrainingRunning = 0;
int32_t AdvanceRequested = 0;
IntervalClock TrainingClock;

namespace {

// count * 1000 / frequency without overflowing for large counter values.
int64_t CountToMs(int64_t count, int64_t frequency) {
    return count / frequency * 1000 + count % frequency * 1000 / frequency;
}

}  // namespace

void PumpWait(uint32_t ms) {
    Host& h = host();
    const bool wasRunning = TrainingRunning != 0;
    const uint32_t start = h.TickMs();
    const int64_t deadline = h.CountAfterMs(h.NowCount(), ms);
    for (;;) {
        h.ProcessMessages();
        if (wasRunning && !TrainingRunning) return;
        // Unsigned subtraction: a wrap of the millisecond clock needs nothing more.
        if (static_cast<uint32_t>(h.TickMs() - start) >= ms) return;
        h.WaitForMessages(deadline);
    }
}

void IntervalClock::Start() {
    Host& h = host();
    frequency = h.PerfFrequency();
    int64_t count = 0;
    highResolution = h.PerfCount(&count) && frequency > 0;
    if (highResolution) {
        startCount = count;
        startMs = static_cast<uint32_t>(CountToMs(startCount, frequency));
    } else {
        startMs = h.TickMs();
    }
}

uint32_t IntervalClock::ElapsedMs() {
    Host& h = host();
    if (highResolution) {
        int64_t count = 0;
        if (h.PerfCount(&count)) nowCount = count;
        const int64_t diff = nowCount - startCount;
        // Signed arithmetic as the counter gives it, truncated to 32 bits.
        const int64_t ms = diff >= 0 ? CountToMs(diff, frequency) : -CountToMs(-diff, frequency);
        return static_cast<uint32_t>(ms);
    }
    return h.TickMs() - startMs;
}

void IntervalClock::SelectRow(int32_t kind) {
    row = kind == 2 ? 0 : (kind == 5 ? 1 : 2);
}

int64_t IntervalClock::DeadlineAfter(uint32_t limitMs) {
    Host& h = host();
    const uint64_t need = static_cast<uint64_t>(limitMs) + 1;  // more than limitMs
    if (highResolution) {
        // The first count c with (c - startCount) * 1000 / frequency >= need: ceil(need * f /
        // 1000). need is at most 2^32 and the frequency at most about 10^9, so this fits in 64
        // bits.
        const uint64_t f = static_cast<uint64_t>(frequency);
        const uint64_t counts = (need * f + 999) / 1000;
        return startCount + static_cast<int64_t>(counts);
    }
    const uint32_t elapsed = h.TickMs() - startMs;
    const uint64_t remaining = need > elapsed ? need - elapsed : 0;
    return h.CountAfterMs(h.NowCount(), remaining);
}

void IntervalClock::PacedWait(int32_t level) {
    if (level >= 1 && level <= 10 && row >= 0 && row <= 2) {
        const uint32_t limit = static_cast<uint32_t>(SettingsStore.WaitTable[row][level - 1]);
        Host& h = host();
        while (ElapsedMs() <= limit) {
            h.ProcessMessages();
            if (!TrainingRunning) break;
            if (ElapsedMs() > limit) break;
            // Recomputed each pass: a handler may have restarted this clock.
            h.WaitForMessages(DeadlineAfter(limit));
        }
    }
    Start();
}

void TrainingProgress::Reset(int32_t total) {
    ticks = 0;
    totalTicks = total;
    percent = 0;
    checkpoint = 4;
}

int32_t TrainingProgress::Tick() {
    if (totalTicks < 1) return kNoEvent;
    ++ticks;
    percent = static_cast<int32_t>(static_cast<int64_t>(ticks) * 100 / totalTicks);
    if (percent == 100) return kTimeUp;
    if (checkpoint == 4 && percent < 20) {
        checkpoint = 0;
    } else if (checkpoint == 0 && percent >= 20) {
        checkpoint = 1;
    } else if (checkpoint == 1 && percent >= 40) {
        checkpoint = 2;
    } else if (checkpoint == 2 && percent >= 60) {
        checkpoint = 3;
    } else if (checkpoint == 3 && percent >= 80) {
        checkpoint = 4;
    } else {
        return kNoEvent;
    }
    return checkpoint;
}

}  // namespace lumetra
