#pragma once
// The training window (with its control panel) and the tools window of one run. They are made
// the first time something needs them, not at start-up: the launcher is shown before the learner
// has chosen anything, and a start that only looks at the day or exits never needs them.
//
// Everything that reaches the two windows goes through this owner: the launcher's peers for
// them, the tools slots of LauncherSlots and the tools window's keys, which go on to the training
// window. What only asks (is a window visible?), hides or stores never makes a window; what
// shows, starts, runs or edits one does.
//
// A training window made later is laid out on its monitor and prepared for the selected entry,
// as the launcher's first show does for one that exists. Making it leaves the tools window
// alone: that one is already prepared for a scripted entry, and the values the learner typed
// into it stay. A tools window is made hidden, centred over the training window's monitor when it
// has no stored place, and shows its state in the launcher's tool fields.
//
// UI thread only.

#include <QPointer>
#include <memory>

namespace lumetra {

class TMainWindow;
class TToolsWindow;
class TTopPanel;

class TrainingWindows {
  public:
    // Fills the launcher's peers for the two windows and the tools slots of LauncherSlots. The
    // launcher must outlive this owner, or Close() be called first.
    explicit TrainingWindows(TTopPanel& launcher);
    // Close().
    ~TrainingWindows();
    TrainingWindows(const TrainingWindows&) = delete;
    TrainingWindows& operator=(const TrainingWindows&) = delete;

    // The windows, made (and connected) on the first call; nullptr once closed.
    TMainWindow* Training();
    TToolsWindow* Tools();
    // The windows when they have been made; never makes one.
    TMainWindow* MadeTraining() const { return training_.get(); }
    TToolsWindow* MadeTools() const { return tools_.get(); }

    // Destroys the tools window, then the training window, and takes this owner's peers and
    // slots back from the launcher and LauncherSlots; nothing is made afterwards.
    void Close();

  private:
    void ConnectPeers();

    QPointer<TTopPanel> launcher_;
    std::unique_ptr<TMainWindow> training_;
    std::unique_ptr<TToolsWindow> tools_;
    bool makingTraining_ = false;
    bool closed_ = false;
};

}  // namespace lumetra
