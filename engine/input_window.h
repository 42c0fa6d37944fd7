#pragma once
// TInputWindow: the small oval dialog with one numeric edit box, for the "more..." training
// time and for the scatter exercise's number question. No buttons: Enter confirms, Escape
// cancels. It runs modally through the host, so the training tick and the waits of the training
// window keep running while it is open; during a scatter training whose time runs out it closes
// itself (Cancel) within a second.

#include <QWidget>

#include "platform/host.h"

class QLabel;
class QLineEdit;

namespace lumetra {

class TInputWindow : public QWidget, public ModalSession {
    Q_OBJECT
  public:
    enum class ModalResult { None, Ok, Cancel };

    explicit TInputWindow(QWidget* owner);
    ~TInputWindow() override;

    // Shows the dialog modally and returns how it was closed.
    ModalResult ShowModal();
    ModalResult Result() const { return result_; }
    // The text of edtTEXT (UTF-8).
    std::string Text() const;

    QLineEdit* edtTEXT = nullptr;
    QLabel* imgBack = nullptr;

    // ModalSession
    void Open() override;
    bool Finished() const override { return result_ != ModalResult::None; }
    void Close() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormShow();
    void EndCheckTimerTimer();
    bool HandleKey(QKeyEvent* event);

    QWidget* owner_;
    ModalResult result_ = ModalResult::None;
    Host::TimerId end_check_timer_ = 0;
};

// The background picture for the current entry: NumberInput.bmp for a running scatter training,
// TimeInput.bmp for kinds below 14, SecTimeInput.bmp otherwise (relative to the start folder).
const char* InputWindowBackground(int32_t kind, bool trainingRunning);

}  // namespace lumetra
