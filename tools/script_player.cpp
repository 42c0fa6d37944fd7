// The player: what runs while a tool of the tools window runs as a training. The stopwatch, the
// countdown timer, the free metronome and the script player, the metronome engine that beats
// measures with an accented first beat, the spoken announcements, the live changes the learner
// types while it beats, and the background countdown of scripts and of the linked metronome.
//
// Every wait dispatches events through the host and blocks in it between dispatches, so the
// learner's keys and clicks are handled inside the run (Escape finishes the training, Enter sets
// AdvanceRequested) and no core spins. Every loop re-reads TrainingRunning after a dispatch.
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "engine/controller.h"
#include "engine/peer_slots.h"
#include "engine/timing/timing.h"
#include "exercises/image_training.h"
#include "platform/gauge.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/sjis.h"
#include "tools/tools_window.h"

namespace lumetra {

const std::array<const char*, kGuideFileCount> GuideFiles = {
    "8b1P.wav",     "8b1L.wav",     "7b1P.wav", "7b1L.wav", "6b1P.wav", "6b1L.wav",
    "5b1P.wav",     "5b1L.wav",     "4b1P.wav", "4b1L.wav", "3b1P.wav", "3b1L.wav",
    "2b1P.wav",     "2b1L.wav",     "1b1P.wav", "1b1L.wav", "1b2L.wav", "1b3L.wav",
    "smoothch.wav", "pagcatch.wav", "tup.wav",  "tdn.wav",  ""};

namespace {

constexpr int32_t kGuideSmooth = 18;
constexpr int32_t kGuidePageCatch = 19;
constexpr int32_t kGuideFaster = 20;
constexpr int32_t kGuideSlower = 21;

constexpr int32_t kEffectAccent = 2;
constexpr int32_t kEffectBeat = 3;
constexpr int32_t kEffectBeep = 4;
constexpr int32_t kEffectEnd = 5;

constexpr uint32_t kAnnouncementLeadMs = 1000;
constexpr int64_t kVoiceLimitMs = 2000;
constexpr uint32_t kBeepPauseMs = 1000;
// How long the timer's loop, and the loops that only watch for the countdown or the training to
// end, block at most before they look again; any event wakes them earlier.
constexpr uint64_t kTimerStepMs = 10;
constexpr uint64_t kWatchStepMs = 100;
constexpr uint32_t kRendouIntervalMs = 100;
// The lowest tempo the metronome beats at: the tempo boxes' own lower bound. A lower number typed
// into a box (0 while the learner retypes it) is never taken as a tempo.
constexpr int32_t kLowestTempo = 9;
// A next-value tempo of this or less leaves the script's "MTRN" line out.
constexpr int32_t kSkipTempo = 9;

void StartSignalNow() {
    if (PeerSlots.StartSignal) PeerSlots.StartSignal();
}

// The counter value at which clock has run for ms milliseconds (as ElapsedMs counts them).
int64_t ClockDeadline(IntervalClock& clock, uint64_t ms) {
    Host& h = host();
    if (clock.highResolution && clock.frequency > 0) {
        const uint64_t f = static_cast<uint64_t>(clock.frequency);
        return clock.startCount + static_cast<int64_t>((ms * f + 999) / 1000);
    }
    const uint32_t elapsed = clock.ElapsedMs();
    return h.CountAfterMs(h.NowCount(), ms > elapsed ? ms - elapsed : 0);
}

// Blocks in the host for at most ms (an event wakes it earlier).
void WaitAtMost(uint64_t ms) {
    Host& h = host();
    h.WaitForMessages(h.CountAfterMs(h.NowCount(), ms));
}

// The beat interval of a tempo the metronome accepts (kLowestTempo and above).
int32_t BeatMsOf(int32_t tempo) {
    return 60000 / std::max(tempo, kLowestTempo);
}

// The guide voice of index i, when its file is in the start folder: the path to play.
bool GuideFile(int32_t i, std::filesystem::path* file) {
    if (i < 0 || i >= kGuideFileCount || i == kGuideNone) return false;
    const auto path = StartFolder / GuideFiles[static_cast<size_t>(i)];
    if (!paths::FileExists(path)) return false;
    *file = paths::Resolve(path);
    return true;
}

// The voices of "M_SM" and "M_PG": played at once, without the announcements' lead-in.
void PlayGuideVoice(int32_t i) {
    std::filesystem::path file;
    if (GuideFile(i, &file)) PlayVoice(file, kVoiceLimitMs);
}

QString StopwatchText(uint32_t ms) {
    return QString::asprintf("%03u.%1u", ms / 1000, ms % 1000 / 100);
}

}  // namespace

// ---- The run ----

void TToolsWindow::RunTool() {
    if (scbMLIST) scbMLIST->setEnabled(false);
    StoreToolSettings();
    switch (state_.mode) {
        case kToolStopwatch:
            StartSignalNow();
            RunStopwatch();
            break;
        case kToolTimer:
            StartSignalNow();
            RunTimer(state_.timerSeconds);
            break;
        case kToolMetronome:
            StartSignalNow();
            RunFreeMetronome();
            break;
        default:
            RunScript();
            break;
    }
    if (scbMLIST) scbMLIST->setEnabled(true);
    ResetTimerDisplays();
    StoreToolSettings();
}

void TToolsWindow::RunStopwatch() {
    Host& h = host();
    TrainingClock.Start();
    AdvanceRequested = 0;
    while (TrainingRunning && !AdvanceRequested) {
        uint32_t t = TrainingClock.ElapsedMs();
        if (t > 999000) t = 999999;
        const QString text = StopwatchText(t);
        lblSW->setText(text);
        fields_->ShowStopwatch(text);
        h.ProcessMessages();
        if (!TrainingRunning || AdvanceRequested) break;
        // Until the next tenth, the last digit shown.
        const uint32_t now = TrainingClock.ElapsedMs();
        h.WaitForMessages(ClockDeadline(TrainingClock, (now / 100 + 1) * 100ull));
    }
    if (TrainingRunning) FinishTraining();
}

void TToolsWindow::RunTimer(int32_t seconds) {
    Host& h = host();
    const int64_t total = static_cast<int64_t>(std::max(seconds, 0)) * 1000;
    const int32_t gaugeMax = static_cast<int32_t>(total);
    cgTimer->SetMaxValue(gaugeMax);
    cgTimer->SetProgress(0);
    fields_->SetGauge(0, gaugeMax);

    if (seconds != previousTimerLength_) state_.timerRunCount = 1;
    TTimes->setText(QString::number(state_.timerRunCount));
    previousTimerLength_ = seconds;
    const QString before = edtTimer->text();

    TrainingClock.Start();
    int64_t last = TrainingClock.ElapsedMs();
    for (;;) {
        int64_t elapsed = TrainingClock.ElapsedMs();
        if (elapsed >= total || !TrainingRunning) break;
        WaitAtMost(kTimerStepMs);
        elapsed = TrainingClock.ElapsedMs();
        const int32_t progress = static_cast<int32_t>(std::min(elapsed, total));
        cgTimer->SetProgress(progress);
        fields_->SetGauge(progress, gaugeMax);
        if (elapsed - last > 1000) {
            const QString remaining =
                QString::number(std::max<int64_t>((total - elapsed + 700) / 1000, 0));
            edtTimer->setText(remaining);
            fields_->ShowTimer(remaining);
            last = elapsed;
        }
        h.ProcessMessages();
    }
    const bool completed = TrainingRunning != 0;
    if (completed) ++state_.timerRunCount;  // shown at the next run

    edtTimer->setText(before);
    fields_->ShowTimer(before);
    cgTimer->SetProgress(0);
    fields_->SetGauge(0, gaugeMax);
    PlayEffectSlot(kEffectEnd);
    if (!completed) return;  // Escape: over at once
    PumpWait(1000);
    if (TrainingRunning) FinishTraining();
}

void TToolsWindow::RunFreeMetronome() {
    Host& h = host();
    if (state_.linkedTimer) StartBackgroundTimer(BoxNumber(edtTimer, state_.timerSeconds));
    // A tempo box that held no usable number when the run began.
    if (state_.tempo < kLowestTempo) {
        state_.tempo = 60;
        ShowCurrentValues();
    }

    int32_t counter = 1;
    int32_t prevBeats = -1, prevTempo = -1, prevPace = state_.pace;
    MetronomeLog log;
    log.Open();

    for (;;) {
        const int32_t blocks = state_.measures != 0 ? state_.measures : 1;
        CTimes1->setText(QString::number(counter));
        fields_->ShowCounter(CTimes1->text());
        if (!TrainingRunning) break;  // stopped during the count-in
        log.WriteSwitches(state_.announcementsOff, state_.offBeatSoundOff);
        if (state_.announcementsOff) {
            PlayEffectSlot(kEffectBeep);
            PumpWait(kBeepPauseMs);
        } else {
            Announce(ChooseGuideFile(prevBeats, prevTempo, prevPace));
            prevBeats = state_.beats;
            prevTempo = state_.tempo;
            prevPace = state_.pace;
        }
        RunMeasures(BeatMsOf(state_.tempo), state_.beats, counter, blocks);
        log.WriteBlock(state_.tempo, state_.beats, state_.pace, CTimes1->text().toInt());

        if (state_.interrupt && TrainingRunning) {
            // The learner's next values, block after block, until the interrupt is cleared.
            counter = 1;
            state_.tempo = state_.nextTempo >= kLowestTempo ? state_.nextTempo : state_.tempo;
            state_.beats = state_.nextBeats;
            state_.measures = state_.nextMeasures;
            state_.pace = state_.nextPace;
            ShowCurrentValues();
            continue;
        }
        if (state_.measures > 0 || !TrainingRunning) break;
    }

    if (state_.linkedTimer && TrainingRunning) {
        // The countdown's last tick finishes the training.
        PlayEffectSlot(kEffectBeep);
        while (TrainingRunning) {
            h.ProcessMessages();
            if (!TrainingRunning) break;
            WaitAtMost(kWatchStepMs);
        }
    }

    CTimes1->setText("0");
    fields_->ShowCounter("0");
    StopBackgroundTimer();
    cgTimer->SetProgress(0);
    log.Close();
    if (TrainingRunning) FinishTraining();
    PlayEffectSlot(kEffectEnd);
}

void TToolsWindow::RunScript() {
    state_.offBeatSoundOff = 0;
    state_.announcementsOff = 0;
    ShowMark(RythmSoundChecked, 0);
    ShowMark(PaceGuideChecked, 0);
    PlayEffectSlot(kEffectAccent);

    const int32_t start = state_.scrollTop + state_.selectedRow;
    int32_t next = start + 1;
    for (int32_t r = start; r >= 0 && r < script_.endIndex && r < kScriptSlots; ++r) {
        state_.interrupt = 0;
        ShowMark(WarikomiChecked, 0);
        state_.currentLine = r;

        // The line in view: four rows above it where the list allows.
        const int32_t end = script_.endIndex;
        if (end < 9 || r < 4)
            state_.scrollTop = 0;
        else if (r >= end - 4)
            state_.scrollTop = end - 8;
        else
            state_.scrollTop = r - 4;
        DrawList();
        if (scbMLIST) scbMLIST->setEnabled(false);  // the list stays where the run puts it
        if (IndiCM) {
            IndiCM->move(IndiCM->x(), 275 + 28 * (r - state_.scrollTop));
            IndiCM->show();
        }

        ScriptLine& line = script_.lines[static_cast<size_t>(r)];
        const int32_t command = line.command;
        switch (command) {
            case kCmdMTRN: {
                if (r == next) {
                    // What the learner typed into the next values while the block before ran.
                    line.numbers[0] = BoxNumber(NTempo, 60);
                    line.numbers[1] = BoxNumber(NRythm, 3);
                    line.numbers[3] = BoxNumber(NTimes0, 10);
                    line.numbers[2] = state_.nextPace;
                }
                state_.tempo = line.Tempo();
                state_.beats = line.Beats();
                state_.measures = line.Measures();
                state_.pace = line.Pace();
                ShowCurrentValues();
                LookAhead(r, next);
                if (state_.tempo <= kSkipTempo) break;  // left out from the next-value box
                if (state_.announcementsOff) {
                    PlayEffectSlot(kEffectBeep);
                    PumpWait(kBeepPauseMs);
                } else if (r > start) {
                    const ScriptLine& before = script_.lines[static_cast<size_t>(r - 1)];
                    Announce(ChooseGuideFile(before.Beats(), before.Tempo(), before.Pace()));
                } else {
                    Announce(ChooseGuideFile(-1, -1, -1));
                }
                int32_t counter = 1;
                RunMeasures(BeatMsOf(state_.tempo), state_.beats, counter, state_.measures);
                break;
            }
            case kCmdM_ON:
                state_.announcementsOff = 0;
                ShowMark(PaceGuideChecked, 0);
                break;
            case kCmdM_OF:
                state_.announcementsOff = 1;
                ShowMark(PaceGuideChecked, 1);
                break;
            case kCmdS_ON:
                state_.offBeatSoundOff = 0;
                ShowMark(RythmSoundChecked, 0);
                break;
            case kCmdS_OF:
                state_.offBeatSoundOff = 1;
                ShowMark(RythmSoundChecked, 1);
                break;
            case kCmdT_BP:
                StartSignalNow();
                if (TrainingRunning) StartBackgroundTimer(line.numbers[0]);
                break;
            case kCmdT_NB:
                PlayEffectSlot(kEffectBeep);
                StartBackgroundTimer(line.numbers[0]);
                break;
            case kCmdTEND: {
                Host& h = host();
                while (!state_.timerFinished && TrainingRunning) {
                    h.ProcessMessages();
                    if (state_.timerFinished || !TrainingRunning) break;
                    WaitAtMost(kWatchStepMs);
                }
                StopBackgroundTimer();
                edtTimer->setText("0");
                break;
            }
            case kCmdSMSP:
            case kCmdRDSP:
            case kCmdPGSP: {
                TrainingEntry& e = CurrentEntry();
                e.param(1) = command - kCmdSMSP;
                e.param(2) = line.numbers[0];
                if (OpenBookCheck) OpenBookCheck();
                break;
            }
            case kCmdM_SM:
                PlayGuideVoice(kGuideSmooth);
                break;
            case kCmdM_PG:
                PlayGuideVoice(kGuidePageCatch);
                break;
            case kCmdSDST:
                StartSignalNow();
                break;
            case kCmdSDPI:
                PlayEffectSlot(kEffectEnd);
                PumpWait(500);
                break;
            case kCmdSDPP:
                PlayEffectSlot(kEffectBeep);
                PumpWait(500);
                break;
            case kCmdSTPD:
                host().MessageBox(
                    sjis::ToUtf8(line.text) + "\n\n準備ができたら「OK」をクリックしてください。",
                    "スタンバイ", MsgIcon::Information, MsgButtons::Ok);
                break;
            default:  // "END_" and unknown keywords
                break;
        }
        if (!TrainingRunning) break;
        if (command != kCmdMTRN) LookAhead(r, next);
    }

    PlayEffectSlot(kEffectEnd);
    if (TrainingRunning) FinishTraining();
    state_.interrupt = 0;
    ShowMark(WarikomiChecked, 0);
}

void TToolsWindow::LookAhead(int32_t r, int32_t& next) {
    const int32_t last = std::min(script_.endIndex - 1, kScriptSlots - 1);
    if (r >= last) return;
    for (int32_t j = r + 1; j <= last; ++j) {
        const ScriptLine& line = script_.lines[static_cast<size_t>(j)];
        if (line.command != kCmdMTRN) continue;
        next = j;
        state_.nextTempo = line.Tempo();
        state_.nextBeats = line.Beats();
        state_.nextMeasures = line.Measures();
        state_.nextPace = line.Pace();
        ShowNextValues();
        return;
    }
}

// ---- The metronome engine ----

void TToolsWindow::RunMeasures(int32_t beatMs, int32_t beatsPerMeasure, int32_t& counter,
                               int32_t blocksLeft) {
    int32_t prevBeats = state_.beats, prevTempo = state_.tempo, prevPace = state_.pace;
    TrainingClock.Start();
    int32_t beat = 1;
    while (TrainingRunning) {
        // The end of the block: over, or on at once with the next values.
        if (state_.measures != 0 && counter > state_.measures) {
            if (state_.mode == kToolMetronome || !state_.interrupt) return;
            state_.interrupt = 0;
            ShowMark(WarikomiChecked, 0);
            if (state_.nextTempo >= kLowestTempo) state_.tempo = state_.nextTempo;
            state_.beats = state_.nextBeats;
            state_.measures = state_.nextMeasures;
            state_.pace = state_.nextPace;
            beatMs = BeatMsOf(state_.tempo);
            beatsPerMeasure = state_.beats;
            counter = 1;
            ShowCurrentValues();
            const int32_t following = state_.currentLine + 1;
            if (following < script_.endIndex && following < kScriptSlots &&
                script_.lines[static_cast<size_t>(following)].command == kCmdMTRN) {
                const ScriptLine& line = script_.lines[static_cast<size_t>(following)];
                state_.nextTempo = line.Tempo();
                state_.nextBeats = line.Beats();
                state_.nextMeasures = line.Measures();
                state_.nextPace = line.Pace();
                ShowNextValues();
            }
            if (!state_.announcementsOff &&
                Announce(ChooseGuideFile(prevBeats, prevTempo, prevPace))) {
                counter = 1;
            } else {
                PlayEffectSlot(kEffectBeep);
                PumpWait(kBeepPauseMs);
            }
            prevBeats = state_.beats;
            prevTempo = state_.tempo;
            prevPace = state_.pace;
            if (!TrainingRunning) return;
            TrainingClock.Start();
        }
        // An endless metronome comes back after every measure.
        if (state_.measures == 0 && blocksLeft == 0) return;

        CTimes1->setText(QString::number(counter));
        fields_->ShowCounter(CTimes1->text());

        if (beat == 1)
            PlayEffectSlot(kEffectAccent);
        else if (!state_.offBeatSoundOff)
            PlayEffectSlot(kEffectBeat);

        if (++beat > beatsPerMeasure) {
            beat = 1;
            --blocksLeft;
            ++counter;
            // What the learner typed into the current values during the measure.
            bool changed = false;
            const int32_t tempo = BoxNumber(CTempo, 60);
            const int32_t beats = BoxNumber(CRythm, 6);
            const int32_t measures = BoxNumber(CTimes0, 10);
            // A tempo below the boxes' range is not taken: the metronome keeps beating at the
            // tempo it has until a usable one is typed.
            if (tempo != state_.tempo && tempo >= kLowestTempo) {
                state_.tempo = tempo;
                beatMs = BeatMsOf(tempo);
                changed = true;
            }
            if (beats != state_.beats) {
                state_.beats = beats;
                beatsPerMeasure = beats;
                changed = true;
            }
            if (measures != state_.measures) {
                state_.measures = measures;
                changed = true;
            }
            const QString time = BlockTimeText(state_.measures, state_.beats, state_.tempo);
            CTime->setText(time);
            fields_->ShowMetronomeTime(time);
            if (changed) {
                if (state_.announcementsOff) {
                    PlayEffectSlot(kEffectBeep);
                    PumpWait(kBeepPauseMs);
                } else {
                    if (Announce(ChooseGuideFile(prevBeats, prevTempo, prevPace))) counter = 1;
                    prevBeats = state_.beats;
                    prevTempo = state_.tempo;
                    prevPace = state_.pace;
                }
            }
        }
        WaitBeat(static_cast<uint32_t>(beatMs));
    }
}

void TToolsWindow::WaitBeat(uint32_t beatMs) {
    Host& h = host();
    while (TrainingClock.ElapsedMs() < beatMs) {
        h.ProcessMessages();
        if (!TrainingRunning) return;
        if (TrainingClock.ElapsedMs() >= beatMs) break;
        // Recomputed each pass: a handler may have restarted the clock.
        h.WaitForMessages(ClockDeadline(TrainingClock, beatMs));
    }
    TrainingClock.Start();
}

// ---- Announcements ----

int32_t TToolsWindow::ChooseGuideFile(int32_t prevBeats, int32_t prevTempo,
                                      int32_t prevPace) const {
    if (state_.beats == prevBeats && state_.pace == prevPace) {
        if (state_.tempo > prevTempo) return kGuideFaster;
        if (state_.tempo < prevTempo) return kGuideSlower;
        return kGuideNone;
    }
    // Beats and pace outside the announced ones (a number typed past the boxes' range) have no
    // voice.
    if (state_.beats < 1 || state_.beats > 8 || state_.pace < 0 || state_.pace > 3)
        return kGuideNone;
    const int32_t i = (8 - state_.beats) * 2 + state_.pace;
    return i <= 17 ? i : kGuideNone;
}

bool TToolsWindow::Announce(int32_t i) {
    std::filesystem::path file;
    if (!GuideFile(i, &file)) return false;
    PumpWait(kAnnouncementLeadMs);
    if (TrainingRunning) PlayVoice(file, kVoiceLimitMs);
    return true;
}

// ---- The background countdown ----

void TToolsWindow::StartBackgroundTimer(int32_t seconds) {
    edtTimer->setText(QString::number(seconds));
    state_.timerFinished = 0;
    state_.timerStart = host().TickMs();
    StopBackgroundTimer();
    rendouTimer_ = host().StartTimer(kRendouIntervalMs, [this] { BackgroundTimerTick(); });
    const int32_t maximum = std::max(seconds, 0) * 10;
    cgTimer->SetMaxValue(maximum);
    cgTimer->SetProgress(0);
    fields_->ShowTimer(QString::number(seconds));
    fields_->SetGauge(0, maximum);
}

void TToolsWindow::BackgroundTimerTick() {
    const uint32_t elapsed = host().TickMs() - state_.timerStart;
    const int32_t maximum = cgTimer->MaxValue();
    const int32_t progress = static_cast<int32_t>(std::min<uint32_t>(elapsed / 100, INT32_MAX));
    cgTimer->SetProgress(progress);
    fields_->SetGauge(std::min(progress, std::max(maximum, 0)), maximum);
    const int64_t remaining =
        std::max<int64_t>(maximum / 10 - static_cast<int64_t>(elapsed / 1000), 0);
    edtTimer->setText(QString::number(remaining));
    fields_->ShowTimer(edtTimer->text());

    if (cgTimer->Progress() != cgTimer->MaxValue()) return;
    if (state_.mode == kToolScript)
        state_.timerFinished = 1;
    else if (TrainingRunning)
        FinishTraining();  // the linked metronome ends with its countdown
}

void TToolsWindow::StopBackgroundTimer() {
    if (rendouTimer_ == 0) return;
    host().StopTimer(rendouTimer_);
    rendouTimer_ = 0;
}

}  // namespace lumetra
