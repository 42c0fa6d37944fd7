// SIGTERM, SIGINT and SIGHUP reach the program as calls from its event loop, and their default
// actions come back when the handler goes.
#include "platform/quit_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <vector>

namespace lumetra {
namespace {

bool IsDefault(int signal) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler == SIG_DFL;
}

TEST(QuitSignals, EachSignalIsHandedToTheEventLoop) {
    std::vector<int> seen;
    {
        QuitSignals handler([&](int s) { seen.push_back(s); });
        ASSERT_TRUE(handler.Installed());
        for (int s : {SIGTERM, SIGINT, SIGHUP}) ASSERT_EQ(raise(s), 0);
        // Nothing runs inside the handler itself.
        EXPECT_TRUE(seen.empty());
        for (int i = 0; i < 100 && seen.size() < 3; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(seen, (std::vector<int>{SIGTERM, SIGINT, SIGHUP}));
    }
    for (int s : {SIGTERM, SIGINT, SIGHUP}) EXPECT_TRUE(IsDefault(s)) << s;
}

}  // namespace
}  // namespace lumetra
