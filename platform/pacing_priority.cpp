/*
 * Moves the calling thread in and out of real-time scheduling through a set of replaceable
 * functions. Begin tries the direct raise and, on EPERM, an asynchronous request; End lowers the
 * thread again. The request's callback and the object share one Shared record, where wanted tells
 * a late answer whether the class is still needed.
 */
#include "platform/pacing_priority.h"

#include <QDBusConnection>
#include <cerrno>
#include <cstring>

#include "platform/realtime_kit.h"
#include "platform/realtime_priority.h"

namespace lumetra {

struct PacingPriority::Shared {
    Ways ways;
    State state = State::Ordinary;
    bool wanted = false;      // a paced training runs
    bool askRefused = false;  // the daemon said no, or there is none: not asked again
    std::string how = "ordinary";
};

PacingPriority::Ways PacingPriority::SystemWays() {
    Ways w;
    w.installGuard = realtime::InstallRunawayGuard;
    w.guardTripped = realtime::RunawayGuardTripped;
    w.raise = realtime::RaiseToRealtime;
    w.lower = realtime::ReturnToOrdinary;
    // ThreadId is taken when ask is called, so it must run on the thread to be raised.
    w.ask = [](int priority, std::function<void(bool)> done) {
        realtimekit::AskForRealtime(
            QDBusConnection::systemBus(), realtime::ThreadId(), priority,
            [done = std::move(done)](bool granted, const QString&) { done(granted); });
    };
    return w;
}

PacingPriority::PacingPriority(Ways ways) : shared_(std::make_shared<Shared>()) {
    shared_->ways = std::move(ways);
}

PacingPriority::~PacingPriority() {
    End();
}

void PacingPriority::Begin() {
    Shared& s = *shared_;
    if (s.wanted) return;
    s.wanted = true;
    if (s.state != State::Ordinary) return;  // the answer to an earlier request is still due
    if (s.ways.guardTripped && s.ways.guardTripped()) {
        s.how = "ordinary: the runaway guard has tripped";
        return;
    }
    // The guard goes in before any raise: without it the thread stays ordinary.
    if (!s.ways.installGuard || !s.ways.installGuard()) {
        s.how = "ordinary: no real-time limit";
        return;
    }
    const int refusal = s.ways.raise ? s.ways.raise(realtime::kPacingPriority) : EPERM;
    if (refusal == 0) {
        s.state = State::Realtime;
        s.how = "kernel";
        return;
    }
    // Only EPERM leads to the daemon; another errno, or an earlier refusal, leaves the thread
    // ordinary.
    if (refusal != EPERM || s.askRefused || !s.ways.ask) {
        s.how = std::string("ordinary: ") + std::strerror(refusal);
        return;
    }
    // Set before asking, so that an answer given at once inside ask is not overwritten.
    s.state = State::Asking;
    s.how = "ordinary: asking realtimekit";
    // The answer may come after the object is gone; the weak pointer then makes it do nothing.
    s.ways.ask(realtime::kPacingPriority, [weak = std::weak_ptr<Shared>(shared_)](bool granted) {
        const std::shared_ptr<Shared> alive = weak.lock();
        if (!alive) return;
        Shared& t = *alive;
        if (!granted) {
            t.askRefused = true;
            t.state = State::Ordinary;
            t.how = "ordinary: realtimekit refused";
            return;
        }
        if (t.wanted) {
            t.state = State::Realtime;
            t.how = "realtimekit";
        } else {
            // The training ended before the answer came.
            t.ways.lower();
            t.state = State::Ordinary;
        }
    });
}

void PacingPriority::End() {
    Shared& s = *shared_;
    s.wanted = false;
    // While Asking nothing is lowered yet: with wanted false, the callback does it when a grant
    // comes.
    if (s.state != State::Realtime) return;
    s.ways.lower();
    s.state = State::Ordinary;
}

PacingPriority::State PacingPriority::state() const {
    return shared_->state;
}

std::string PacingPriority::How() const {
    return shared_->how;
}

}  // namespace lumetra
