#include "platform/instance_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

namespace lumetra {

namespace {

pid_t ReadPid(int fd) {
    char buf[32];
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    pid_t pid = 0;
    for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i) {
        pid = pid * 10 + (buf[i] - '0');
        if (pid > 99999999) return 0;
    }
    return pid;
}

bool WritePid(int fd) {
    const std::string text = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0) return false;
    return ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

// The open file is still the one under the name (a holder that was ending may have removed it
// between our open and our lock).
bool SameFile(int fd, const std::filesystem::path& file) {
    struct stat open, named;
    if (::fstat(fd, &open) != 0 || ::stat(file.c_str(), &named) != 0) return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// A trainer runs with that process id (a process id of an ended holder may have been given to
// another program since).
bool IsRunningTrainer(pid_t pid) {
    if (pid <= 0 || pid == ::getpid()) return false;
    if (::kill(pid, 0) != 0 && errno != EPERM) return false;
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    if (!std::getline(comm, name)) return true;  // no /proc: the id alone decides
    return name == "TAV2008";
}

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& folder)
    : file_(folder / kInstanceLockName) {
    state_ = Take();
}

InstanceLock::~InstanceLock() {
    if (fd_ < 0) return;
    // Removed while still locked, so a start that opened it meanwhile sees it is gone.
    if (SameFile(fd_, file_)) ::unlink(file_.c_str());
    ::close(fd_);
}

InstanceLock::State InstanceLock::Take() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            // A folder that takes no new file may still hold the lock of a running trainer.
            fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0) return State::Unavailable;
            const bool busy = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            if (busy) holder_ = ReadPid(fd);
            ::close(fd);
            return busy ? State::HeldByAnother : State::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (!SameFile(fd, file_)) {
                ::close(fd);
                continue;
            }
            WritePid(fd);
            fd_ = fd;
            holder_ = ::getpid();
            return State::Held;
        }
        if (errno == EWOULDBLOCK) {
            holder_ = ReadPid(fd);
            ::close(fd);
            return State::HeldByAnother;
        }
        // No advisory locks on this file system: the process id in the file decides.
        const pid_t named = ReadPid(fd);
        if (IsRunningTrainer(named)) {
            holder_ = named;
            ::close(fd);
            return State::HeldByAnother;
        }
        WritePid(fd);
        fd_ = fd;
        holder_ = ::getpid();
        return State::Held;
    }
    return State::Unavailable;
}

}  // namespace lumetra
