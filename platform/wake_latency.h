#pragma once
// Asks the kernel to run the calling thread soon after it wakes, without privileges: the least
// timer slack (its sleeps end when asked, not up to 50 us later) and, on kernels whose scheduler
// takes a time slice per thread (EEVDF, Linux 6.12 and later), a shorter slice, which lets the
// thread's wake-up preempt a busy thread instead of waiting up to a few milliseconds for the
// end of that thread's slice. The thread's share of the CPU is unchanged. On older kernels the
// slice is ignored. Threads the caller starts afterwards inherit the slack.
//
// For threads that sleep until a deadline and must then act at once: the UI thread of the Qt
// host, the sound device's thread. Returns true when the kernel took the slice.

namespace lumetra {

bool RequestPromptWakeups();

}  // namespace lumetra
