#pragma once
// The round-robin real-time class for the user-interface thread while a paced training runs.
//
// A paced step must begin when its interval has passed, also while builds or a browser keep
// every core busy. Under ordinary scheduling a thread that wakes then may wait for a core up to
// a scheduler tick (4 ms); a thread in the real-time class at the lowest priority runs ahead of
// all ordinary work (not ahead of sound servers, which sit higher) and its wake ends within
// microseconds. The kernel grants the class when the user's limits allow it (RLIMIT_RTPRIO,
// CAP_SYS_NICE); otherwise the desktop's RealtimeKit daemon may (platform/pacing_priority.h).
//
// A thread raised here starts its own threads and processes in ordinary scheduling
// (SCHED_RESET_ON_FORK), and a runaway guard stands behind it: the process's real-time limit
// (RLIMIT_RTTIME) makes the kernel signal a real-time thread that has run kGuardMs without
// sleeping, and the signal handler returns that thread to ordinary scheduling for good (the
// hard limit, twice as long, is the kernel's own stop). RealtimeKit requires such a limit.
//
// Qt-free; every call acts on the calling thread.

#include <sys/types.h>

namespace lumetra::realtime {

// Real-time priority of a paced training's thread: the lowest of the class.
constexpr int kPacingPriority = 1;
// A real-time thread that runs this long without sleeping is returned to ordinary scheduling.
constexpr int kGuardMs = 100;

// Sets the process's real-time limit (never raising a lower one) and the signal handler that
// returns a runaway thread to ordinary scheduling. Once per process; later calls return the
// first result. False when the limit could not be set: the thread must then stay ordinary.
bool InstallRunawayGuard();

// True once the guard has returned a thread to ordinary scheduling in this process.
bool RunawayGuardTripped();

// Puts the calling thread into the round-robin real-time class at `priority`. Returns 0, or the
// errno of the refusal (EPERM when the user's limits do not allow it).
int RaiseToRealtime(int priority);

// Returns the calling thread to ordinary scheduling, keeping its nice value and asking again for
// prompt wake-ups (platform/wake_latency.h).
void ReturnToOrdinary();

// Whether the calling thread runs in a real-time class.
bool IsRealtime();

// The kernel's id of the calling thread (what RealtimeKit takes).
pid_t ThreadId();

}  // namespace lumetra::realtime
