#pragma once
// One trainer per run folder. The first start holds the lock file "TAV2008.lock" in the folder
// that holds the settings and the learner's data for its whole run; the file holds its process
// id. A later start on the same folder finds the lock held and must end without writing there,
// or the one that ends last would overwrite what the other saved. A lock whose holder has died
// (killed, crashed, the machine switched off) is taken over by the next start.
//
// The lock is an advisory lock of the open file (flock), which the system drops when its holder
// ends in any way; where the file system has no such locks the process id in the file decides.

#include <sys/types.h>

#include <filesystem>

namespace lumetra {

inline constexpr const char* kInstanceLockName = "TAV2008.lock";

class InstanceLock {
  public:
    enum class State {
        Held,           // this process holds the lock
        HeldByAnother,  // a running trainer holds it
        Unavailable,    // the folder takes no file (read-only, missing): run without a lock
    };

    // Tries to take the lock of folder. Never blocks.
    explicit InstanceLock(const std::filesystem::path& folder);
    // Releases a held lock and removes its file.
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    // The process id the lock file names (0 when it names none).
    pid_t holder() const { return holder_; }
    const std::filesystem::path& file() const { return file_; }

  private:
    State Take();

    std::filesystem::path file_;
    int fd_ = -1;
    State state_ = State::Unavailable;
    pid_t holder_ = 0;
};

}  // namespace lumetra
