// One trainer per run folder: the lock file, its process id, a second holder refused, a dead
// holder's lock taken over, and a folder that takes no file.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "platform/keyvalue.h"
#include "temp_folder.h"

namespace lumetra {
namespace {

std::string LockText(const testing::TempFolder& folder) {
    return ReadFileBytes(folder / kInstanceLockName).value_or("<missing>");
}

TEST(InstanceLock, TheFirstHoldsItAndALaterOneIsRefusedUntilItEnds) {
    testing::TempFolder folder;
    auto first = std::make_unique<InstanceLock>(folder.path());
    ASSERT_EQ(first->state(), InstanceLock::State::Held);
    EXPECT_EQ(LockText(folder), std::to_string(getpid()) + "\n");
    {
        // Each lock is its own open file, so the same process stands in for a second start.
        InstanceLock second(folder.path());
        EXPECT_EQ(second.state(), InstanceLock::State::HeldByAnother);
        EXPECT_EQ(second.holder(), getpid());
    }
    // The refused one changed nothing.
    EXPECT_EQ(LockText(folder), std::to_string(getpid()) + "\n");
    first.reset();
    EXPECT_FALSE(std::filesystem::exists(folder / kInstanceLockName));
    InstanceLock third(folder.path());
    EXPECT_EQ(third.state(), InstanceLock::State::Held);
}

TEST(InstanceLock, ALockLeftByAHolderThatDiedIsTakenOver) {
    testing::TempFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A trainer that is killed: it never releases its lock.
        InstanceLock held(folder.path());
        _exit(held.state() == InstanceLock::State::Held ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(LockText(folder), std::to_string(child) + "\n");

    InstanceLock next(folder.path());
    EXPECT_EQ(next.state(), InstanceLock::State::Held);
    EXPECT_EQ(LockText(folder), std::to_string(getpid()) + "\n");
}

TEST(InstanceLock, AFolderThatTakesNoFileRunsWithoutALock) {
    testing::TempFolder folder;
    InstanceLock lock(folder / "missing");
    EXPECT_EQ(lock.state(), InstanceLock::State::Unavailable);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

}  // namespace
}  // namespace lumetra
