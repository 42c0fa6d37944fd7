/*
 * Sends one asynchronous D-Bus call and passes its outcome to a callback. Without a connection the
 * callback runs before AskForRealtime returns; otherwise a watcher runs it when a reply, an error
 * or the timeout arrives.
 */
#include "platform/realtime_kit.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>

namespace lumetra::realtimekit {

namespace {

// The daemon answers within milliseconds; one that hangs must not keep the request open.
constexpr int kReplyTimeoutMs = 2000;

}  // namespace

void AskForRealtime(const QDBusConnection& bus, pid_t tid, int priority,
                    std::function<void(bool granted, const QString& why)> done) {
    if (!bus.isConnected()) {
        done(false, bus.lastError().isValid() ? bus.lastError().message()
                                              : QStringLiteral("no system bus"));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("MakeThreadRealtime"));
    // D-Bus matches argument types exactly: the method takes an unsigned 64-bit thread id and an
    // unsigned 32-bit priority, so the casts are part of the call's signature.
    call << QVariant::fromValue(static_cast<qulonglong>(tid))
         << QVariant::fromValue(static_cast<uint>(priority));
    QDBusConnection connection(bus);
    // The watcher has no parent; it must outlive this function and frees itself in the lambda.
    auto* watcher =
        new QDBusPendingCallWatcher(connection.asyncCall(call, kReplyTimeoutMs), nullptr);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [done = std::move(done)](QDBusPendingCallWatcher* w) {
                         const QDBusPendingReply<> reply = *w;
                         // Deletion is deferred because the watcher is still emitting the signal
                         // that runs this lambda.
                         w->deleteLater();
                         if (reply.isError()) {
                             done(false, reply.error().message());
                         } else {
                             done(true, QString());
                         }
                     });
}

}  // namespace lumetra::realtimekit
