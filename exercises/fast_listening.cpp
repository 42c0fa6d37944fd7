/*
 * Plays the entry's recording through a library loaded at run time and starts it again whenever it
 * ends. Start loads the library, passes on speed and volume and calls StartPlayback, which also
 * opens the text next to the recording. The library's end notice is posted to the user-interface
 * thread, where PlaybackEnded stops the playback and starts the next round. Finish takes the same
 * path without a restart and then unloads. All of this shares the state S, in which the function
 * pointers may be used only while the library is loaded.
 */
#include "exercises/fast_listening.h"

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "app/settings/settings.h"
#include "curriculum/catalogue.h"
#include "curriculum/curriculum_hooks.h"
#include "engine/controller.h"
#include "engine/exercise.h"
#include "engine/peer_slots.h"
#include "engine/timing/timing.h"
#include "platform/host.h"
#include "platform/library.h"
#include "platform/paths.h"
#include "text/screen_writer.h"
#include "text/training_text.h"

#if LUMETRA_HAVE_CONTROL_PANEL
#include "engine/control_panel.h"
#include "engine/main_window.h"
#endif

namespace lumetra {

namespace {

constexpr const char* kLibraryFile = "libAudioLib.so";
constexpr int32_t kNotifySuccessful = 1;
constexpr int32_t kNotifyFailure = 8;

using NotifyFn = void (*)(intptr_t window, int32_t status, void* user);

// The library's functions as the program calls them; any of them may be missing.
struct AudioLibApi {
    int32_t (*initSA)() = nullptr;
    int32_t (*Create)() = nullptr;
    int32_t (*GetLastError)() = nullptr;
    int32_t (*SetFileName)(const char*) = nullptr;
    int32_t (*GetPlaySec)(int32_t) = nullptr;
    int32_t (*GetAudioType)() = nullptr;
    int32_t (*GetPlayBytes)(int32_t) = nullptr;
    int32_t (*SetSpeed)(int32_t) = nullptr;
    int32_t (*SetMixVolume)(int32_t) = nullptr;
    int32_t (*GetMixVolume)() = nullptr;
    int32_t (*SetPlayPoint)(int32_t) = nullptr;
    int32_t (*Play)(intptr_t, int32_t, int32_t) = nullptr;
    int32_t (*Pause)() = nullptr;
    int32_t (*Restart)() = nullptr;
    int32_t (*Stop)() = nullptr;
    void (*Delete)() = nullptr;
    void (*SetNotify)(NotifyFn, void*) = nullptr;
};

// The playback as the user-interface thread sees it. A paused recording still counts as playing,
// so paused has a meaning only together with playing.
struct PlaybackState {
    std::unique_ptr<SharedLibrary> AudioLibHandle;
    AudioLibApi api;
    bool playing = false;
    bool paused = false;
    bool repeatPlayback = false;
    // Set while SetAudioFile works, so that a nested call returns at once.
    bool settingFile = false;
    // Numbers each start of playback; the end notice of an earlier one is ignored.
    intptr_t playSerial = 0;
    std::filesystem::path folder;
};

PlaybackState S;

const char* const kErrorCaption = "ハイパーリスニングのエラー";

const char* ErrorMessage(int32_t code) {
    switch (code) {
        case 1:
            return "不明なエラーが発生しました。";
        case 2:
            return "再生用デバイスハンドルは無効です。";
        case 4:
            return "不正なパラメータが渡されました。";
        case 6:
            return "ファイルの読み込み中にエラーが発生しました。";
        case 7:
            return "メモリが不足しています。他のソフトウェアを終了させてから実行してください。";
        case 8:
            return "ファイルが壊れている可能性があります。";
        case 9:
            return "デバイスドライバが存在しません。";
        case 10:
            return "サポートされていないウェーブフォームオーディオ形式でオープンしようとしました。";
        case 11:
            return "指定されたリソースはすでに割り当てられています。";
        case 12:
            return "ファイルがオープンされていません。";
        case 13:
            return "再生用threadがありません。";
        // Codes without a text of their own give an empty string, not null.
        default:
            return "";
    }
}

bool Loaded() {
    return S.AudioLibHandle != nullptr;
}

// The order matters: notices are switched off and the player is deleted while the functions can
// still be called, then the pointers are cleared, and only then is the library closed. With
// nothing loaded this just resets the state, so it may be called at any time.
void UnloadAudioLib() {
    if (S.AudioLibHandle) {
        if (S.api.SetNotify) S.api.SetNotify(nullptr, nullptr);
        if (S.api.Delete) S.api.Delete();
    }
    S.api = AudioLibApi{};
    S.AudioLibHandle.reset();
    S.playing = false;
    S.paused = false;
}

// A reported error is shown and then unloads the library. After this call a caller must not assume
// that the library or its functions are still there.
void CheckAudioError() {
    if (!Loaded() || !S.api.GetLastError) return;
    const int32_t code = S.api.GetLastError();
    // These codes pass without a message and leave the library loaded.
    if (code == 0 || code == 3 || code == 5) return;
    host().MessageBox(ErrorMessage(code), kErrorCaption, MsgIcon::Error, MsgButtons::Ok);
    UnloadAudioLib();
}

void PlaybackEnded(bool mayRestart);

// Runs on the user-interface thread for each end notice the library gives.
void AudioMessageHook(intptr_t serial, int32_t status) {
    // A notice may wait in the message queue while a new playback starts. If number 1 ends but
    // number 2 is already playing, the serials differ and the late notice can't stop number 2.
    if (!S.playing || serial != S.playSerial) return;
    if (status == kNotifySuccessful || status == kNotifyFailure) PlaybackEnded(true);
}

// Called by the library from its output thread: the notice goes to the user-interface thread.
void OnLibraryNotify(intptr_t window, int32_t status, void* user) {
    // The first argument is the serial that StartPlayback gave to Play, not a window. It is
    // captured by value because the posted call runs later, and user is the host registered in
    // LoadAudioLib.
    static_cast<Host*>(user)->Post([window, status] { AudioMessageHook(window, status); });
}

void LoadAudioLib() {
    // Starts from a clean state, whatever an earlier run left loaded.
    UnloadAudioLib();
    std::error_code ec;
    // The error code overload keeps a missing start folder from throwing; loading goes on in the
    // current folder.
    std::filesystem::current_path(StartFolder, ec);
    std::string why;
    S.AudioLibHandle = S.folder.empty() ? SharedLibrary::OpenBesideProgram(kLibraryFile, &why)
                                        : SharedLibrary::Open(S.folder / kLibraryFile, &why);
    if (!S.AudioLibHandle) {
        host().MessageBox("AudioLib.dllのロードに失敗しました。", "エラー", MsgIcon::Error,
                          MsgButtons::Ok);
        return;
    }
    const SharedLibrary& lib = *S.AudioLibHandle;
    AudioLibApi& a = S.api;
    a.initSA = lib.ResolveAs<decltype(a.initSA)>("initSA");
    a.Create = lib.ResolveAs<decltype(a.Create)>("AUD_Create");
    a.GetLastError = lib.ResolveAs<decltype(a.GetLastError)>("AUD_GetLastError");
    a.SetFileName = lib.ResolveAs<decltype(a.SetFileName)>("AUD_SetFileName");
    a.GetPlaySec = lib.ResolveAs<decltype(a.GetPlaySec)>("AUD_GetPlaySec");
    a.GetAudioType = lib.ResolveAs<decltype(a.GetAudioType)>("AUD_GetAudioType");
    a.GetPlayBytes = lib.ResolveAs<decltype(a.GetPlayBytes)>("AUD_GetPlayBytes");
    a.SetSpeed = lib.ResolveAs<decltype(a.SetSpeed)>("AUD_SetSpeed");
    a.SetMixVolume = lib.ResolveAs<decltype(a.SetMixVolume)>("AUD_SetMixVolume");
    a.GetMixVolume = lib.ResolveAs<decltype(a.GetMixVolume)>("AUD_GetMixVolume");
    a.SetPlayPoint = lib.ResolveAs<decltype(a.SetPlayPoint)>("AUD_SetPlayPoint");
    a.Play = lib.ResolveAs<decltype(a.Play)>("AUD_Play");
    a.Pause = lib.ResolveAs<decltype(a.Pause)>("AUD_Pause");
    a.Restart = lib.ResolveAs<decltype(a.Restart)>("AUD_Restart");
    a.Stop = lib.ResolveAs<decltype(a.Stop)>("AUD_Stop");
    a.Delete = lib.ResolveAs<decltype(a.Delete)>("AUD_Delete");
    a.SetNotify = lib.ResolveAs<decltype(a.SetNotify)>("AUD_SetNotify");
    // The hook is installed before the player is created, and the host goes along as the user
    // pointer that OnLibraryNotify casts back.
    if (a.SetNotify) a.SetNotify(&OnLibraryNotify, &host());
    if (a.Create) {
        if (a.initSA) a.initSA();
        a.Create();
        // This may close the library, so lib must not be used after it.
        CheckAudioError();
    }
}

// The entry's recording: a relative name is looked for in the start folder, then in the
// contents folder (where the file dialog keeps the names it stores).
std::filesystem::path RecordingPath(const TrainingEntry& e) {
    if (e.file.empty()) return {};
    const std::filesystem::path fromStart = paths::Join(StartFolder, e.file);
    if (paths::FileExists(fromStart)) return paths::Resolve(fromStart);
    const std::filesystem::path fromContents = paths::Join(ContentsFolder, e.file);
    if (paths::FileExists(fromContents)) return paths::Resolve(fromContents);
    // Found in neither folder: the path is returned all the same, and the caller has to check that
    // the file exists.
    return fromStart;
}

// Only the extension changes: lesson.wav leads to lesson.txt in the same folder.
std::filesystem::path TextBeside(const std::filesystem::path& recording) {
    std::filesystem::path text = recording;
    text.replace_extension(".txt");
    return paths::Resolve(text);
}

bool ChooseAudioFile(TrainingEntry& e) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = "音声ファイルの設定";
    request.filter =
        "音声ファイル|*.wav;*.ogg;*.aif*;*.au;*.snd;*.asf;*.wma|Video音声|*.avi;*.mpg;*.mpe*;"
        "*.m1v;*.asf;*.wmv;*.qt;*.mov;*.dat|オーディオCD(*.cda)|*.cda|すべて表示|*.*";
    request.startFolder = ContentsFolder;
    request.mustExist = true;
    const std::optional<std::filesystem::path> chosen = host().FileDialog(request);
    // Cancelling, like a file that can't be found, returns false and leaves the entry's file name
    // as it was.
    if (!chosen) return false;
    if (!paths::FileExists(*chosen)) {
        host().MessageBox("指定されたファイルが見つかりません。", "確認", MsgIcon::Warning,
                          MsgButtons::Ok);
        return false;
    }
    e.file = paths::ToStored(std::filesystem::absolute(paths::Resolve(*chosen)));
    return true;
}

void SetAudioFile(const std::filesystem::path& file) {
    if (S.settingFile) return;
    S.settingFile = true;
    if (Loaded() && S.api.SetFileName) {
        // The string needs a name of its own so that its characters outlive the call.
        const std::string stored = paths::ToStored(file);
        S.api.SetFileName(stored.c_str());
        // Asked for the library's sake (it measures the file); the program does not use them.
        if (S.api.GetPlaySec) {
            int32_t length = S.api.GetPlaySec(-1);
            if (!S.api.GetAudioType || S.api.GetAudioType() != 1) length *= 10;
            (void)length;
        }
        if (S.api.GetPlayBytes) (void)S.api.GetPlayBytes(-1);
    }
    S.settingFile = false;
}

// False when the recording is missing and the learner chose none.
bool StartPlayback(TrainingEntry& e) {
    S.repeatPlayback = true;
    std::filesystem::path recording = RecordingPath(e);
    if (recording.empty() || !paths::FileExists(recording)) {
        if (!ChooseAudioFile(e)) return false;
        // The name in the entry has changed, so the path is worked out again.
        recording = RecordingPath(e);
    }
    SetAudioFile(recording);
    const std::filesystem::path text = TextBeside(recording);
    // The text is optional; without one the recording plays alone.
    if (paths::FileExists(text) && TrainingText.OpenText(paths::ToStored(text))) {
        TrainingText.ShowPage(0, 24);
        CopyToScreen(-1, 0, 0, 0);
    }
    if (!S.playing && Loaded() && S.api.Play) {
        // The new serial is what the end notice brings back, which makes notices of earlier rounds
        // out of date.
        S.api.Play(++S.playSerial, 0, 0);
        // Set before the error check, because an error there unloads the library and resets the
        // flag. The other way round, a failed start would be left marked as playing.
        S.playing = true;
        CheckAudioError();
    }
    // True means that a recording was found, not that it sounds: without the library the run goes
    // on silently.
    return true;
}

// Stops the sound, closes the text and, if allowed, begins the next round. Clearing playing is
// required for that, since StartPlayback calls Play only when nothing plays. Finish passes false
// so that ending a run doesn't start another round.
void PlaybackEnded(bool mayRestart) {
    if (S.playing && Loaded()) {
        if (S.api.Stop) S.api.Stop();
        S.playing = false;
        S.paused = false;
    }
    if (TrainingText.IsOpen()) {
        TrainingText.CloseText();
        ClearScreen(kBothSurfaces);
    }
    if (mayRestart && TrainingRunning && S.repeatPlayback) {
        // CurrentEntry is asked again because the notice carries no entry. If the recording has
        // vanished and no other is chosen, the training ends.
        if (!StartPlayback(CurrentEntry())) FinishTraining();
    }
}

void TogglePause() {
    if (S.paused) {
        if (S.playing && Loaded() && S.api.Restart) S.api.Restart();
        // Cleared even if nothing plays any more, so a stale pause can't linger.
        S.paused = false;
    } else if (S.playing && Loaded()) {
        if (S.api.Pause) S.api.Pause();
        S.paused = true;
    }
}

// The panel's speed box follows the arrow keys at once, also while it has the focus: its own key
// release then reads the speed it shows (and passes it on, as a typed speed is) instead of taking
// the old one back.
void ShowSpeedInPanel() {
#if LUMETRA_HAVE_CONTROL_PANEL
    if (TMainWindow* w = MainWindow(); w && w->controlPanel) w->controlPanel->ShowEditValue(0);
#endif
}

class FastListening : public Exercise {
  public:
    void Start(TrainingEntry& e, ExerciseWindow& window) override {
        // How a click on the screen turns the pages, for the direction of this training.
        window.ShowInstructions(ReaderDirection() == 1
                                    ? "[次のページへ]左半分←【クリック】→右半分[前のページへ]"
                                    : "[前のページへ]上半分↑【クリック】↓下半分[次のページへ]",
                                "");
        // Messages are handled during these two seconds, so the training can be stopped before the
        // wait is over.
        PumpWait(2000);
        window.HideInstructions();
        // In tenths of normal speed this is 0.5 to 6 times; a stored 3 becomes 5 and 75 becomes
        // 60.
        e.param(1) = std::clamp(e.param(1), 5, 60);
        if (!TrainingRunning) return;  // stopped during the instruction
        LoadAudioLib();
        SetAudioSpeed(e.param(1));
        SetAudioVolume(e.param(2));
        // No recording: the run ends at once, through the finish, so that the control panel
        // and the launcher leave their running state and the library is unloaded.
        if (!StartPlayback(e)) FinishTraining();
    }

    void Finish(TrainingEntry& e, ExerciseWindow& window) override {
        (void)e;
        (void)window;
        // Stopping needs the library, so it comes before the unloading.
        PlaybackEnded(false);
        UnloadAudioLib();
    }

    // The arrows change the speed within 5 to 60 even when no training runs, whereas pausing and
    // paging are left unhandled then. True tells the caller that the key was used up.
    bool Key(TrainingEntry& e, int key, bool running) override {
        switch (key) {
            case Qt::Key_Left:
                if (e.param(1) > 5) --e.param(1);
                ShowSpeedInPanel();
                return true;
            case Qt::Key_Right:
                if (e.param(1) < 60) ++e.param(1);
                ShowSpeedInPanel();
                return true;
            case Qt::Key_Space:
                if (!running) return false;
                TogglePause();
                return true;
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                if (!running) return false;
                CallHook(PeerSlots.PageStep, key == Qt::Key_PageUp ? +1 : -1);
                // The page step works on the back buffer, so the new page has to be copied to the
                // screen to be seen.
                CallHook(PeerSlots.CopyBackBufferToScreen);
                return true;
            default:
                return false;
        }
    }

    void ScreenClick(TrainingEntry& e, int32_t x, int32_t y) override {
        (void)e;
        // Pages can still be turned during a pause, as playing stays set.
        if (!S.playing || !TrainingRunning) return;
        CallHook(PeerSlots.PageStep, PageStepForClick(ReaderDirection(), x, y));
        CallHook(PeerSlots.CopyBackBufferToScreen);
    }
};

}  // namespace

bool ListeningPlaying() {
    return S.playing;
}

void SetAudioSpeed(int32_t tenths) {
    // Without the library the value is dropped; Start passes the entry's speed and volume after
    // loading.
    if (Loaded() && S.api.SetSpeed) S.api.SetSpeed(tenths);
}

void SetAudioVolume(int32_t volume) {
    if (Loaded() && S.api.SetMixVolume) S.api.SetMixVolume(volume);
}

void SetAudioLibFolder(const std::filesystem::path& folder) {
    // Takes effect at the next load, that is, at the start of the next run.
    S.folder = folder;
}

void RegisterFastListening() {
    RegisterExercise(kKindHayamimi, std::make_unique<FastListening>());
}

}  // namespace lumetra
