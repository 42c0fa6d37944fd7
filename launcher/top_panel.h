#pragma once
// The launcher (TTopPanel): the window the learner sees first and returns to between exercises.
// It paints the current step's twelve entries in three sections (A 0-5, B 6-8, C 9-11) into its
// background, moves the `Selected` marker, lets the learner replace an entry from the full list
// of kinds (`pnlList`), and carries the button bar of images/TWButtons.btn: 0 exit, 1 start/stop,
// 2 report, 3 hidden, 4 step change. It is the application's main window: its exit button saves
// everything and closing it ends the program.
//
// Its keys (Enter, Escape, Shift+Insert, Shift+Delete) come before those of the focused control.
// The side area at (213,59) shows the display settings panel (pnlINI) for the text kinds, a
// cover (pnlNoInfo) for the other ordinary kinds, and for the scripted kinds the tool fields
// (tool_fields.h), the launcher's copy of the tools window's values.
//
// The windows beside it (training window, tools window, guidance browser) and the sound effects
// are reached through TopPanelPeers, which start-up fills; an empty peer is skipped, so the
// launcher also runs alone in tests.

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "launcher/tool_fields.h"
#include "platform/picture_control.h"

class QUrl;

namespace lumetra {

class PictureButton;
class DisplaySettingsPanel;

struct TopPanelPeers {
    // Sound effects: opened (1) as the last step of the launcher's creation, closed (0) as the
    // first of its destruction; PlayEffect(10) on every click.
    std::function<void(int on)> SwitchSoundEffects;
    std::function<void(int effect)> PlayEffect;
    // Training window.
    std::function<bool()> TrainingWindowVisible;
    std::function<void()> ShowTrainingWindow;
    std::function<void()> LayoutMainWindow;
    std::function<void()> PrepareEntry;
    std::function<void()> RefreshInfoPanel;
    std::function<void()> StartTraining;
    std::function<void()> FinishTraining;
    std::function<void()> HideTrainingWindow;
    // Tools window: refresh for the selected entry; save its settings for the entry left.
    std::function<void()> RefreshTools;
    std::function<void()> StoreToolSettings;
    // Tools window, for the tool fields: a tool button's choice (0 stopwatch, 1 timer,
    // 2 metronome, 3 custom metronome; a second 3 leaves script mode), the five values fetched
    // before every change and handed back after it (field: the edit's tag 0..3, or kFieldPace;
    // the tools window copies that value into its box and redraws its pace picture).
    std::function<void(int tool)> SelectTool;
    std::function<ToolValues()> FetchToolValues;
    std::function<void(int field, const ToolValues& values)> HandBackToolValues;
    // Tools window: btnToolWindowOpen with Shift, and Escape.
    std::function<bool()> ToolsWindowVisible;
    std::function<void()> ShowToolsWindow;
    std::function<void()> HideToolsWindow;
    // Guidance browser.
    std::function<bool()> GuidanceVisible;
    std::function<void()> LoadGuidancePage;
    // btnToolWindowOpen: hide the guidance browser when it is visible, else show it (showing
    // loads its page).
    std::function<void()> ToggleGuidance;
    // The launcher has closed through its exit command: end the program.
    std::function<void()> Closed;
};

// 1 after start-up and after every step change, 0 once the learner has selected another entry;
// the guidance browser shows the day's opening page while it is 1.
extern int32_t OpeningPageFlag;

// The page the logo area opens in the system browser: the shipped guidance page the guidance
// browser starts with, the opening page of CurrentStep in the run folder's guide folder, as a
// file address (the program has no web site of its own).
QUrl LogoPageUrl();

// The fill of the list's off-screen picture and of the side panels: red 163, green 164, blue 252.
inline constexpr uint32_t kLauncherPanelColour = 16557219;

class TTopPanel : public QWidget {
    Q_OBJECT
  public:
    // The launcher's creation handler runs here: user-folder repair, metronome log rotation,
    // placement, pictures, button bar, user reload. When images/TWButtons.btn cannot be read or
    // gives no usable exit button (made, with its picture, at least 8 pixels square of it on the
    // window) the fatal box has been shown and LayoutFileMissing() is true; the caller ends with
    // exit code 1.
    explicit TTopPanel(TopPanelPeers peers = {}, QWidget* parent = nullptr);
    ~TTopPanel() override;

    bool LayoutFileMissing() const { return layout_missing_; }

    // The peers, for the wiring that connects the windows made after the launcher.
    TopPanelPeers& Peers() { return peers_; }
    // The tool fields, which the tools window keeps current.
    ToolFields& Fields() { return *tool_fields_; }

    // Repaint the three sections from StepMenu, recount their lengths, move the selection off an
    // empty slot, place the marker and let the tools window follow.
    void DrawMenuList();
    // Move `Selected` to MenuPosition and show the side panel of the selected kind.
    void PlaceSelection();
    // Paint the tile of CurrentStep (step 31 and above show tile 30).
    void DrawStepNumber();
    // Button 1 back to its released picture (the end of a scripted training).
    void DrawStartReleased();

    // Rows shown in section 0 (A), 1 (B) or 2 (C) at the last DrawMenuList.
    int32_t SectionLength(int32_t section) const;

    // Button n of the bar (nullptr when the layout made none).
    PictureButton* Button(int n) const;
    const QImage& Background() const { return background_; }

    // Event handlers, named after control and event.
    void imgTrNamesMouseDown(int section, MouseButton button, ShiftState shift, int x, int y);
    void AllMenuListMouseDown(int y);
    void shpSelectedMouseDown();
    void imgBackMouseDown(ShiftState shift);
    void ButtonMouseDown(int n);
    void ButtonMouseUp(int n);
    void ButtonClick(int n);
    void btnToolWindowOpenMouseDown(MouseButton button, ShiftState shift);
    void LogoAreaClick();
    // The launcher's keys, seen before the focused control: Enter, Escape, Shift+Insert
    // (duplicate the selected entry in its section), Shift+Delete (remove it). True when the
    // key was taken.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void TitileBarMouseDown(int x, int y);
    void TitileBarMouseMove(int x, int y);
    void TitileBarMouseUp();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void RepairUserFolder();
    void RotateMetronomeLog();
    void PlaceWindow();
    void BuildButtonBar();
    void BuildDisplayPanels();
    void LoadListPicture();
    void ExitCommand();
    bool SaveForExit();
    void Effect();
    void ShowBackground();
    void EnterCommand();
    void EscapeCommand();
    void DuplicateEntry();
    void RemoveEntry();

    TopPanelPeers peers_;
    bool layout_missing_ = false;
    bool closing_by_exit_ = false;

    QImage background_;
    QImage list_picture_;

    PictureControl* imgBack = nullptr;
    PictureControl* TitileBar = nullptr;
    std::array<PictureControl*, 3> imgTrNames{};
    PictureControl* Selected = nullptr;
    PictureControl* btnToolWindowOpen = nullptr;
    PictureControl* LogoArea = nullptr;
    ToolFields* tool_fields_ = nullptr;
    QWidget* pnlList = nullptr;
    PictureControl* AllMenuList = nullptr;
    PictureControl* shpSelected = nullptr;
    QWidget* pnlINI = nullptr;
    QWidget* pnlNoInfo = nullptr;
    PictureControl* imgNoInfo = nullptr;
    DisplaySettingsPanel* display_ = nullptr;  // the controls of pnlINI
    std::vector<PictureButton*> buttons_;

    std::array<int32_t, 3> section_length_{6, 3, 3};

    bool dragging_ = false;
    int drag_x_ = 0, drag_y_ = 0;
};

}  // namespace lumetra
