/*
 * Drives a simulated host through its public calls and checks its virtual clock and its scripted
 * answers. Time advances in WaitForMessages, RunFor and RunModal, while scheduled inputs, timers
 * and posted tasks run when messages are dispatched. Each test builds its own host, so the clock,
 * timers and queued answers start afresh.
 */
#include "platform/simulated_host.h"

#include <gtest/gtest.h>

namespace lumetra {
namespace {

TEST(SimulatedHost, ClockMovesOnlyWhileWaiting) {
    SimulatedHost h;
    const uint32_t t0 = h.TickMs();
    for (int i = 0; i < 100; ++i) h.ProcessMessages();
    EXPECT_EQ(h.TickMs(), t0);
    h.WaitForMessages(h.CountAfterMs(h.NowCount(), 250));
    EXPECT_EQ(h.TickMs(), t0 + 250);
}

TEST(SimulatedHost, WaitWakesAtTheNextScheduledInput) {
    SimulatedHost h;
    int fired = 0;
    h.ScheduleAt(40, [&] { ++fired; });
    h.WaitForMessages(h.CountAfterMs(h.NowCount(), 1000));
    EXPECT_EQ(h.NowMs(), 40u);
    // The wait only moves the clock to the input's due time, 40 ms, and stops there instead of at
    // 1000.
    EXPECT_EQ(fired, 0);  // it runs from dispatch, not from the wait
    h.ProcessMessages();
    EXPECT_EQ(fired, 1);
}

TEST(SimulatedHost, TimersFireInDueThenStartOrder) {
    SimulatedHost h;
    std::string log;
    auto a = h.StartTimer(100, [&] { log += 'a'; });
    h.StartTimer(50, [&] { log += 'b'; });
    h.StartTimer(100, [&] { log += 'c'; });
    h.ScheduleAt(100, [&] { log += 'i'; });
    // The end of the span is included: b at 50, iabc at 100, b at 150 and abc at 200. The 50 ms
    // timer logs between a and c when all three are due because it was started between them.
    h.RunFor(200);
    // At 100 the scheduled input runs first, then the due timers in start order.
    EXPECT_EQ(log, "biabcbabc");
    h.StopTimer(a);
    log.clear();
    // From 200 to 300 the remaining timers keep their rhythm: b at 250, then b and c at 300.
    h.RunFor(100);
    EXPECT_EQ(log, "bbc");
}

TEST(SimulatedHost, TimerMayStopItselfFromItsCallback) {
    SimulatedHost h;
    int n = 0;
    // Declared before StartTimer because the callback captures it by reference and reads it on the
    // third firing, long after the assignment.
    Host::TimerId id = 0;
    id = h.StartTimer(10, [&] {
        if (++n == 3) h.StopTimer(id);
    });
    h.RunFor(100);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(h.RunningTimers(), 0u);
}

TEST(SimulatedHost, BoxesAreAnsweredFromTheScriptAndRecorded) {
    SimulatedHost h;
    h.QueueMessageAnswer(MsgResult::No);
    EXPECT_EQ(h.MessageBox("q?", "確認", MsgIcon::Question, MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(h.MessageBox("ok", "エラー", MsgIcon::Error, MsgButtons::Ok), MsgResult::Ok);
    ASSERT_EQ(h.MessageBoxes().size(), 2u);
    EXPECT_EQ(h.MessageBoxes()[0].caption, "確認");
    EXPECT_EQ(h.MessageBoxes()[1].icon, MsgIcon::Error);

    FileDialogRequest r;
    r.title = "メニューファイルの呼び出し";
    EXPECT_FALSE(h.FileDialog(r));  // nothing queued: cancelled
    h.QueueFileAnswer(std::filesystem::path("/x.sr6"));
    EXPECT_EQ(*h.FileDialog(r), "/x.sr6");
    // The cancelled request is recorded too, not just the answered one.
    EXPECT_EQ(h.FileDialogs().size(), 2u);
}

TEST(SimulatedHost, ModalSessionEndsWhenAScheduledInputClosesIt) {
    SimulatedHost h;
    struct Session : ModalSession {
        bool open = false, done = false;
        void Open() override { open = true; }
        bool Finished() const override { return done; }
        void Close() override { open = false; }
    } s;
    h.ScheduleAt(3000, [&] { s.done = true; });
    h.RunModal(s);
    EXPECT_FALSE(s.open);
    EXPECT_EQ(h.NowMs(), 3000u);
}

TEST(SimulatedHost, PostedTasksRunAtTheNextDispatch) {
    SimulatedHost h;
    int n = 0;
    h.Post([&] { ++n; });
    h.WaitForMessages(h.CountAfterMs(h.NowCount(), 1000));
    EXPECT_EQ(h.NowMs(), 0u);  // a pending task ends the wait at once
    h.ProcessMessages();
    EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace lumetra
