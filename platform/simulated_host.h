#pragma once
// The host of the tests: a virtual clock that moves only while the program waits, inputs
// scheduled at virtual times, virtual timers fired in a fixed order (due time, then the order in
// which they were started), and boxes and dialogs answered from the test's script and recorded.
//
// The clock counts microseconds (PerfFrequency() is 1 000 000). A wait that has nothing to wake
// it jumps straight to its deadline, so long trainings run instantly and repeatably.

#include <deque>
#include <map>
#include <mutex>
#include <variant>

#include "platform/host.h"

namespace lumetra {

class SimulatedHost : public Host {
public:
    SimulatedHost();
    ~SimulatedHost() override;

    // --- test controls
    // Runs `action` from dispatch once the virtual time has reached atMs (milliseconds since the
    // host was made). Actions scheduled for the same time run in the order they were scheduled.
    void ScheduleAt(uint64_t atMs, std::function<void()> action);
    // Same, relative to the current virtual time.
    void ScheduleAfter(uint64_t afterMs, std::function<void()> action);
    // Advances the clock by ms, dispatching everything that falls due on the way.
    void RunFor(uint64_t ms);
    // Virtual time since the host was made.
    uint64_t NowMicros() const { return now_us_; }
    uint64_t NowMs() const { return now_us_ / 1000; }
    // Sets the calendar time NowSeconds() reports (default 1 000 000 000).
    void SetCalendarSeconds(int64_t s) { calendar_s_ = s; }
    // Makes PerfCount() fail, as on a machine without a high-resolution counter.
    void SetPerfCounterAvailable(bool on) { perf_available_ = on; }
    // Called on every ProcessMessages() pass after the host's own work, for example to let Qt
    // deliver the events a test posted to real widgets.
    void SetExtraDispatch(std::function<void()> f) { extra_dispatch_ = std::move(f); }
    // Number of ProcessMessages() passes so far.
    uint64_t DispatchCount() const { return dispatches_; }

    // Answers for boxes and dialogs, consumed in order. A box with no answer queued gets its first
    // button (OK or Yes); a dialog with no answer queued is cancelled.
    void QueueMessageAnswer(MsgResult r) { box_answers_.push_back(r); }
    void QueueFileAnswer(std::optional<std::filesystem::path> p) { file_answers_.push_back(std::move(p)); }
    void QueueFontAnswer(std::optional<FontChoice> f) { font_answers_.push_back(std::move(f)); }
    void QueueColourAnswer(std::optional<uint32_t> c) { colour_answers_.push_back(c); }

    const std::vector<MessageBoxRecord>& MessageBoxes() const { return boxes_; }
    const std::vector<FileDialogRequest>& FileDialogs() const { return file_requests_; }
    void ClearRecords() {
        boxes_.clear();
        file_requests_.clear();
    }

    // Number of timers currently running.
    size_t RunningTimers() const { return timers_.size(); }
    // Whether a paced training has said it runs (SetPacing), and how often that changed.
    bool Pacing() const { return pacing_; }
    int PacingChanges() const { return pacing_changes_; }

    // --- Host
    uint32_t TickMs() override;
    bool PerfCount(int64_t* count) override;
    int64_t PerfFrequency() override { return 1000000; }
    int64_t NowSeconds() override { return calendar_s_ + static_cast<int64_t>(now_us_ / 1000000); }
    void ProcessMessages() override;
    void WaitForMessages(int64_t deadlineCount) override;
    void Post(std::function<void()> task) override;
    TimerId StartTimer(uint32_t intervalMs, std::function<void()> callback) override;
    void StopTimer(TimerId id) override;
    void SetPacing(bool on) override {
        if (on != pacing_) ++pacing_changes_;
        pacing_ = on;
    }
    MsgResult MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                         MsgButtons buttons) override;
    std::optional<std::filesystem::path> FileDialog(const FileDialogRequest& request) override;
    std::optional<FontChoice> FontDialog(const FontChoice& initial) override;
    std::optional<uint32_t> ColourDialog(uint32_t initialColour) override;

private:
    struct Timer {
        uint32_t interval_ms;
        uint64_t due_us;
        uint64_t order;  // start order: ties at the same due time fire in this order
        std::function<void()> callback;
    };
    struct Scheduled {
        uint64_t at_us;
        uint64_t seq;
        std::function<void()> action;
    };

    uint64_t NextEventMicros() const;  // UINT64_MAX when nothing is pending

    uint64_t now_us_ = 0;
    int64_t calendar_s_ = 1000000000;
    bool perf_available_ = true;
    bool pacing_ = false;
    int pacing_changes_ = 0;
    uint64_t dispatches_ = 0;
    uint64_t seq_ = 0;
    int next_timer_id_ = 1;
    std::map<int, Timer> timers_;
    std::multimap<std::pair<uint64_t, uint64_t>, std::function<void()>> scheduled_;
    std::mutex posted_mutex_;
    std::deque<std::function<void()>> posted_;
    std::function<void()> extra_dispatch_;

    std::deque<MsgResult> box_answers_;
    std::deque<std::optional<std::filesystem::path>> file_answers_;
    std::deque<std::optional<FontChoice>> font_answers_;
    std::deque<std::optional<uint32_t>> colour_answers_;
    std::vector<MessageBoxRecord> boxes_;
    std::vector<FileDialogRequest> file_requests_;
};

}  // namespace lumetra
