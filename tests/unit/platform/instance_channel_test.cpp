// A later start reaches the trainer holding the run folder: the holder is asked, answers and
// brings its windows to the front; with nobody listening the later start hears nothing.
#include "platform/instance_channel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <atomic>
#include <thread>

#include "temp_folder.h"

namespace lumetra {
namespace {

// Runs the later start's question on its own thread while this one dispatches, as the holder's
// event loop does.
bool AskWhileDispatching(const std::filesystem::path& folder) {
    std::atomic<bool> done{false};
    bool answered = false;
    std::thread later([&] {
        answered = AskHolderToShow(folder, 5000);
        done = true;
    });
    while (!done) QApplication::processEvents(QEventLoop::AllEvents, 10);
    later.join();
    return answered;
}

TEST(InstanceChannel, TheHolderIsAskedAndAnswers) {
    testing::TempFolder folder;
    int requests = 0;
    InstanceListener listener(folder.path(), [&] { ++requests; });
    ASSERT_TRUE(listener.Listening());
    EXPECT_TRUE(AskWhileDispatching(folder.path()));
    EXPECT_TRUE(AskWhileDispatching(folder.path()));
    EXPECT_EQ(requests, 2);
    // Another folder's trainer is not this one.
    testing::TempFolder other;
    EXPECT_FALSE(AskHolderToShow(other.path(), 200));
    EXPECT_EQ(requests, 2);
}

TEST(InstanceChannel, NobodyListeningMeansNoAnswer) {
    testing::TempFolder folder;
    {
        InstanceListener listener(folder.path(), [] {});
        ASSERT_TRUE(listener.Listening());
    }
    EXPECT_FALSE(AskHolderToShow(folder.path(), 200));
}

TEST(InstanceChannel, TheWindowsComeToTheFront) {
    testing::TempFolder folder;
    InstanceListener listener(folder.path());
    QWidget window;
    window.resize(200, 100);
    window.show();
    window.showMinimized();
    QWidget hidden;
    EXPECT_TRUE(AskWhileDispatching(folder.path()));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(hidden.isVisible());  // what was hidden stays hidden
}

}  // namespace
}  // namespace lumetra
