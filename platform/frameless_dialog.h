#pragma once
// FramelessDialog: the base of the program's small borderless dialogs (the step dialog, the
// input window, the book check, the answer dialog of kimorimi and flash recall, the level
// message): a fixed-size window without frame over a background picture (imgBack), run modally
// through the host, so the timers and waits of the windows behind it go on and the simulated
// host drives it in tests like every other wait.
//
// What it does for its dialogs:
//   - Open (from the host's modal run): the result cleared, Opening() (fill and place), shown,
//     raised and activated, then Opened() (focus). Close: hidden, then Closed().
//   - Enter (Return or the keypad's) calls EnterPressed(), Escape calls EscapePressed(), on the
//     dialog and in every box given to WatchKeys(); by default they finish with Ok and Cancel.
//   - A close request from the desktop hides the dialog, or with SetCloseAsEscape counts as
//     Escape.
//   - A left press on the dialog's own surface (the picture) calls PicturePressed(); when that
//     does not take it and the dialog is draggable, the pointer drags the window until released.
//
// The dialog ends its modal run by Finish(result); Finished() is true from then on.

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QWidget>
#include <filesystem>

#include "platform/host.h"

class QLabel;

namespace lumetra {

class FramelessDialog : public QWidget, public ModalSession {
    Q_OBJECT
  public:
    enum class ModalResult { None, Ok, Cancel };

    ~FramelessDialog() override;

    ModalResult Result() const { return result_; }

    // The background picture, covering the dialog from its top left corner.
    QLabel* imgBack = nullptr;

    // ModalSession
    void Open() override;
    bool Finished() const override { return result_ != ModalResult::None; }
    void Close() override;

  protected:
    // A dialog of owner (nullptr: on its own), named objectName, size pixels large; extraFlags
    // are added to the borderless dialog's window flags.
    FramelessDialog(QWidget* owner, const char* objectName, QSize size,
                    Qt::WindowFlags extraFlags = {});

    // Runs the dialog modally through the host and returns how it was closed.
    ModalResult RunModal();
    // Ends the modal run with result (Ok or Cancel).
    void Finish(ModalResult result) { result_ = result; }

    // Shows file as the background when it exists and loads (a stored name is resolved as
    // platform/paths does), else fallback; with neither, the picture is hidden. True when the
    // file was used.
    bool ShowBackground(const std::filesystem::path& file, const QPixmap& fallback = {});

    // Whether a press on the picture drags the window (off by default).
    void SetDraggable(bool on) { draggable_ = on; }
    // Whether a close request from the desktop (the window manager's close, Alt+F4) counts as
    // Escape (off by default: the request hides the window). The dialog stays shown unless
    // Escape's handler ends it.
    void SetCloseAsEscape(bool on) { closeAsEscape_ = on; }
    // Places the dialog centred over area (a widget shown anywhere), halves truncated.
    void CentreOver(const QWidget& area);

    // Which characters a watched box never takes, besides Enter and Escape.
    enum class KeepOut {
        Nothing,
        Marks,  // carriage return, escape, "&" and "(" as typed characters
    };
    // Lets the dialog see the key presses of box first: Enter and Escape go to the dialog's
    // handlers and keepOut's characters are dropped.
    void WatchKeys(QWidget* box, KeepOut keepOut = KeepOut::Nothing);

    virtual void Opening() {}
    virtual void Opened() {}
    virtual void Closed() {}
    virtual void EnterPressed() { Finish(ModalResult::Ok); }
    virtual void EscapePressed() { Finish(ModalResult::Cancel); }
    // A left press on the picture at `at` (dialog coordinates); true when it was taken (a
    // button), so it starts no drag.
    virtual bool PicturePressed(const QPoint& at) {
        (void)at;
        return false;
    }

    // Enter and Escape and the kept-out characters of a watched box; subclasses that watch more
    // call this first and stop when it returns true.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Enter or Escape: the handler called and true; false for any other key.
    bool DialogKey(const QKeyEvent* event);

    ModalResult result_ = ModalResult::None;
    bool draggable_ = false;
    bool closeAsEscape_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace lumetra
