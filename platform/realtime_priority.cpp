#include "platform/realtime_priority.h"

#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "platform/wake_latency.h"

namespace lumetra::realtime {

namespace {

std::atomic<bool> g_tripped{false};

void OnRealtimeLimit(int) {
    // Async-signal-safe only: one system call to step down, one write to say why.
    const int saved = errno;
    sched_param param{};
    param.sched_priority = 0;
    sched_setscheduler(0, SCHED_OTHER | SCHED_RESET_ON_FORK, &param);
    g_tripped.store(true);
    static const char kLine[] =
        "lumetra: the training thread ran without pause for too long; it runs at ordinary "
        "priority from now on\n";
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, kLine, sizeof kLine - 1);
    errno = saved;
}

bool SetUpGuard() {
    constexpr rlim_t kSoftUs = static_cast<rlim_t>(kGuardMs) * 1000;
    constexpr rlim_t kHardUs = 2 * kSoftUs;
    rlimit limit{};
    if (getrlimit(RLIMIT_RTTIME, &limit) != 0) return false;
    // A lower limit set by the session stays; an unlimited or higher one comes down to ours.
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > kHardUs) limit.rlim_max = kHardUs;
    // The signal comes at the soft limit, and only while the soft limit is below the hard one.
    limit.rlim_cur = std::min(kSoftUs, limit.rlim_max / 2);
    if (limit.rlim_cur == 0) return false;
    struct sigaction action {};
    action.sa_handler = OnRealtimeLimit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (sigaction(SIGXCPU, &action, nullptr) != 0) return false;
    return setrlimit(RLIMIT_RTTIME, &limit) == 0;
}

}  // namespace

bool InstallRunawayGuard() {
    static const bool installed = SetUpGuard();
    return installed;
}

bool RunawayGuardTripped() {
    return g_tripped.load();
}

int RaiseToRealtime(int priority) {
    sched_param param{};
    param.sched_priority = priority;
    if (sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &param) != 0) return errno;
    return 0;
}

void ReturnToOrdinary() {
    if (IsRealtime()) {
        sched_param param{};
        param.sched_priority = 0;
        // Once set, the reset-on-fork flag can only be kept by an unprivileged thread.
        sched_setscheduler(0, SCHED_OTHER | SCHED_RESET_ON_FORK, &param);
    }
    RequestPromptWakeups();
}

bool IsRealtime() {
    const int policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
    return policy == SCHED_RR || policy == SCHED_FIFO;
}

pid_t ThreadId() {
    return gettid();
}

}  // namespace lumetra::realtime
