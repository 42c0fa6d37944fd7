#include "app/run_folder_guard.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <cstdlib>

#include "app/settings/settings.h"
#include "curriculum/step_menu_file.h"
#include "curriculum/user_data.h"
#include "engine/controller.h"
#include "engine/timing/timing.h"
#include "launcher/top_panel.h"
#include "platform/instance_channel.h"
#include "platform/instance_lock.h"
#include "platform/keyvalue.h"
#include "platform/quit_signals.h"

namespace lumetra {

namespace {

constexpr const char* kAlreadyRunningText = "Lumetra in 30days はすでに起動しています。";
// How long the running trainer has to answer a later start.
constexpr int kHandOverWaitMs = 5000;
// Passes of the orderly end on a signal.
constexpr uint32_t kStepMs = 50;
// A signal's end that has not closed the launcher by then (a box that refuses to close, a
// training that does not end) saves directly and ends.
constexpr uint32_t kGiveUpMs = 10000;
// After the launcher has closed the main loop ends at once; a wait that keeps running past this
// is left.
constexpr uint32_t kAfterCloseMs = 3000;

TTopPanel* Launcher() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* launcher = qobject_cast<TTopPanel*>(w)) return launcher;
    return nullptr;
}

}  // namespace

RunFolderGuard::RunFolderGuard(const std::filesystem::path& writableFolder)
    : folder_(writableFolder), lock_(std::make_unique<InstanceLock>(writableFolder)) {
    if (AnotherIsRunning()) return;
    if (lock_->state() == InstanceLock::State::Held)
        listener_ = std::make_unique<InstanceListener>(writableFolder);
    signals_ = std::make_unique<QuitSignals>([this](int signal) { OnSignal(signal); });
}

RunFolderGuard::~RunFolderGuard() {
    if (timer_) host().StopTimer(timer_);
}

bool RunFolderGuard::AnotherIsRunning() const {
    return lock_->state() == InstanceLock::State::HeldByAnother;
}

int RunFolderGuard::HandOver() const {
    if (!AskHolderToShow(folder_, kHandOverWaitMs))
        host().MessageBox(kAlreadyRunningText, "確認", MsgIcon::Information, MsgButtons::Ok);
    return 0;
}

void RunFolderGuard::RemoveLeftovers() const {
    if (lock_->state() != InstanceLock::State::Held) return;
    RemoveLeftoverTemporaries(folder_);
    RemoveLeftoverTemporaries(folder_ / "Data");
    const std::filesystem::path user = UserFolderPath();
    if (user.lexically_normal() != folder_.lexically_normal()) RemoveLeftoverTemporaries(user);
}

void RunFolderGuard::OnSignal(int) {
    if (ending_) return;
    ending_ = true;
    ending_since_ = host().TickMs();
    timer_ = host().StartTimer(kStepMs, [this] { Step(); });
}

void RunFolderGuard::Step() {
    // A box opened by this step (a failed save) dispatches the timer again.
    if (stepping_) return;
    stepping_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{stepping_};

    const uint32_t now = host().TickMs();
    if (closed_) {
        if (now - closed_since_ < kAfterCloseMs) return;
        lock_.reset();
        std::_Exit(exit_code_);
    }
    if (now - ending_since_ >= kGiveUpMs) {
        TrainingRunning = 0;
        const bool saved = SaveSettings() && SaveUserData() && SaveStepMenu();
        lock_.reset();
        std::_Exit(saved ? 0 : 1);
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    if (TrainingRunning) {
        // The next pass closes the launcher, once the training's loop has returned.
        FinishTraining();
        return;
    }
    TTopPanel* launcher = Launcher();
    if (!launcher) {
        // Still starting: nothing of this run needs saving.
        qApp->exit(0);
        closed_ = true;
        closed_since_ = now;
        return;
    }
    // The launcher's close goes the way of its exit button and ends the main loop. Refused, a
    // save failed and its error box has been answered.
    if (!launcher->close()) {
        exit_code_ = 1;
        qApp->exit(exit_code_);
    }
    closed_ = true;
    closed_since_ = host().TickMs();
}

}  // namespace lumetra
