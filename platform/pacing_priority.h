#pragma once
// Runs the user-interface thread in the real-time class while a paced training runs, and in
// ordinary scheduling otherwise (why: platform/realtime_priority.h).
//
// Begin() tries the kernel first; when the user's limits refuse, it asks RealtimeKit once per
// run and goes on at ordinary priority until (and unless) the daemon's answer comes. A training
// that ends before the answer returns the thread to ordinary when it comes. A refusal by the
// daemon, a process whose real-time limit cannot be set and a runaway guard that has tripped
// leave the thread ordinary for the rest of the run, without a word to the learner: the waits
// still hold on an ordinary desktop, only less tightly on a crowded one.
//
// UI thread only.

#include <functional>
#include <memory>
#include <string>

namespace lumetra {

class PacingPriority {
  public:
    enum class State { Ordinary, Asking, Realtime };

    // How the priority is changed; the real ones act on the calling thread (SystemWays), tests
    // put their own.
    struct Ways {
        std::function<bool()> installGuard;  // false: never real-time in this process
        std::function<bool()> guardTripped;
        std::function<int(int priority)> raise;  // 0 or the errno of the refusal
        std::function<void()> lower;
        // Asks the daemon for the calling thread; `done` runs later with whether it did.
        // Empty: there is no daemon to ask.
        std::function<void(int priority, std::function<void(bool granted)> done)> ask;
    };
    // The kernel, and RealtimeKit on the system bus.
    static Ways SystemWays();

    explicit PacingPriority(Ways ways);
    ~PacingPriority();
    PacingPriority(const PacingPriority&) = delete;
    PacingPriority& operator=(const PacingPriority&) = delete;

    void Begin();
    void End();

    State state() const;
    // How the thread got its class: "kernel", "realtimekit", or "ordinary" (with the reason
    // after a colon when it stayed ordinary during a paced training).
    std::string How() const;

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace lumetra
