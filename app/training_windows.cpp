#include "app/training_windows.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/startup.h"
#include "app/tools_wiring.h"
#include "engine/controller.h"
#include "engine/launcher_slots.h"
#include "engine/main_window.h"
#include "exercises/book_check.h"
#include "launcher/top_panel.h"
#include "tools/tools_window.h"

namespace lumetra {

namespace {

// The training screen in global coordinates, which the tools window centres on when it has no
// stored place: the monitor the training window is on (the primary one before it is made).
QRect TrainingScreenArea(const QWidget* trainingWindow) {
    const QScreen* screen = trainingWindow ? trainingWindow->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

TrainingWindows::TrainingWindows(TTopPanel& launcher) : launcher_(&launcher) {
    ConnectPeers();
}

TrainingWindows::~TrainingWindows() {
    Close();
}

TMainWindow* TrainingWindows::Training() {
    if (closed_) return nullptr;
    if (!training_) {
        training_ = std::make_unique<TMainWindow>();
        ConnectControlPanel(*training_);
        struct Making {
            bool& flag;
            explicit Making(bool& f) : flag(f) { flag = true; }
            ~Making() { flag = false; }
        } making{makingTraining_};
        // Sized to its monitor, then PrepareEntry for the selected entry.
        training_->LayoutMainWindow();
    }
    return training_.get();
}

TToolsWindow* TrainingWindows::Tools() {
    if (closed_) return nullptr;
    if (!tools_) {
        tools_ = std::make_unique<TToolsWindow>(TrainingScreenArea(training_.get()));
        tools_->PassKeyToTraining = [this](int key, Qt::KeyboardModifiers modifiers) {
            if (TMainWindow* w = Training()) w->FormKeyDown(key, modifiers);
        };
        if (launcher_) {
            tools_->OpenBookCheck = [l = launcher_] {
                if (l) RunBookCheckDialog(l->frameGeometry());
            };
            AttachToolsToLauncher(*launcher_, *tools_);
        }
    }
    return tools_.get();
}

void TrainingWindows::ConnectPeers() {
    TopPanelPeers& p = launcher_->Peers();
    p.TrainingWindowVisible = [this] { return training_ && training_->isVisible(); };
    p.ShowTrainingWindow = [this] {
        if (TMainWindow* w = Training()) w->ShowForEntry();
    };
    p.LayoutMainWindow = [this] {
        if (training_) training_->LayoutMainWindow();
    };
    p.PrepareEntry = [this] {
        if (training_) training_->PrepareEntry();
    };
    p.RefreshInfoPanel = [this] {
        if (training_) training_->RefreshInfoPanel();
    };
    p.HideTrainingWindow = [this] {
        if (training_) training_->hide();
    };
    p.StartTraining = [this] {
        if (TMainWindow* w = Training()) w->StartTraining();
    };
    p.FinishTraining = [] { FinishTraining(); };  // without a window: the state only
    ConnectLauncherAndTools(*launcher_,
                            [this](bool make) { return make ? Tools() : tools_.get(); });

    // While the training window is being made, its preparation of a scripted entry (hide the
    // training window with the tools window, then load the entry's tools) would throw away what
    // the learner typed into the tools window since it was prepared.
    LauncherSlots.HideToolsWindow = [this] {
        if (tools_ && !makingTraining_) tools_->hide();
    };
    LauncherSlots.PrepareTools = [this] {
        if (makingTraining_ && tools_) return;
        if (TToolsWindow* t = Tools()) t->PrepareTools();
    };
    LauncherSlots.StoreToolSettings = [this] {
        if (tools_) tools_->StoreToolSettings();
    };
    LauncherSlots.RunTool = [this] {
        if (TToolsWindow* t = Tools()) t->RunTool();
    };
}

void TrainingWindows::Close() {
    if (closed_) return;
    closed_ = true;
    tools_.reset();
    training_.reset();
    for (auto* slot : {&LauncherSlots.HideToolsWindow, &LauncherSlots.PrepareTools,
                       &LauncherSlots.StoreToolSettings, &LauncherSlots.RunTool})
        *slot = nullptr;
    if (!launcher_) return;
    TopPanelPeers& p = launcher_->Peers();
    p.TrainingWindowVisible = nullptr;
    p.ShowTrainingWindow = nullptr;
    p.LayoutMainWindow = nullptr;
    p.PrepareEntry = nullptr;
    p.RefreshInfoPanel = nullptr;
    p.HideTrainingWindow = nullptr;
    p.StartTraining = nullptr;
    p.FinishTraining = nullptr;
    p.RefreshTools = nullptr;
    p.StoreToolSettings = nullptr;
    p.SelectTool = nullptr;
    p.FetchToolValues = nullptr;
    p.HandBackToolValues = nullptr;
    p.ToolsWindowVisible = nullptr;
    p.ShowToolsWindow = nullptr;
    p.HideToolsWindow = nullptr;
}

}  // namespace lumetra
