#pragma once
// The training window (form MainWindow): a full-monitor black screen on the left and the control
// panel on the right. How the pieces fit:
//
//   TMainWindow (this file)    the frameless window, its controls by their form names, window
//                              dragging, the keyboard and the five control-panel commands
//   controller (controller.h)  PrepareEntry, LayoutMainWindow, StartTraining, RunTrainingLoop,
//                              FinishTraining: the training state and the road of one training
//   exercises (exercise.h)     one object per kind, found through the registry; the controller
//                              calls its hooks (prepare, start, step, finish, keys, screen
//                              clicks) and paces the steps
//   control panel              TControlPanel, placed as pnlConPane: buttons, information area,
//                              speed and time displays
//   screen writer              draws the screen surfaces onto pnlScreen
//
// A training runs inside StartTraining: the key or click handler that starts it returns only
// when the loop has ended. Everything else during a training (the one-second tick, keys, clicks)
// runs from the dispatch of the loop and its waits. One user-interface thread.

#include <QWidget>
#include <cstdint>
#include <string>

class QLabel;
class QKeyEvent;
class QMouseEvent;

namespace lumetra {

class TControlPanel;

class TMainWindow : public QWidget {
    Q_OBJECT

  public:
    // Runs the creation handler: builds the controls and the control panel, clears the timing
    // record and installs the window as the training display and hooks.
    explicit TMainWindow(QWidget* parent = nullptr);
    ~TMainWindow() override;

    // Sizes the window to the whole monitor holding its top-left corner (the primary one when
    // none does), lays out screen and control panel, then PrepareEntry.
    void LayoutMainWindow();
    // Prepares the window for the entry at MenuPosition.
    void PrepareEntry();
    // Starts the current entry and runs it to its end (refused while a training runs).
    void StartTraining();
    // Ends the running training; harmless when none runs.
    void FinishTraining();
    // Brings the window to the front for the learner to start the selected entry. A hidden
    // window is prepared first: the step menu may have been reloaded or changed while it was
    // away, and the panel must show the entry that Enter will start.
    void ShowForEntry();
    // Lays the control panel's information area out again for the current entry.
    void RefreshInfoPanel();
    // The control-panel buttons in their states for no training running.
    void IdleButtons();
    // The command of control-panel button index (0 close, 1 previous, 2 stop, 3 start, 4 next).
    void ControlCommand(int32_t index);
    // Connects the screen writer to pnlScreen and gives it the drawing size.
    void AttachScreenWriter();
    // The window's key handler: Enter, Escape and the training keys. The tools window passes
    // its keys here, so they work while it has the focus.
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // The controls, by their form names.
    QWidget* pnlScreen = nullptr;
    QLabel* lblNoDispMess1 = nullptr;
    QLabel* lblNoDispMess2 = nullptr;
    QLabel* lblBrainMess = nullptr;
    QWidget* pnlDispImage = nullptr;
    QWidget* pnlConPane = nullptr;  // the control panel, or an empty area of its size
    TControlPanel* controlPanel = nullptr;
    QLabel* ribet_LT = nullptr;
    QLabel* ribet_LB = nullptr;
    QLabel* ribet_RB = nullptr;

    // Window dragging by the window's own surface.
    bool DragActive = false;
    int32_t DragX = 0;
    int32_t DragY = 0;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void RunTrainingLoop();
    void SetButtonState(int32_t index, int32_t state);
    void CentreOnScreen(QLabel* label);
};

// The one training window of the run (null before it is made and after it is destroyed).
TMainWindow* MainWindow();

// Shows a box with text and detail joined, caption "致命的エラー" and the error icon, then ends the
// program with exit code 1.
[[noreturn]] void ShowFatalError(const std::string& text, const std::string& detail);

}  // namespace lumetra
