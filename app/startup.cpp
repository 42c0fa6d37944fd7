#include "app/startup.h"

#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/run_folder_guard.h"
#include "app/settings/settings.h"
#include "app/training_windows.h"
#include "curriculum/catalogue.h"
#include "engine/button_layout.h"
#include "engine/control_panel.h"
#include "engine/launcher_slots.h"
#include "engine/main_window.h"
#include "engine/peer_slots.h"
#include "exercises/fast_listening.h"
#include "exercises/registry.h"
#include "exercises/scatter.h"
#include "guidance/lm_navi.h"
#include "launcher/top_panel.h"
#include "platform/fonts.h"
#include "platform/host.h"
#include "platform/paths.h"
#if LUMETRA_HAVE_SOUND
#include "sound/sound_effects.h"
#endif
#include "text/chase.h"
#include "text/training_text.h"
#include "tools/tools_window.h"

namespace lumetra {

namespace {

constexpr const char* kTitle = "Lumetra in 30days";

// Prints the start-up marker once, when the launcher is first painted.
class LauncherShownMarker : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !printed_) {
            printed_ = true;
            std::printf("%s\n", kLauncherShownMarker);
            std::fflush(stdout);
            watched->removeEventFilter(this);
        }
        return false;
    }

  private:
    bool printed_ = false;
};

// The launcher's peers for the sound effects, the guidance browser and the end of the run (the
// training and tools windows' peers are filled by their owner, TrainingWindows). The guidance
// browser is made when it is first opened (its pictures are a few megabytes, and most starts
// never show it).
TopPanelPeers LauncherPeers(std::unique_ptr<TLMNavi>* navi, QApplication& app) {
    TopPanelPeers p;
#if LUMETRA_HAVE_SOUND
    p.SwitchSoundEffects = [](int on) { SwitchSoundEffects(on); };
    p.PlayEffect = [](int effect) { PlayEffect(effect); };
#else
    p.PlayEffect = [](int effect) { PlayEffectSlot(effect); };
#endif
    p.GuidanceVisible = [navi] { return *navi && (*navi)->isVisible(); };
    p.LoadGuidancePage = [navi] {
        if (*navi) (*navi)->LoadGuidancePage();
    };
    p.ToggleGuidance = [navi] {
        if (!*navi) *navi = std::make_unique<TLMNavi>();
        if ((*navi)->isVisible()) {
            (*navi)->hide();
        } else {
            (*navi)->show();
            (*navi)->raise();
        }
    };
    p.Closed = [&app] { app.quit(); };
    return p;
}

}  // namespace

LumetraApplication::LumetraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(kTitle);
    setApplicationDisplayName(kTitle);
    // Only the launcher's exit ends the program; hiding the last visible window does not.
    setQuitOnLastWindowClosed(false);
}

// The control panel's reach into the exercises: the count of a scatter word file beside its
// name, the chase laid out again when its character size changes, and the listening playback's
// speed and volume.
void ConnectControlPanel(TMainWindow& window) {
    if (!window.controlPanel) return;
    ControlPanelHooks& h = window.controlPanel->Hooks();
    h.ScatWordCount = [](const std::filesystem::path& file) { return CountScatWords(file); };
    h.RelayoutChase = [] { ChasePrepare(); };  // clears both surfaces first
    h.AudioPlaying = [] { return ListeningPlaying(); };
    h.SetPlaybackSpeed = [](int32_t tenths) { SetAudioSpeed(tenths); };
    h.SetMixVolume = [](int32_t volume) { SetAudioVolume(volume); };
}

std::string ExceptionBoxText(std::exception_ptr e) {
    // The box speaks to the learner; what a library said goes to the standard error only.
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "TAV2008: %s\n", ex.what());
    } catch (...) {
    }
    return "予期しないエラーが発生しました。";
}

bool GuardedDelivery(const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (...) {
        host().MessageBox(ExceptionBoxText(std::current_exception()), kTitle, MsgIcon::Error,
                          MsgButtons::Ok);
        return false;
    }
}

bool LumetraApplication::notify(QObject* receiver, QEvent* event) {
    return GuardedDelivery([&] { return QApplication::notify(receiver, event); });
}

int RunTrainer(QApplication& app, const std::filesystem::path& startFolder) {
    StartFolder = startFolder;
    std::error_code ec;
    std::filesystem::current_path(StartFolder, ec);
    // One trainer per folder of the learner's data: a later start hands over before anything is
    // read or written.
    const std::filesystem::path writable = WritableFolder();
    std::filesystem::create_directories(writable, ec);
    RunFolderGuard guard(writable);
    if (guard.AnotherIsRunning()) return guard.HandOver();
    // An installed trainer's first start gives the learner's own folder the shipped defaults.
    paths::SeedWritableFolder(StartFolder, writable);
    LoadSettings();
    guard.RemoveLeftovers();
    // The Windows-era face names of the data and the learners' files, onto the shipped fonts.
    fonts::InstallFontSubstitutions();
    // Without a Japanese font the training screen draws nothing readable: say so, then go on.
    fonts::WarnWhenNoJapaneseFont();
    // The services the launcher's user reload and the training window reach through slots.
    InstallTrainingTextHooks();
    RegisterExercises();
#if LUMETRA_HAVE_SOUND
    if (!PeerSlots.PlayEffect) PeerSlots.PlayEffect = [](int32_t effect) { PlayEffect(effect); };
    if (!PeerSlots.StartSignal) PeerSlots.StartSignal = [] { StartSignal(); };
    if (!PeerSlots.PlayBeep) PeerSlots.PlayBeep = [] { PlayBeep(); };
#endif

    std::unique_ptr<TLMNavi> guidance;
    auto launcher = std::make_unique<TTopPanel>(LauncherPeers(&guidance, app));
    if (launcher->LayoutFileMissing()) return 1;
    LauncherSlots.PlaceSelection = [p = launcher.get()] { p->PlaceSelection(); };
    LauncherSlots.DrawMenuList = [p = launcher.get()] { p->DrawMenuList(); };
    LauncherSlots.DrawStartReleased = [p = launcher.get()] { p->DrawStartReleased(); };
    LauncherSlots.SectionLength = [p = launcher.get()](int32_t s) { return p->SectionLength(s); };
    LauncherSlots.ShowLauncher = [p = launcher.get()] { p->show(); };

    // The training and tools windows are made when first needed. A control panel without its
    // layout file still ends the program here, before the learner has done anything that a
    // fatal end later would lose.
    if (ReadButtonLayout(paths::Join(StartFolder / "images", "ControlPanel.btn")).status !=
        ButtonLayout::Status::Ok)
        ShowFatalError(kLayoutFileMissingText, "");
    TrainingWindows windows(*launcher);

    LauncherShownMarker marker;
    if (std::getenv(kStartupMarkerVariable)) launcher->installEventFilter(&marker);
    launcher->show();
    // A scripted entry selected at start shows its tools at once.
    if (CatalogueRow(CurrentEntry().kind).scripted != 0) {
        if (TToolsWindow* tools = windows.Tools()) tools->PrepareTools();
    }
    const int code = app.exec();

    LauncherSlots = {};
    guidance.reset();
    windows.Close();  // the tools window, then the training window
    launcher.reset();
    return code;
}

}  // namespace lumetra
