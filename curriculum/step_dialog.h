#pragma once
// The step dialog (TMenuReset) and the change of step it leads to.
//
// The dialog is a small borderless window with one number box: it shows the current step, the
// learner types a day number or steps it with the cursor keys (kept within 1..31 as each key is
// released), Enter confirms and Escape cancels; the two picture buttons of its background do the
// same for the mouse. It runs modally through the host, so it is driven by the simulated host in
// tests like every other wait.
//
// ChangeStep() replaces the learner's working menu with the new day's step file, writes it to
// the user's menu file and lets the launcher repaint (CurriculumSlots) and follow (the peers).

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/frameless_dialog.h"

class QLineEdit;

namespace lumetra {

// What the step change asks of the windows above the curriculum; an empty peer is skipped.
struct StepChangePeers {
    std::function<void(int effect)> PlayEffect;
    // The new day begins: the launcher sets its opening-page flag and, when the guidance browser
    // is visible, shows the day's opening page.
    std::function<void()> OpenDayPage;
};

// The step a text of the number box stands for: its integer value, or CurrentStep when the text
// is empty or not a whole number.
int32_t StepFromText(const std::string& text);

// Moves the learner to step n (outside 1..31: step 1): CurrentStep (in memory only; the user data
// file is written at exit or Escape), the step's menu loaded and written to the user's menu file
// (a missing step file gives the warning box and the built-in menu), MenuPosition 0, step number
// and list repainted, effect 4, the day's opening page.
void ChangeStep(int32_t n, const StepChangePeers& peers = {});

class TMenuReset : public FramelessDialog {
    Q_OBJECT
  public:
    explicit TMenuReset(QWidget* owner = nullptr);
    ~TMenuReset() override;

    // Step mode: CurrentStep in the number box, the box placed, the background loaded from
    // images/MenuReset.bmp of the start folder (else the built-in picture).
    void SetStepMode();
    // Shows the dialog modally and returns how it was closed.
    ModalResult ShowModal() { return RunModal(); }
    // The text of edtSTEP (UTF-8).
    std::string Text() const;

    // Played on every click in the dialog (effect 10).
    std::function<void(int effect)> PlayEffect;

    QLineEdit* edtSTEP = nullptr;

    // Key release in the number box: up adds one, down takes one, and the value is kept within
    // 1..31. An empty box or a value of 0 or less is left as it is.
    void edtSTEPKeyUp(int key);

  protected:
    void Opening() override;
    void Opened() override;
    bool PicturePressed(const QPoint& at) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Button 4 of the launcher: the dialog in step mode, and on OK the change to the step typed.
void StepChangeCommand(QWidget* owner, const StepChangePeers& peers);

}  // namespace lumetra
