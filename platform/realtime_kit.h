#pragma once
// The desktop's RealtimeKit daemon (org.freedesktop.RealtimeKit1 on the system bus), which puts
// a thread of an unprivileged process into the real-time class on request, within the limits
// its administrator set (priority, a real-time limit on the process: platform/realtime_priority.h).

#include <sys/types.h>

#include <QDBusConnection>
#include <QString>
#include <functional>

namespace lumetra::realtimekit {

inline constexpr char kService[] = "org.freedesktop.RealtimeKit1";
inline constexpr char kPath[] = "/org/freedesktop/RealtimeKit1";
inline constexpr char kInterface[] = "org.freedesktop.RealtimeKit1";

// Asks the daemon on `bus` to make thread `tid` of this process real-time at `priority`, without
// blocking: `done` runs later on the calling thread's event loop with whether the daemon did it
// and, if not, why (the bus's error text). A bus that is not connected answers at once.
void AskForRealtime(const QDBusConnection& bus, pid_t tid, int priority,
                    std::function<void(bool granted, const QString& why)> done);

}  // namespace lumetra::realtimekit
