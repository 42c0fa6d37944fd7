#pragma once
// The host: the one place where the program meets real time, the event loop, timers and the
// modal boxes and dialogs of the desktop.
//
// The trainer runs on one user-interface thread that waits by dispatching events (PumpWait,
// PacedWait, the script player, modal dialogs). Every such wait is written against this
// interface, never against a clock or a sleep, so the same code runs on the Qt host in the
// program and on the simulated host in tests, where a 20-minute training takes milliseconds.
//
// Contract for callers:
//   - TickMs()/PerfCount() only move while the host waits (simulated) or with real time (Qt).
//   - ProcessMessages() dispatches what is pending (input, due timers, posted tasks) once and
//     returns; it never blocks.
//   - WaitForMessages(deadline) blocks until something may be pending or the deadline has come;
//     it may return early and spuriously; callers re-check their condition in a loop.
//   - All calls except Post() belong to the user-interface thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumetra {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgResult { Ok, Cancel, Yes, No, Retry };

// One message box as it was shown: texts in UTF-8.
struct MessageBoxRecord {
    std::string text;
    std::string caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgResult answer = MsgResult::Ok;
};

// An open or save file dialog. The filter uses the "Description|*.a;*.b|..." form of the data
// files; texts are UTF-8.
struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    std::string title;
    std::string filter;
    std::filesystem::path startFolder;
    std::string fileName;
    bool mustExist = false;
    bool confirmOverwrite = false;
};

struct FontChoice {
    std::string family;  // UTF-8
    int pixelHeight = 0;
};

// A modal window driven by the host's loop: Open() shows it, Finished() turns true when the user
// (or a timer) closes it, Close() hides it.
class ModalSession {
public:
    virtual ~ModalSession() = default;
    virtual void Open() = 0;
    virtual bool Finished() const = 0;
    virtual void Close() = 0;
};

class Host {
public:
    using TimerId = int;

    virtual ~Host() = default;

    // Clocks. TickMs is the millisecond clock (wraps at 2^32); PerfCount/PerfFrequency the
    // high-resolution counter; NowSeconds the calendar time in seconds (for seeding).
    virtual uint32_t TickMs() = 0;
    virtual bool PerfCount(int64_t* count) = 0;
    virtual int64_t PerfFrequency() = 0;
    virtual int64_t NowSeconds() = 0;

    // Event dispatch.
    virtual void ProcessMessages() = 0;
    // Blocks until an event may be pending or the counter reaches deadlineCount.
    virtual void WaitForMessages(int64_t deadlineCount) = 0;
    // Queues a task to run on the user-interface thread at its next dispatch. Any thread.
    virtual void Post(std::function<void()> task) = 0;

    // A paced training runs (true) or has ended (false). Meanwhile the host may run the
    // user-interface thread ahead of ordinary work, so that its waits end on time on a busy
    // machine. Calls need not alternate: a repeated call changes nothing.
    virtual void SetPacing(bool on) { (void)on; }

    // Periodic timers: the callback runs from dispatch, every intervalMs, until stopped.
    virtual TimerId StartTimer(uint32_t intervalMs, std::function<void()> callback) = 0;
    virtual void StopTimer(TimerId id) = 0;

    // Boxes and dialogs. Texts are UTF-8.
    virtual MsgResult MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                                 MsgButtons buttons) = 0;
    virtual std::optional<std::filesystem::path> FileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<FontChoice> FontDialog(const FontChoice& initial) = 0;
    virtual std::optional<uint32_t> ColourDialog(uint32_t initialColour) = 0;

    // Runs a modal window: opens it and dispatches until it is finished, then closes it.
    virtual void RunModal(ModalSession& session);

    // Helpers on the counter.
    int64_t CountAfterMs(int64_t fromCount, uint64_t ms);
    int64_t NowCount();
};

// The host of this run. Set once at start (program) or per test (simulated host).
Host& host();
void SetHost(Host* h);

}  // namespace lumetra
