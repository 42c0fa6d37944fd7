/*
 * Plays the host on a virtual microsecond clock, with dialogs answered from queues.
 * ProcessMessages delivers what is due at the current time, and WaitForMessages moves the clock to
 * the next event or the deadline, so a caller alternates the two, as RunFor does. Scheduled
 * actions and timers draw their tie-breaking numbers from the shared seq_. The mutex covers just
 * the posted queue.
 */
#include "platform/simulated_host.h"

#include <algorithm>
#include <climits>

namespace lumetra {

SimulatedHost::SimulatedHost() = default;
SimulatedHost::~SimulatedHost() = default;

void SimulatedHost::ScheduleAt(uint64_t atMs, std::function<void()> action) {
    // The key orders by time, then by sequence number, so two actions for 5 ms get (5000, n) and
    // (5000, n+1) and run in the order they were added.
    scheduled_.emplace(std::make_pair(atMs * 1000, seq_++), std::move(action));
}

void SimulatedHost::ScheduleAfter(uint64_t afterMs, std::function<void()> action) {
    scheduled_.emplace(std::make_pair(now_us_ + afterMs * 1000, seq_++), std::move(action));
}

void SimulatedHost::RunFor(uint64_t ms) {
    const uint64_t end = now_us_ + ms * 1000;
    // Delivers what is already due, even when ms is 0. In the loop the clock cannot pass end, and
    // the last pass runs exactly at end.
    ProcessMessages();
    while (now_us_ < end) {
        WaitForMessages(static_cast<int64_t>(end));
        ProcessMessages();
    }
}

uint32_t SimulatedHost::TickMs() { return static_cast<uint32_t>(now_us_ / 1000); }

bool SimulatedHost::PerfCount(int64_t* count) {
    if (!perf_available_) return false;
    *count = static_cast<int64_t>(now_us_);
    return true;
}

void SimulatedHost::ProcessMessages() {
    ++dispatches_;
    // Posted tasks first, as a real event queue delivers them in arrival order.
    std::deque<std::function<void()>> posted;
    {
        // The queue is swapped out under the lock and run after its release, so a task can call
        // Post without deadlock; what it posts waits for the next pass.
        std::lock_guard<std::mutex> lock(posted_mutex_);
        posted.swap(posted_);
    }
    for (auto& task : posted) task();

    // Scheduled inputs that are due, in time order.
    while (!scheduled_.empty() && scheduled_.begin()->first.first <= now_us_) {
        // The entry leaves the map before it runs, so the action may schedule others; one that is
        // already due still runs in this loop.
        auto node = scheduled_.extract(scheduled_.begin());
        node.mapped()();
    }

    // Due timers: each fires at most once per pass, in due-time then start order.
    std::vector<std::pair<std::pair<uint64_t, uint64_t>, int>> due;
    // Ids are collected instead of iterators because callbacks may start or stop timers while the
    // list is worked through.
    for (auto& [id, t] : timers_)
        if (t.due_us <= now_us_) due.push_back({{t.due_us, t.order}, id});
    std::sort(due.begin(), due.end());
    for (auto& [key, id] : due) {
        auto it = timers_.find(id);
        if (it == timers_.end()) continue;  // stopped by an earlier callback
        it->second.due_us += static_cast<uint64_t>(it->second.interval_ms) * 1000;
        // A 20 ms timer due at 20000 and served at 25000 is next due at 40000, keeping its rhythm.
        // Served at 65000, it would still be overdue at 40000, so it restarts at 85000 and the
        // missed ticks are dropped.
        if (it->second.due_us <= now_us_) it->second.due_us = now_us_ + it->second.interval_ms * 1000ull;
        auto cb = it->second.callback;  // the callback may stop its own timer
        cb();
    }

    if (extra_dispatch_) extra_dispatch_();
}

uint64_t SimulatedHost::NextEventMicros() const {
    uint64_t next = UINT64_MAX;
    if (!scheduled_.empty()) next = std::min(next, scheduled_.begin()->first.first);
    for (auto& [id, t] : timers_) next = std::min(next, t.due_us);
    return next;
}

void SimulatedHost::WaitForMessages(int64_t deadlineCount) {
    {
        std::lock_guard<std::mutex> lock(posted_mutex_);
        // A waiting task ends the wait without moving the clock.
        if (!posted_.empty()) return;
    }
    const uint64_t deadline = deadlineCount < 0 ? 0 : static_cast<uint64_t>(deadlineCount);
    // At time 1000 with a timer due at 4000, a deadline of 3000 moves the clock to 3000, while a
    // deadline of 500 moves it to 1001.
    const uint64_t next = std::min(NextEventMicros(), deadline);
    // Time never runs backwards; a past deadline costs a tick of one microsecond so that a loop
    // waiting on something that cannot come still moves on.
    now_us_ = std::max(now_us_ + (next <= now_us_ ? 1 : 0), next);
}

void SimulatedHost::Post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(posted_mutex_);
    posted_.push_back(std::move(task));
}

Host::TimerId SimulatedHost::StartTimer(uint32_t intervalMs, std::function<void()> callback) {
    const int id = next_timer_id_++;
    // With an interval of zero the timer would be due again at the very moment it fired.
    const uint32_t interval = std::max<uint32_t>(intervalMs, 1);
    timers_[id] = Timer{interval, now_us_ + interval * 1000ull, seq_++, std::move(callback)};
    return id;
}

void SimulatedHost::StopTimer(TimerId id) { timers_.erase(id); }

MsgResult SimulatedHost::MessageBox(const std::string& text, const std::string& caption,
                                    MsgIcon icon, MsgButtons buttons) {
    MsgResult answer;
    // Without a queued answer the box is accepted: Yes, Retry or Ok, depending on its buttons.
    if (!box_answers_.empty()) {
        answer = box_answers_.front();
        box_answers_.pop_front();
    } else {
        answer = (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel)
                     ? MsgResult::Yes
                     : (buttons == MsgButtons::RetryCancel ? MsgResult::Retry : MsgResult::Ok);
    }
    boxes_.push_back(MessageBoxRecord{text, caption, icon, buttons, answer});
    return answer;
}

std::optional<std::filesystem::path> SimulatedHost::FileDialog(const FileDialogRequest& request) {
    file_requests_.push_back(request);
    // The request is recorded first, so it is kept even when the dialog counts as cancelled for
    // want of an answer.
    if (file_answers_.empty()) return std::nullopt;
    auto a = std::move(file_answers_.front());
    file_answers_.pop_front();
    return a;
}

std::optional<FontChoice> SimulatedHost::FontDialog(const FontChoice&) {
    if (font_answers_.empty()) return std::nullopt;
    auto a = std::move(font_answers_.front());
    font_answers_.pop_front();
    return a;
}

std::optional<uint32_t> SimulatedHost::ColourDialog(uint32_t) {
    if (colour_answers_.empty()) return std::nullopt;
    auto a = colour_answers_.front();
    colour_answers_.pop_front();
    return a;
}

}  // namespace lumetra
