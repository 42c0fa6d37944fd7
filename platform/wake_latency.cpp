#include "platform/wake_latency.h"

#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace lumetra {

namespace {

// The kernel's struct sched_attr (glibc of Debian 12 has no wrapper for sched_setattr).
struct SchedAttr {
    uint32_t size;
    uint32_t sched_policy;
    uint64_t sched_flags;
    int32_t sched_nice;
    uint32_t sched_priority;
    uint64_t sched_runtime;  // for SCHED_OTHER: the thread's time slice, 0.1..100 ms
    uint64_t sched_deadline;
    uint64_t sched_period;
};

// Shorter than the default (3 ms on a machine of this size), so the wake-up preempts; long
// enough to hold a wait's final spin, so the spin is not itself cut short on a busy machine.
constexpr uint64_t kSliceNs = 1000000;

constexpr uint64_t kSchedFlagResetOnFork = 0x01;  // SCHED_FLAG_RESET_ON_FORK

}  // namespace

bool RequestPromptWakeups() {
    // 1 ns is the least slack the kernel takes (0 would restore the default).
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
#ifdef SYS_sched_setattr
    const int policy = sched_getscheduler(0);
    // A real-time thread needs nothing.
    if ((policy & ~SCHED_RESET_ON_FORK) != SCHED_OTHER) return false;
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    if (errno != 0) return false;
    SchedAttr attr{};
    attr.size = sizeof attr;
    attr.sched_policy = SCHED_OTHER;
    attr.sched_nice = nice;
    attr.sched_runtime = kSliceNs;
    // A thread back from the real-time class keeps its children ordinary (and may not clear it).
    if ((policy & SCHED_RESET_ON_FORK) != 0) attr.sched_flags = kSchedFlagResetOnFork;
    return syscall(SYS_sched_setattr, 0, &attr, 0) == 0;
#else
    return false;
#endif
}

}  // namespace lumetra
