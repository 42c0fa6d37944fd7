#pragma once
// The host of the program, on Qt's event loop. Waits sleep in the event loop until shortly
// before their deadline and then dispatch in a tight loop with short sleeps, so a 20 ms step keeps
// its deadline to a few microseconds without keeping a core busy. The loop starts as early as the
// thread's recent wakes were late (SpinMargin), so a busy machine costs a little more CPU rather
// than late steps.

#include <QObject>
#include <map>
#include <memory>

#include "platform/host.h"

class QTimer;
class QWidget;

namespace lumetra {

class QtHost : public Host {
  public:
    QtHost();
    ~QtHost() override;

    // The window boxes and dialogs are centred on (may be null).
    void SetDialogParent(QWidget* w) { dialog_parent_ = w; }

    uint32_t TickMs() override;
    bool PerfCount(int64_t* count) override;
    int64_t PerfFrequency() override { return 1000000000; }
    int64_t NowSeconds() override;
    void ProcessMessages() override;
    void WaitForMessages(int64_t deadlineCount) override;
    void Post(std::function<void()> task) override;
    TimerId StartTimer(uint32_t intervalMs, std::function<void()> callback) override;
    void StopTimer(TimerId id) override;
    // While on, the UI thread runs in the real-time class where the system allows
    // (PacingPriority).
    void SetPacing(bool on) override;
    // How the last paced training got its scheduling (PacingPriority::How), for benchmarks.
    std::string PacingHow() const;
    MsgResult MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                         MsgButtons buttons) override;
    std::optional<std::filesystem::path> FileDialog(const FileDialogRequest& request) override;
    std::optional<FontChoice> FontDialog(const FontChoice& initial) override;
    std::optional<uint32_t> ColourDialog(uint32_t initialColour) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    QWidget* dialog_parent_ = nullptr;
};

}  // namespace lumetra
