#pragma once
// How a later start reaches the trainer that holds a run folder's lock (instance_lock.h): a local
// socket in the abstract namespace, named after the folder and the user, so it leaves no file
// behind and a later start writes nothing. The holder listens; a later start connects and the
// holder brings its windows to the front and answers.

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <filesystem>
#include <functional>

class QSocketNotifier;

namespace lumetra {

class InstanceListener : public QObject {
  public:
    // Listens for later starts on folder; onRequest runs on the user-interface thread for each
    // (BringWindowsToFront when none is given). Only the same user's processes are answered.
    explicit InstanceListener(const std::filesystem::path& folder,
                              std::function<void()> onRequest = {});
    ~InstanceListener() override;

    bool Listening() const { return fd_ >= 0; }

  private:
    void Accept();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> on_request_;
};

// A later start: asks the trainer listening on folder to come to the front. True when it
// answered within timeoutMs; false when none listens (its holder runs as another user or on
// another machine, or does not answer).
bool AskHolderToShow(const std::filesystem::path& folder, int timeoutMs);

// Brings this program's windows to the front: a minimised one restored, the visible top-level
// windows raised, and the modal one, else the one last active, activated.
void BringWindowsToFront();

}  // namespace lumetra
