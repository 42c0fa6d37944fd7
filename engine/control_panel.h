#pragma once
// TControlPanel: the control panel at the right edge of the training window (pnlConPane with its
// background picture imgConPane).
//
// It carries the five picture buttons of "images/ControlPanel.btn" (0 close, 1 previous, 2 stop,
// 3 start, 4 next), the information area of the selected entry (the kind's picture, selectors,
// indicators, labels, edit boxes, the file label FNAME and the volume zone of the listening
// kind) and the speed and time displays (TSpeedDisplay).
//
// The panel changes the current entry (CurrentEntry()) directly; the step menu saves it. What it
// needs of the rest of the program (the commands of the buttons, the click effect, the text
// reader, the listening playback, the launcher's drawn list lengths) comes in through
// ControlPanelHooks, filled by the training window; an empty hook is skipped.
//
// Controls carry their form names as object names (imgConPane, BtnSubMenu, IndiPR1, Edt1, ...),
// so tests find them with findChild. UI thread only.

#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/button_layout.h"

class QLabel;
class QLineEdit;

namespace lumetra {

class PanelLabel;
class PictureControl;
class TSpeedDisplay;

// The gauge of the listening kind's mix volume (ggVol): a bar filled to its value.
class VolumeGauge : public QWidget {
    Q_OBJECT
  public:
    VolumeGauge(QWidget* parent, const QString& name);
    void SetRange(int minimum, int maximum);
    void SetProgress(int value);
    int Progress() const { return value_; }
    int Minimum() const { return min_; }
    int Maximum() const { return max_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    int min_ = 0, max_ = 100, value_ = 0;
};

// Button indexes of the control panel's layout file.
enum ControlPanelButton : int {
    kButtonClose = 0,
    kButtonPrevious = 1,
    kButtonStop = 2,
    kButtonStart = 3,
    kButtonNext = 4,
};
inline constexpr int kControlPanelButtons = 5;

struct ControlPanelHooks {
    // The commands of the five buttons, run on a click after the button's picture handling.
    std::function<void()> Close;
    std::function<void()> Previous;
    std::function<void()> Stop;
    std::function<void()> Start;
    std::function<void()> Next;

    // Plays a numbered sound effect (10: the click).
    std::function<void(int32_t effect)> PlayEffect;
    // The drawn length of section C of the launcher's list (rows 9..11 shown): the next button
    // stops at position 8 + this length. Without the hook all three rows count.
    std::function<int32_t()> SectionCDrawnLength;
    // The text reader's unreadable presentation: 0 switches it off, 1..3 select a mode.
    std::function<void(int32_t mode)> SelectUnreadableMode;
    // Kind 5's character size changed: clear the screen and lay the chase out again.
    std::function<void()> RelayoutChase;
    // The number of entries in a scatter data file (the label beside its name).
    std::function<int32_t(const std::filesystem::path& file)> ScatWordCount;
    // The listening playback: whether it plays, its speed (tenths) and its mix volume (0..200).
    std::function<bool()> AudioPlaying;
    std::function<void(int32_t tenths)> SetPlaybackSpeed;
    std::function<void(int32_t volume)> SetMixVolume;
    // Ends the program when the layout file is missing (the fatal box, exit code 1). Without the
    // hook the panel shows the fatal box through the host and exits itself.
    std::function<void(const std::string& text)> ShowFatalError;
};

class TControlPanel : public QWidget {
    Q_OBJECT
  public:
    // Builds the panel with its background (images/ControlPanel.bmp when it exists, else the
    // built-in one) and the displays. Buttons come with LoadButtons.
    TControlPanel(QWidget* parent, ControlPanelHooks hooks);
    ~TControlPanel() override;

    // Builds the five buttons from images/ControlPanel.btn in StartFolder, once per window. A
    // missing layout file ends the program through the ShowFatalError hook; a missing picture
    // shows its path in the "ファイルが見つかりません！" box and the button goes on without it.
    // Returns false when the layout file was missing.
    bool LoadButtons();

    // Released, pressed or disabled; an index without a button is ignored.
    void SetButtonState(int index, ButtonState state);
    ButtonState GetButtonState(int index) const;
    PictureButton* Button(int index) const;

    // The states when no training runs, for MenuPosition.
    void IdleButtons();
    // The states while a training runs: start pressed, stop released, next and previous
    // disabled.
    void RunningButtons();

    // Lays the information area out for the current entry (kind picture, selectors, labels,
    // edit boxes, file label, volume), shows the time at 0 % and loads the speed model, then
    // idles the buttons.
    void LayoutPanel();

    // The unreadable selector set to off (the 20 % checkpoints of kinds 6 and 7): IndiYomenai
    // back to its first place and the reader's presentation off; the entry keeps its mode.
    void SwitchUnreadableOff();

    // The automatic popup of the time menu on lblTime: off while a training runs.
    void SetTimePopupAuto(bool on);

    // Shows the current entry's stored value in edit box tag (0..5) again, in the box's own form
    // (the listening speed with one decimal). For a value that a key changed outside the box, so
    // that the panel shows it at once; a hidden box is left as it is.
    void ShowEditValue(int tag);

    // The real pace of a running text exercise in lblPace ("1,234 文字/分", beside the speed
    // caption), from CurrentRealPace (engine/real_pace.h); hidden without a training or a pace
    // (line catch and running text have one from their first paced step). Follows every speed
    // and time display, so a measured pace is brought up to date once a second.
    void ShowRealPace();

    // The speed and time displays (also the TrainingDisplay of the window).
    TSpeedDisplay* SpeedDisplay() const { return speed_; }

    // The hooks, for the window to fill after creation.
    ControlPanelHooks& Hooks() { return hooks_; }

    // Controls by their form names.
    PictureControl* imgConPane = nullptr;
    PictureControl* BtnSubMenu = nullptr;
    PictureControl* IndiPR1 = nullptr;
    PictureControl* BtnPR2 = nullptr;
    PictureControl* IndiPR2 = nullptr;
    PictureControl* BtnYomenai = nullptr;
    PictureControl* IndiYomenai = nullptr;
    PictureControl* BtnCSize = nullptr;
    PictureControl* IndiCS = nullptr;
    PanelLabel* Label1 = nullptr;
    PanelLabel* Label2 = nullptr;
    PanelLabel* Label3 = nullptr;
    PanelLabel* FNAME = nullptr;
    std::array<QLineEdit*, 6> Edt{};  // Edt1..Edt6, tags 0..5
    PictureControl* imgVolume = nullptr;
    PanelLabel* lblPace = nullptr;
    VolumeGauge* ggVol = nullptr;

  private:
    class EditFilter;

    void ButtonMouseDown(int index, MouseButton button);
    void ButtonMouseUp(int index, MouseButton button, int x, int y);
    void ButtonClick(int index);
    void BtnSubMenuMouseDown(int y);
    void BtnPR2MouseDown(int y);
    void BtnYomenaiMouseDown(int x);
    void BtnCSizeMouseDown(int x);
    void FNAMEClick();
    void VolumeAt(int x);
    void EditBoxKeyUp(int tag, int key);
    void ShowKindPicture();
    void ShowFileName();
    void ShowListeningSpeed();
    void HideInformation();
    void Effect(int32_t n);
    int32_t NextLimit() const;

    ControlPanelHooks hooks_;
    TSpeedDisplay* speed_ = nullptr;
    std::array<PictureButton*, kControlPanelButtons> buttons_{};
    EditFilter* edit_filter_ = nullptr;
    QImage background_;  // the panel picture before the kind picture is drawn onto it
    bool volume_drag_ = false;
    bool buttons_loaded_ = false;
};

// The text of a listening speed in tenths: 25 -> "2.5", 10 -> "1.0".
std::string ListeningSpeedText(int32_t tenths);
// The value of the unreadable selector under x: up to 35 off (0), 36..83 3, 84..131 2, else 1.
int32_t UnreadableModeAt(int32_t x);
// The x of IndiYomenai for an unreadable mode 0..3.
int32_t UnreadableIndicatorX(int32_t mode);
// The character size under x on BtnCSize: up to 36 0, 37..76 1, else 2.
int32_t CharacterSizeAt(int32_t x);

}  // namespace lumetra
