#pragma once
// What keeps the learner's files whole around one run of the trainer. The folder guarded is the
// one the run writes to (WritableFolder: the run folder itself, or the learner's own folder of an
// installed trainer).
//   - one trainer per folder: the first start holds the folder's lock (platform/
//     instance_lock.h) and listens for later starts; a later start brings the running trainer's
//     windows to the front (or, when it cannot reach it, says that it is already running) and
//     ends with exit code 0 before anything is read or written;
//   - the temporary files a save left when the program was killed between writing and
//     renaming are removed at the next start (the folder, its "Data" and the user folder);
//   - SIGTERM, SIGINT and SIGHUP end the program the way the launcher's exit button does: open
//     boxes and dialogs are cancelled, a running training is finished (its levels stored), then
//     the launcher is closed, which saves the settings, the user data and the step menu; the
//     exit code is 0, or 1 when a save failed.
//
// RunTrainer makes one at its start, before the settings are read, and keeps it to its end.

#include <filesystem>
#include <memory>

#include "platform/host.h"

namespace lumetra {

class InstanceLock;
class InstanceListener;
class QuitSignals;

class RunFolderGuard {
  public:
    explicit RunFolderGuard(const std::filesystem::path& writableFolder);
    ~RunFolderGuard();

    // True when another trainer holds the run folder; the caller then returns HandOver().
    bool AnotherIsRunning() const;
    // Asks the running trainer to come to the front, or tells the learner it runs. Returns the
    // exit code, 0.
    int HandOver() const;

    // Removes leftover temporaries from the guarded folder, the user folder of the settings just
    // read and the "Data" folder; only while this run holds the lock.
    void RemoveLeftovers() const;

  private:
    void OnSignal(int);
    void Step();

    std::filesystem::path folder_;
    std::unique_ptr<InstanceLock> lock_;
    std::unique_ptr<InstanceListener> listener_;
    std::unique_ptr<QuitSignals> signals_;
    Host::TimerId timer_ = 0;
    bool ending_ = false;
    bool stepping_ = false;
    bool closed_ = false;
    int exit_code_ = 0;
    uint32_t ending_since_ = 0;
    uint32_t closed_since_ = 0;
};

}  // namespace lumetra
