#include "progress/training_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/user_data.h"
#include "engine/launcher_slots.h"
#include "engine/real_pace.h"
#include "engine/speed_model.h"
#include "exercises/levels.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "text/block.h"
#include "text/chase.h"
#include "text/line_catch.h"

namespace lumetra::progress {

namespace {

// The chase's pause at a line end in variants 1 and 2 (text/chase.cpp).
constexpr int32_t kChaseLineEndPauseMs = 200;

struct RunStart {
    bool active = false;
    uint32_t tickMs = 0;
    TrainingEntry entry;
    int32_t position = 0;
    int32_t step = 0;
    int32_t subkind = 0;
    std::optional<int32_t> levelBefore;
};

RunStart g_start;
bool g_writeFailureShown = false;

std::tm Local(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

int32_t WaitValue(int32_t row, int32_t level) {
    return SettingsStore.WaitTable[static_cast<size_t>(row)][static_cast<size_t>(level - 1)];
}

}  // namespace

std::string LocalDate(int64_t seconds) {
    const std::tm t = Local(seconds);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return buf;
}

std::string LocalTime(int64_t seconds) {
    const std::tm t = Local(seconds);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

int32_t RecordedSubkind(const TrainingEntry& e) {
    if (e.kind == kKindBrain) return std::max(0, e.param(2));
    return std::max(0, e.param(1));
}

std::optional<int32_t> RecordedLevel(const TrainingEntry& e, int32_t subkind) {
    switch (e.kind) {
        case kKindEyeBalls:
            switch (subkind) {
                case 0:
                    return UserData.UD_EYE1;
                case 1:
                    return UserData.UD_EYE2;
                case 2:
                    return UserData.UD_EYE3;
                default:
                    return std::nullopt;
            }
        case kKindChase:
        case kKindLineCatch:
        case kKindBlock:
            if (e.param(9) < 1 || e.param(9) > 10) return std::nullopt;
            return e.param(9);
        case kKindNumber:
            return UserData.UD_SIYA;
        case kKindBrain: {
            // Sub-kind 4 keeps a level that no exercise moves: nothing to chart.
            const int32_t* level = subkind == 4 ? nullptr : BrainLevel(subkind);
            if (!level) return std::nullopt;
            return *level;
        }
        default:
            return std::nullopt;
    }
}

std::optional<int32_t> PaceAtLevel(const TrainingEntry& e, int32_t level) {
    level = std::clamp(level, 1, 10);
    double cpm = 0;
    if (e.kind == kKindChase) {
        // The layout of the page the chase writes on (laid out at its start).
        ChaseLayout layout;
        layout.intervalMs = WaitValue(1, level);
        layout.pagePauseMs = static_cast<int32_t>(ChasePagePauseMs(level));
        layout.lineEndPauseMs = e.param(1) != 0 ? kChaseLineEndPauseMs : 0;
        layout.perLine = Chase.chasePerLine;
        layout.lines = Chase.chaseLines;
        cpm = ChasePaceCpm(layout);
    } else if (e.kind == kKindBlock) {
        // Block lines hold up to S characters, fewer where the line-start rule moves one down;
        // running text as many as its sentences: both count what they draw.
        cpm = MeasuredPaceCpm(Block.paceCharacters, Block.paceSteps, WaitValue(2, level));
    } else if (e.kind == kKindLineCatch) {
        cpm = MeasuredPaceCpm(LineCatch.paceCharacters, LineCatch.paceSteps, WaitValue(2, level));
    }
    if (cpm <= 0) return std::nullopt;
    return static_cast<int32_t>(std::lround(cpm));
}

void RecordTrainingStarted() {
    const TrainingEntry& e = CurrentEntry();
    g_start.active = e.kind >= 1 && e.kind <= 20;
    g_start.tickMs = host().TickMs();
    g_start.entry = e;
    g_start.position = MenuPosition + 1;
    g_start.step = CurrentStep;
    g_start.subkind = RecordedSubkind(e);
    g_start.levelBefore = RecordedLevel(e, g_start.subkind);
    // What line catch and running text counted belongs to the training before; this one counts
    // from its first step (a training stopped before it records no pace).
    LineCatch.paceSteps = 0;
    LineCatch.paceCharacters = 0;
    Block.paceSteps = 0;
    Block.paceCharacters = 0;
}

void RecordTrainingFinished() {
    if (!g_start.active) return;
    g_start.active = false;
    if (UserRecordFile.empty()) return;  // no user folder: nowhere to keep a history

    const TrainingEntry& e = CurrentEntry();
    const TrainingEntry& started = g_start.entry;
    HistoryRecord r;
    const int64_t now = host().NowSeconds();
    r.date = LocalDate(now);
    r.time = LocalTime(now);
    r.step = g_start.step;
    r.position = g_start.position;
    r.kind = started.kind;
    r.subkind = g_start.subkind;
    r.seconds = static_cast<int32_t>((host().TickMs() - g_start.tickMs + 500) / 1000);
    r.levelBefore = g_start.levelBefore;
    // The eye movement moves on to its next pattern at its finish: the level is the one of the
    // pattern that ran.
    r.levelAfter = RecordedLevel(e.kind == started.kind ? e : started, g_start.subkind);
    if (r.levelAfter) r.paceCpm = PaceAtLevel(e, *r.levelAfter);
    if (started.kind == kKindBrain && g_start.subkind <= 2) {
        r.record = ResultLine.record;
        r.target = ResultLine.type == 2 ? 8 : ResultLine.target;  // kimorimi's goal is fixed
        r.verdict = ResultLine.verdict;
    }

    if (!AppendHistory(paths::Resolve(HistoryFileBeside(UserRecordFile)), r) &&
        !g_writeFailureShown) {
        g_writeFailureShown = true;
        host().MessageBox("トレーニングの履歴を保存できませんでした。", "確認", MsgIcon::Warning,
                          MsgButtons::Ok);
    }
}

void InstallTrainingRecorder() {
    LauncherSlots.TrainingStarted = RecordTrainingStarted;
    LauncherSlots.TrainingFinished = RecordTrainingFinished;
    RealPaceQuery = []() -> std::optional<int32_t> {
        const TrainingEntry& e = CurrentEntry();
        if (e.kind != kKindChase && e.kind != kKindLineCatch && e.kind != kKindBlock)
            return std::nullopt;
        return PaceAtLevel(e, TrainingSpeed.CurrentLevel());
    };
}

}  // namespace lumetra::progress
