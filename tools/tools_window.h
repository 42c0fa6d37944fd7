#pragma once
// The tools window (TToolsWindow): a small borderless window, drawn mostly by one background
// picture, for the four tools of the metronome-paced trainings: a stopwatch, a countdown timer,
// a free metronome and the custom metronome that plays a script. Its lower half is the script
// list and its line editor.
//
// How it fits together:
//   - tools_window.cpp   the window: controls, click areas, tool settings, PrepareTools and the
//                        display of ToolState, keys, dragging
//   - script_player.cpp  what runs while a tool runs (RunTool and the four runs, the metronome
//                        engine, announcements, the background countdown)
//   - script_editor.cpp  the eight-row script list and the line editor over it
//   - metronome_script   the script itself (format, checks, saving)
//
// The launcher starts a scripted entry (kinds 10..18 and 20) as a training; the training loop
// then calls RunTool while TrainingRunning stays true. Every wait of a run dispatches events, so
// the learner's clicks and keys (passed on to the training window's key handler: Escape stops,
// Enter sets AdvanceRequested) are handled inside it. The launcher's tool fields mirror the
// values through ToolFieldsView.
//
// Created hidden when first needed (at start-up when the selected entry is scripted), and
// destroyed at exit. UI thread only.

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/host.h"
#include "platform/picture_control.h"
#include "tools/metronome_script.h"
#include "tools/tool_fields_view.h"
#include "tools/tool_settings.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace lumetra {

class Gauge;

// The announcement files, looked up in StartFolder. Index (8 - beats) * 2 + pace announces a
// rhythm and pace; 18 and 19 are the voices of "M_SM" and "M_PG"; 20 a faster tempo, 21 a
// slower one; 22 is no announcement (empty name).
constexpr int32_t kGuideFileCount = 23;
constexpr int32_t kGuideNone = 22;
// The click effect of the buttons and menus.
constexpr int32_t kClickEffect = 10;
extern const std::array<const char*, kGuideFileCount> GuideFiles;

class TToolsWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 517;

    // trainingScreen: the training window's screen panel in global coordinates, which a window
    // without a stored place is centred over.
    explicit TToolsWindow(const QRect& trainingScreen, QWidget* parent = nullptr);
    ~TToolsWindow() override;

    // Where a window with the stored place (left, top) goes: a place beyond the screen's width or
    // height is dropped, and a negative coordinate is centred over the training screen.
    static QPoint Placement(int storedLeft, int storedTop, const QRect& screen,
                            const QRect& trainingScreen);

    // The launcher's fields (nullptr: none).
    void SetFieldsView(ToolFieldsView* view) { fields_ = view ? view : &noFields_; }
    // Opens the book check dialog for the running entry (script commands "SMSP", "RDSP",
    // "PGSP"); set when the window is made. Empty: the command does nothing.
    std::function<void()> OpenBookCheck;
    // The training window's key handler, which this window's keys go on to (the training window
    // may be made only when a key first needs it); set when the window is made. Empty: the keys
    // go to MainWindow() when there is one.
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> PassKeyToTraining;

    // ---- The window (tools_window.cpp) ----

    // For the current entry: hidden when its kind is not scripted; otherwise the tool settings
    // read, shown, the entry's script loaded and the window shown.
    void PrepareTools();
    void LoadToolSettings();
    // Takes the numbers of CTempo (60 when not a number), CTimes0 (10), CRythm (10) and edtTimer
    // (10) into the state, then writes the settings file.
    void StoreToolSettings();
    void ShowToolState();
    void SelectTool(int32_t m);
    void DrawPace(int which);  // 0 current pace (CPace), 1 next pace (NPace)
    void LoadEntryScript();
    void ResetTimerDisplays();

    // Handlers, named after control and event.
    void ButtonClick(int i);  // the ten click areas
    void PaceClick(int tag);  // CPace (0), NPace (1)
    void EditClick(int tag);  // a click into edtTimer, CTempo, CRythm or CTimes0
    void edtTimerDblClick();
    // Window keys before the controls; true when the key was taken.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void FormDeactivate();

    // Values shown in the boxes: the number of an edit box, or def when it is not a number.
    int32_t BoxNumber(const QLineEdit* box, int32_t def) const;
    // The block time text of measures x beats x 60 / tempo ("--" when it has none).
    static QString BlockTimeText(int32_t measures, int32_t beats, int32_t tempo);

    // ---- The player (script_player.cpp) ----

    void RunTool();
    void RunStopwatch();
    void RunTimer(int32_t seconds);
    void RunFreeMetronome();
    void RunScript();
    void RunMeasures(int32_t beatMs, int32_t beatsPerMeasure, int32_t& counter, int32_t blocksLeft);
    int32_t ChooseGuideFile(int32_t prevBeats, int32_t prevTempo, int32_t prevPace) const;
    // Plays announcement i (one second of silence, then at most two seconds of voice) when i is
    // not 22 and its file exists; true when it was played.
    bool Announce(int32_t i);
    void StartBackgroundTimer(int32_t seconds);
    void BackgroundTimerTick();
    bool BackgroundTimerActive() const { return rendouTimer_ != 0; }
    void StopBackgroundTimer();

    // ---- The script list and line editor (script_editor.cpp) ----

    void DrawList();
    void DrawRow(int row);
    void OpenLineEditor();
    void CommitLine();
    void CloseLineEditor();
    void CommandChanged();
    bool LineEditorOpen() const;
    void ListClick(int tag, ShiftState shift);
    void scbMLISTChange(int position);
    // Editor keys: Enter in one of its boxes or lists, Shift+Delete, Shift+Insert.
    void EditorEnter();
    void EditorDeleteLine();
    void EditorInsertLine();

    // State, for the launcher and the tests.
    ToolState& State() { return state_; }
    MetronomeScript& Script() { return script_; }
    const std::string& ScriptName() const { return scriptName_; }

    // Controls, by their form names.
    PictureControl* imgBack = nullptr;
    QLabel* lblSW = nullptr;
    QLineEdit* edtTimer = nullptr;
    QWidget* pnlTimerGG = nullptr;
    Gauge* cgTimer = nullptr;
    QLabel* TTimes = nullptr;
    PictureControl* RendouChecked = nullptr;
    QLineEdit* CTempo = nullptr;
    QLineEdit* CRythm = nullptr;
    QLineEdit* CTimes0 = nullptr;
    PictureControl* CPace = nullptr;
    QLabel* CTimes1 = nullptr;
    QLabel* CTime = nullptr;
    PictureControl* RythmSoundChecked = nullptr;
    PictureControl* PaceGuideChecked = nullptr;
    QLineEdit* NTempo = nullptr;
    QLineEdit* NRythm = nullptr;
    QLineEdit* NTimes0 = nullptr;
    PictureControl* NPace = nullptr;
    QLabel* NTime = nullptr;
    PictureControl* WarikomiChecked = nullptr;
    PictureControl* IndiMenu = nullptr;
    PictureControl* IndiCstMtr = nullptr;
    QLabel* lblMetroFile = nullptr;
    QLabel* lblTotalTime = nullptr;
    std::array<PictureControl*, 10> clickAreas{};

    // The list and its editor.
    QScrollBar* scbMLIST = nullptr;
    QComboBox* cmbMTR1 = nullptr;
    QLineEdit* edtTempo = nullptr;
    QLineEdit* edtRythm = nullptr;
    QComboBox* cmbPace = nullptr;
    QLineEdit* edtTimes = nullptr;
    QLineEdit* edtMessage = nullptr;
    QWidget* IndiCM = nullptr;
    std::array<std::array<QLabel*, 5>, 8> listLabels{};

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildControls();
    void BuildClickAreas();
    void CreateListControls();  // script_editor.cpp: the row labels, scroll bar and editor
    bool EditKeyPress(QLineEdit* box, int tag, QKeyEvent* event);
    void EditKeyRelease(QLineEdit* box, int tag, QKeyEvent* event);
    void ShowMark(PictureControl* mark, int32_t on);
    void ShowCurrentValues();
    void ShowNextValues();
    void LookAhead(int32_t r, int32_t& next);
    void WaitBeat(uint32_t beatMs);
    void OpenScriptFile();
    void SaveScriptFile();
    void TakeScriptFile(const std::filesystem::path& file);
    void StartDrag(int x, int y);
    void MoveDrag(int x, int y);

    ToolState state_;
    MetronomeScript script_;
    std::string scriptName_;  // Shift-JIS, no folder
    // Where the script is saved when the window loses the focus: the entry's script in the start
    // folder, or the file the learner opened or saved last.
    std::filesystem::path scriptPath_;
    int32_t previousTimerLength_ = -1;
    Host::TimerId rendouTimer_ = 0;
    QImage pacePicture_;

    ToolFieldsView noFields_;
    ToolFieldsView* fields_ = &noFields_;

    bool dragging_ = false;
    QPoint dragPoint_;
};

// The tools window of this run (nullptr before start-up made it and after exit).
TToolsWindow* ToolsWindow();

}  // namespace lumetra
