/*
 * Runs the image training inside a single Step call, which plays a recording or shows the
 * afterimage and keeps dispatching events while it waits. Those events can end the training, so
 * TrainingRunning is checked again after waits and dialogs before anything more is shown or
 * finished. Playback goes through VoicePlayerNow, and PlayVoice matches the end of a recording to
 * its own call by serial number. The picture is reached through a PeerSlots entry that
 * RegisterImageTraining fills.
 */
#include "exercises/image_training.h"

#include <QImage>
#include <QPainter>
#include <limits>
#include <memory>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/curriculum_hooks.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/peer_slots.h"
#include "engine/timing/timing.h"
#include "platform/host.h"
#include "platform/media_player.h"
#include "platform/paths.h"
#include "text/screen_writer.h"

namespace lumetra {

namespace {

namespace fs = std::filesystem;

// The training window's voice player.
class MediaVoicePlayer : public VoicePlayer {
  public:
    bool Start(const fs::path& file, std::function<void()> onEnd, std::string* error) override {
        if (mpVoice.Open(file) && mpVoice.Play(std::move(onEnd))) return true;
        // The reason is fetched before Close, while the player still holds the failed attempt.
        if (error) *error = mpVoice.LastError();
        mpVoice.Close();
        return false;
    }
    void Stop() override { mpVoice.Close(); }

  private:
    MediaPlayer mpVoice;
};

VoicePlayer* g_player = nullptr;
// Counts the recordings started, so the end of an earlier one is told from the current one's.
uint64_t g_playSerial = 0;
// Serial of the last recording that played to its end; PlayVoice without a limit waits for its own
// number to appear here.
uint64_t g_endedSerial = 0;

VoicePlayer& BuiltInPlayer() {
    static MediaVoicePlayer player;
    return player;
}

constexpr int32_t kLastStepOfLevel1 = 15;

// param1 0 and 1 are the spoken image trainings; 2 and above the afterimage, watched in silence.
class ImageTraining : public Exercise {
  public:
    void Start(TrainingEntry& e, ExerciseWindow& window) override {
        if (e.param(1) >= 2)
            window.ShowInstructions("表示される画像の中央の点を見つめてください。",
                                    "呼吸を整えて、リラックスして眺めましょう。");
        else
            window.ShowInstructions("このトレーニングは音声で進められます。",
                                    "心を落ち着けて聴いてください。");
    }

    StepResult Step(TrainingEntry& e, ExerciseWindow& window, bool first) override {
        if (!first) return StepResult::kIdle;  // each variant runs once, then finishes
        if (e.param(1) < 2) {
            ImageVoiceRun(e);
            return StepResult::kDone;
        }
        AfterimageRun(window);
        return StepResult::kDone;
    }

    void Finish(TrainingEntry& e, ExerciseWindow& window) override {
        (void)e;
        (void)window;
        VoicePlayerNow().Stop();
    }

  private:
    // With the built-in count-in the waits are 4500, 20000 and 2000 ms, 26.5 s together. Ending
    // the training during the count-in means the picture is never shown.
    static void AfterimageRun(ExerciseWindow& window) {
        if (PeerSlots.StartSignal) {
            PeerSlots.StartSignal();
        } else {
            PlayEffectSlot(1);
            PumpWait(4500);
        }
        if (!TrainingRunning) return;
        window.HideInstructions();
        CallHook(PeerSlots.ShowAfterimage);
        PumpWait(20000);
        if (!TrainingRunning) return;
        PlayEffectSlot(5);
        CallHook(PeerSlots.ClearScreen);
        PumpWait(2000);
        if (TrainingRunning) FinishTraining();
    }
};

}  // namespace

VoicePlayer& VoicePlayerNow() {
    return g_player ? *g_player : BuiltInPlayer();
}

// Only the pointer is kept, so the caller owns the player and must keep it alive until it is
// replaced. PlayVoice holds its reference for the whole wait, so the player must not be destroyed
// during one.
void SetVoicePlayer(VoicePlayer* player) {
    g_player = player;
}

std::string BuiltInVoiceName(int32_t step) {
    return step <= kLastStepOfLevel1 ? "ImTrn01.wav" : "ImTrn02.wav";
}

// With a limit, the end of the recording does not end the wait by itself; only the time or the end
// of the training does. True means that playback started, not that it was heard to the end.
bool PlayVoice(const fs::path& file, int64_t limitMs) {
    // Elapsed time is a 32-bit count and could never exceed the largest unsigned value, so that
    // limit counts as none.
    const bool limited = limitMs > 0 && limitMs < std::numeric_limits<uint32_t>::max();
    VoicePlayer& player = VoicePlayerNow();
    const uint64_t serial = ++g_playSerial;
    std::string error;
    const bool started = player.Start(
        file,
        [serial] {
            // A late report from an earlier recording carries an older serial and must not end the
            // current one.
            if (serial != g_playSerial) return;
            g_endedSerial = serial;
            mpVoiceNotify();
        },
        &error);
    if (!started) {
        host().MessageBox("音声ファイルを再生できません。\n" + file.string() +
                              (error.empty() ? "" : "\n" + error),
                          "エラー", MsgIcon::Error, MsgButtons::Ok);
        return false;
    }

    TrainingClock.Start();
    while (TrainingRunning) {
        host().ProcessMessages();
        // A handler may just have ended the training; going on to the wait would delay the return.
        if (!TrainingRunning) break;
        if (limited) {
            const uint32_t elapsed = TrainingClock.ElapsedMs();
            if (elapsed > limitMs) break;
            // The extra millisecond makes the wait end where elapsed > limitMs first holds: with a
            // limit of 3000 and 1000 elapsed, 2001 are left, which leads to 3001.
            const uint64_t left = static_cast<uint64_t>(limitMs) - elapsed + 1;
            host().WaitForMessages(host().CountAfterMs(host().NowCount(), left));
        } else {
            // Without a limit the wait ends with the recording (it would otherwise hold a
            // script's announcement until the training stops).
            if (g_endedSerial == serial) break;
            host().WaitForMessages(host().CountAfterMs(host().NowCount(), 1000));
        }
    }
    player.Stop();
    return true;
}

// PlayVoice can also run under another kind of exercise; there the end of a recording must leave
// the training going, and g_endedSerial alone releases the wait.
void mpVoiceNotify() {
    if (TrainingRunning && CurrentEntry().kind == kKindImage) FinishTraining();
}

// Each way out finishes the training if it is still running, including a cancelled dialog, a
// missing file and a failed playback, so the loop is not left with an exercise that has nothing to
// do.
void ImageVoiceRun(TrainingEntry& e) {
    fs::path file;
    std::string missing;
    if (e.param(1) == 0) {
        const int32_t step = UserData.UD_STEP;
        file = ContentsFolder / BuiltInVoiceName(step);
        missing = std::string(step <= kLastStepOfLevel1 ? "LEVEL 1 の" : "LEVEL 2 の") +
                  "音声ファイルが見つかりません。";
    } else {
        file = paths::Join(ContentsFolder, e.file);
        if (e.file.empty() || !paths::FileExists(file)) {
            FileDialogRequest request;
            request.mode = FileDialogRequest::Mode::Open;
            request.title = "音声ファイルを開く";
            request.filter = "音声ファイル (*.wav)|*.wav|すべて表示|*.*";
            request.startFolder = ContentsFolder;
            request.fileName = "";
            request.mustExist = true;
            const std::optional<fs::path> chosen = host().FileDialog(request);
            if (!chosen) {
                if (TrainingRunning) FinishTraining();
                return;
            }
            e.file = paths::ToStored(*chosen);
            file = *chosen;
        }
        missing = "選んだ音声ファイルが見つかりません。\n" + file.string();
    }
    // The training may have ended while the file dialog was open; then neither sound nor message
    // follows.
    if (!TrainingRunning) return;

    file = paths::Resolve(file);
    if (paths::FileExists(file))
        PlayVoice(file, 0);
    else
        host().MessageBox(missing, "確認", MsgIcon::Warning, MsgButtons::Ok);
    // When the recording played to its end, mpVoiceNotify has already finished the training, and
    // this check avoids finishing it twice.
    if (TrainingRunning) FinishTraining();
}

void ShowAfterimagePicture() {
    ClearScreen(kBothSurfaces);
    ShowScreen(1);
    const fs::path picture = paths::Resolve(StartFolder / "images" / "zanzou.bmp");
    QImage image;
    if (paths::FileExists(picture) && image.load(QString::fromStdString(picture.string()))) {
        // The picture keeps its own size. One larger than the screen gets a negative offset and
        // loses the same amount on both sides: 800 wide on 640 starts at -80.
        const int32_t w = image.width(), h = image.height();
        {
            // The painter's scope ends before the copy, so drawing on BackBuffer is complete when
            // it is read.
            QPainter p(&BackBuffer);
            p.drawImage(QRect((ScreenWidth - w) / 2, (ScreenHeight - h) / 2, w, h), image);
        }
        CopyToScreen(-1, 0, 0, 0);
    }
    RepaintScreen();
}

void RegisterImageTraining() {
    RegisterExercise(kKindImage, std::make_unique<ImageTraining>());
    // AfterimageRun shows the picture only through this slot, so replacing it changes what the
    // exercise displays.
    PeerSlots.ShowAfterimage = [] { ShowAfterimagePicture(); };
}

}  // namespace lumetra
