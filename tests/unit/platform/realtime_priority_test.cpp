// The real-time class on the real kernel, each case in a child process so that the test runner's
// own scheduling and limits stay as they were. Skipped where the kernel refuses the class (an
// unprivileged user without RLIMIT_RTPRIO): RealtimeKit is that user's way.
#include "platform/realtime_priority.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <thread>

namespace lumetra::realtime {
namespace {

// Child exit codes.
constexpr int kPassed = 0;
constexpr int kRefused = 77;

int64_t ThreadCpuNanos() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Runs `body` in a child; its return value is the child's exit code. A child killed by a signal
// gives 128 + the signal.
int InChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

TEST(RealtimePriority, RaisedThreadsStartOrdinaryThreadsAndComeBack) {
    const int code = InChild([] {
        if (!InstallRunawayGuard()) return 1;
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 3);
        const int refusal = RaiseToRealtime(kPacingPriority);
        if (refusal == EPERM) return kRefused;
        if (refusal != 0 || !IsRealtime()) return 2;
        if ((sched_getscheduler(0) & ~SCHED_RESET_ON_FORK) != SCHED_RR) return 3;
        bool childRealtime = true;
        std::thread([&] { childRealtime = IsRealtime(); }).join();
        if (childRealtime) return 4;
        ReturnToOrdinary();
        if (IsRealtime()) return 5;
        if (getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())) != 3) return 6;
        return kPassed;
    });
    if (code == kRefused) GTEST_SKIP() << "the kernel refuses the real-time class to this user";
    EXPECT_EQ(code, kPassed);
}

TEST(RealtimePriority, TheGuardReturnsARunawayThreadToOrdinary) {
    const int code = InChild([] {
        if (!InstallRunawayGuard()) return 1;
        rlimit limit{};
        getrlimit(RLIMIT_RTTIME, &limit);
        if (limit.rlim_cur != static_cast<rlim_t>(kGuardMs) * 1000) return 2;
        if (limit.rlim_max != 2 * limit.rlim_cur) return 3;
        const int refusal = RaiseToRealtime(kPacingPriority);
        if (refusal == EPERM) return kRefused;
        if (refusal != 0) return 4;
        // Spin without a system call that sleeps; the guard must step in after kGuardMs of CPU,
        // long before the hard limit would kill the process. A bound in CPU time, not in
        // wall-clock time: a loaded machine only makes the child slower.
        const int64_t start = ThreadCpuNanos();
        while (IsRealtime()) {
            if (ThreadCpuNanos() - start > 5 * int64_t{kGuardMs} * 1000000) return 5;
        }
        if (!RunawayGuardTripped()) return 6;
        return kPassed;
    });
    if (code == kRefused) GTEST_SKIP() << "the kernel refuses the real-time class to this user";
    EXPECT_EQ(code, kPassed);
}

TEST(RealtimePriority, ALowerLimitOfTheSessionIsKept) {
    const int code = InChild([] {
        rlimit session{40000, 60000};  // microseconds
        if (setrlimit(RLIMIT_RTTIME, &session) != 0) return 1;
        if (!InstallRunawayGuard()) return 2;
        rlimit limit{};
        getrlimit(RLIMIT_RTTIME, &limit);
        if (limit.rlim_max != 60000 || limit.rlim_cur != 30000) return 3;
        return kPassed;
    });
    EXPECT_EQ(code, kPassed);
}

}  // namespace
}  // namespace lumetra::realtime
