#pragma once
// TInputWindow: the small oval dialog with one numeric edit box, for the "more..." training
// time and for the scatter exercise's number question. No buttons: Enter confirms, Escape
// cancels. It runs modally through the host, so the training tick and the waits of the training
// window keep running while it is open; during a scatter training whose time runs out it closes
// itself (Cancel) within a second.

#include <string>

#include "platform/frameless_dialog.h"

class QLineEdit;

namespace lumetra {

class TInputWindow : public FramelessDialog {
    Q_OBJECT
  public:
    explicit TInputWindow(QWidget* owner);
    ~TInputWindow() override;

    // Shows the dialog modally and returns how it was closed.
    ModalResult ShowModal() { return RunModal(); }
    // The text of edtTEXT (UTF-8).
    std::string Text() const;

    QLineEdit* edtTEXT = nullptr;

  protected:
    void Opening() override;
    void Opened() override;
    void Closed() override;

  private:
    void EndCheckTimerTimer();

    QWidget* owner_;
    Host::TimerId end_check_timer_ = 0;
};

// The background picture for the current entry: NumberInput.bmp for a running scatter training,
// TimeInput.bmp for kinds below 14, SecTimeInput.bmp otherwise (relative to the start folder).
const char* InputWindowBackground(int32_t kind, bool trainingRunning);

}  // namespace lumetra
