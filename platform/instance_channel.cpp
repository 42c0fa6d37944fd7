/*
 * Lets a later start ask the running program to show its windows. Both sides derive the same
 * socket address from the folder and the user id; the listener binds it and AskHolderToShow
 * connects to it. A peer of the same user triggers the request callback and then receives a fixed
 * line, which the asking side checks in full. The last focused window is tracked once a listener
 * runs under a GUI application, and BringWindowsToFront uses it to choose what to activate.
 */
#include "platform/instance_channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace lumetra {

namespace {

constexpr char kAnswer[] = "shown\n";

// "\0lumetra-trainer-<uid>-<hash of the folder>": abstract, so no file is made.
sockaddr_un AddressFor(const std::filesystem::path& folder, socklen_t* length) {
    std::error_code ec;
    // Both sides must hash the same text, so links and dot segments are resolved first; the weak
    // form also accepts a path whose last parts do not exist.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    if (ec) canonical = folder.lexically_normal();
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : canonical.native()) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char name[80];
    const int n =
        std::snprintf(name, sizeof name, "lumetra-trainer-%u-%016llx",
                      static_cast<unsigned>(::getuid()), static_cast<unsigned long long>(hash));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The first byte of sun_path stays zero, which marks the name as abstract. The length counts
    // just that byte and the name, because in an abstract address trailing zeros would belong to
    // the name.
    std::memcpy(address.sun_path + 1, name, static_cast<size_t>(n));
    *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
    return address;
}

// The window last active, kept while the program runs.
QPointer<QWindow>& LastActive() {
    // QPointer turns null when the window is destroyed, so callers must test it before use.
    static QPointer<QWindow> window;
    return window;
}

}  // namespace

InstanceListener::InstanceListener(const std::filesystem::path& folder,
                                   std::function<void()> onRequest)
    : on_request_(onRequest ? std::move(onRequest) : BringWindowsToFront) {
    socklen_t length = 0;
    const sockaddr_un address = AddressFor(folder, &length);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    // Bind fails when another socket already has this name; fd_ then returns to -1 and Listening()
    // reports false.
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        ::listen(fd_, 4) != 0) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { Accept(); });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        LastActive() = QGuiApplication::focusWindow();
        connect(app, &QGuiApplication::focusWindowChanged, this, [](QWindow* w) {
            if (w) LastActive() = w;
        });
    }
}

InstanceListener::~InstanceListener() {
    // The notifier goes first, so it never watches a descriptor that is already closed.
    delete notifier_;
    if (fd_ >= 0) ::close(fd_);
}

void InstanceListener::Accept() {
    // One activation may stand for several waiting peers. The socket is non-blocking, so accept4
    // fails once the queue is empty and ends the loop.
    for (;;) {
        const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) return;
        ucred who{};
        socklen_t size = sizeof who;
        const bool sameUser =
            ::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &who, &size) == 0 && who.uid == ::getuid();
        if (sameUser) {
            // Runs before the answer is sent, so the peer reads it only after the request was
            // handled.
            on_request_();
            // The peer waits for the answer; it is small enough never to block.
            (void)!::send(peer, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        ::close(peer);
    }
}

bool AskHolderToShow(const std::filesystem::path& folder, int timeoutMs) {
    socklen_t length = 0;
    const sockaddr_un address = AddressFor(folder, &length);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ucred who{};
    socklen_t size = sizeof who;
    // Abstract names are open to every user: only a listener of this user is the trainer.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &who, &size) != 0 || who.uid != ::getuid()) {
        ::close(fd);
        return false;
    }
    std::string got;
    pollfd p{fd, POLLIN, 0};
    // A stream may deliver the answer in pieces, so they are gathered up to the newline; a
    // timeout, an error or a closed connection ends the loop early and the final comparison fails.
    while (got.find('\n') == std::string::npos) {
        const int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        char buf[16];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return got == kAnswer;
}

void BringWindowsToFront() {
    QWidget* target = QApplication::activeModalWidget();
    if (!target && LastActive()) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == LastActive() && w->isVisible()) target = w;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            continue;
        if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        if (!target) target = w;
        // The target is left out here and raised after the loop, so it ends above the others.
        if (w != target) w->raise();
    }
    if (!target) return;
    target->raise();
    target->activateWindow();
}

}  // namespace lumetra
