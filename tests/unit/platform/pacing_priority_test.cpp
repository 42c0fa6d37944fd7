// The UI thread's scheduling during a paced training: the kernel first, RealtimeKit when the
// kernel refuses, ordinary when neither may or the guard says so; and the request as it goes
// over D-Bus to a stand-in RealtimeKit on a private bus.
#include "platform/pacing_priority.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <optional>

#include "platform/realtime_kit.h"
#include "platform/realtime_priority.h"

namespace lumetra {
namespace {

// Ways that record what was done; the daemon's answer is held until the test gives it.
struct FakeWays {
    bool guardInstalls = true;
    bool guardTripped = false;
    // What raise returns: 0 for granted, otherwise an errno value. EPERM leads on to the daemon,
    // EINVAL does not.
    int raiseResult = 0;
    bool haveDaemon = true;
    int raises = 0, lowers = 0, asks = 0;
    std::function<void(bool)> pendingAnswer;

    // The lambdas hold this object's address, so it must outlive the PacingPriority built from
    // them; the tests declare it first. They read the fields when called, but haveDaemon is read
    // here, so it must be set before this call. Without a daemon, ask stays empty.
    PacingPriority::Ways Ways() {
        PacingPriority::Ways w;
        w.installGuard = [this] { return guardInstalls; };
        w.guardTripped = [this] { return guardTripped; };
        w.raise = [this](int priority) {
            EXPECT_EQ(priority, realtime::kPacingPriority);
            ++raises;
            return raiseResult;
        };
        w.lower = [this] { ++lowers; };
        if (haveDaemon) {
            w.ask = [this](int, std::function<void(bool)> done) {
                ++asks;
                pendingAnswer = std::move(done);
            };
        }
        return w;
    }
    void Answer(bool granted) {
        // The callback is taken out and the field cleared before the call, so a request made from
        // inside the callback can store its own without being wiped. An answer given when nothing
        // was asked fails the test.
        auto done = std::move(pendingAnswer);
        pendingAnswer = nullptr;
        ASSERT_TRUE(done);
        done(granted);
    }
};

using State = PacingPriority::State;

TEST(PacingPriority, TheKernelGrantsAndTheEndReturnsToOrdinary) {
    FakeWays f;
    PacingPriority p(f.Ways());
    p.Begin();
    p.Begin();  // a repeated call changes nothing
    EXPECT_EQ(p.state(), State::Realtime);
    EXPECT_EQ(p.How(), "kernel");
    EXPECT_EQ(f.raises, 1);
    EXPECT_EQ(f.asks, 0);
    p.End();
    p.End();
    EXPECT_EQ(p.state(), State::Ordinary);
    // Two calls of End lower the thread once: the second finds it ordinary already.
    EXPECT_EQ(f.lowers, 1);
}

TEST(PacingPriority, RealtimeKitIsAskedWhenTheKernelRefuses) {
    FakeWays f;
    f.raiseResult = EPERM;
    PacingPriority p(f.Ways());
    p.Begin();
    // The daemon's answer is still held in pendingAnswer, so the state is neither Realtime nor
    // Ordinary yet.
    EXPECT_EQ(p.state(), State::Asking);
    f.Answer(true);
    EXPECT_EQ(p.state(), State::Realtime);
    EXPECT_EQ(p.How(), "realtimekit");
    p.End();
    EXPECT_EQ(f.lowers, 1);
    // The next training asks again: the daemon's grant lasts as long as the class does.
    p.Begin();
    // End gave up the first grant, so the second Begin is refused by the kernel again and sends a
    // second request.
    EXPECT_EQ(f.asks, 2);
}

TEST(PacingPriority, AnAnswerAfterTheTrainingEndedReturnsToOrdinary) {
    FakeWays f;
    f.raiseResult = EPERM;
    PacingPriority p(f.Ways());
    p.Begin();
    p.End();
    // Nothing has been granted yet, so End has nothing to lower. The grant that comes afterwards
    // has raised the thread with no training running, and must be undone at once.
    EXPECT_EQ(f.lowers, 0);
    f.Answer(true);
    EXPECT_EQ(f.lowers, 1);
    EXPECT_EQ(p.state(), State::Ordinary);
}

TEST(PacingPriority, ATrainingStartedWhileTheAnswerIsDueWaitsForIt) {
    FakeWays f;
    f.raiseResult = EPERM;
    PacingPriority p(f.Ways());
    p.Begin();
    p.End();
    p.Begin();
    // The second Begin takes over the request still on its way instead of sending another. The
    // answer then counts for the running training, so the thread must not be lowered.
    EXPECT_EQ(f.asks, 1);
    f.Answer(true);
    EXPECT_EQ(p.state(), State::Realtime);
    EXPECT_EQ(f.lowers, 0);
}

TEST(PacingPriority, ARefusalByTheDaemonIsNotAskedAgain) {
    FakeWays f;
    f.raiseResult = EPERM;
    PacingPriority p(f.Ways());
    p.Begin();
    f.Answer(false);
    EXPECT_EQ(p.state(), State::Ordinary);
    p.End();
    p.Begin();
    // The refusal is remembered across trainings: the second Begin stays ordinary and the count of
    // requests stays at 1.
    EXPECT_EQ(f.asks, 1);
    EXPECT_EQ(p.state(), State::Ordinary);
    EXPECT_EQ(f.lowers, 0);
}

TEST(PacingPriority, OrdinaryWhenNothingMayRaiseIt) {
    // Each row blocks one step on the way to real-time. The last field is the expected number of
    // kernel attempts: 0 when the guard stops it before the kernel is tried, 1 when the kernel
    // itself refuses.
    struct Case {
        const char* name;
        bool guardInstalls, guardTripped;
        int raiseResult;
        bool haveDaemon;
        int raises;
    };
    const Case cases[] = {
        {"no real-time limit", false, false, 0, true, 0},
        {"guard tripped earlier", true, true, 0, true, 0},
        {"refused, no daemon", true, false, EPERM, false, 1},
        {"another refusal than permission", true, false, EINVAL, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWays f;
        f.guardInstalls = c.guardInstalls;
        f.guardTripped = c.guardTripped;
        f.raiseResult = c.raiseResult;
        f.haveDaemon = c.haveDaemon;
        PacingPriority p(f.Ways());
        p.Begin();
        EXPECT_EQ(p.state(), State::Ordinary);
        // rfind with position 0 can only match at the start, so this checks the prefix and leaves
        // the reason after it free.
        EXPECT_EQ(p.How().rfind("ordinary: ", 0), 0u) << p.How();
        EXPECT_EQ(f.raises, c.raises);
        // This holds for the EINVAL row too, although a daemon is there: only a refusal for lack
        // of permission is passed on to it.
        EXPECT_EQ(f.asks, 0);
        p.End();
        // The thread was never raised, so End must not touch its scheduling.
        EXPECT_EQ(f.lowers, 0);
    }
}

// A stand-in for the daemon: records the request, or refuses it as a daemon would.
class FakeRealtimeKit : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.RealtimeKit1")
  public:
    bool refuse = false;
    // Empty until a call arrives, so a request that never came differs from one that carried 0.
    std::optional<qulonglong> thread;
    std::optional<uint> priority;

  public slots:
    // The parameter types are part of the D-Bus signature: a 64-bit and a 32-bit unsigned number.
    // The request is recorded before any refusal, so a test can see that a refused call did
    // arrive.
    void MakeThreadRealtime(qulonglong t, uint p) {
        thread = t;
        priority = p;
        if (refuse)
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Operation not permitted"));
    }
};

// A private message bus for the test's lifetime.
class PrivateBus {
  public:
    // Each early return leaves the address empty, which the fixture takes as the sign to skip.
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) return;
        // Without forking, the daemon stays the child that QProcess can kill. It prints the
        // address it chose to standard output, where the constructor reads it.
        bus_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1"),
                            QStringLiteral("--address=unix:tmpdir=/tmp")});
        if (!bus_.waitForStarted(30000)) return;
        // Output may come in pieces, so this waits for a whole line; a wait that times out or
        // fails ends the loop.
        while (!bus_.canReadLine() && bus_.waitForReadyRead(30000)) {
        }
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
    }
    // Waiting after the kill lets the process be reaped before the QProcess goes. If the daemon
    // never started, both calls do nothing.
    ~PrivateBus() {
        bus_.kill();
        bus_.waitForFinished(30000);
    }
    const QString& address() const { return address_; }

  private:
    QProcess bus_;
    QString address_;
};

// The bus is declared first and so destroyed last, after the connections made to it.
class RealtimeKitRequest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (bus.address().isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed";
        // Service and client are separate named connections, so the request really crosses the
        // bus.
        service = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("kit-service")));
        client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("kit-client")));
        ASSERT_TRUE(service->isConnected());
        ASSERT_TRUE(client->isConnected());
    }
    // Qt keeps connections by name and hands back the existing one for a known name. Without the
    // disconnects, the next test would get a connection to this test's dead bus.
    void TearDown() override {
        service.reset();
        client.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("kit-service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("kit-client"));
    }
    // Not part of SetUp, so that a test can first ask while nobody owns the name.
    void Serve() {
        ASSERT_TRUE(service->registerService(realtimekit::kService));
        ASSERT_TRUE(
            service->registerObject(realtimekit::kPath, &kit, QDBusConnection::ExportAllSlots));
    }
    // Asks on the client connection and dispatches until the answer has come.
    std::optional<bool> Ask() {
        // Empty means that no answer came within the bound, which the tests can tell from false, a
        // refusal.
        std::optional<bool> granted;
        realtimekit::AskForRealtime(*client, realtime::ThreadId(), realtime::kPacingPriority,
                                    [&](bool g, const QString& why) {
                                        granted = g;
                                        if (!g) EXPECT_FALSE(why.isEmpty());
                                    });
        // An event to wait for, not a time: the bound only stops a broken bus from hanging.
        QElapsedTimer bound;
        bound.start();
        while (!granted && bound.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            100);
        }
        return granted;
    }

    PrivateBus bus;
    std::unique_ptr<QDBusConnection> service, client;
    FakeRealtimeKit kit;
};

TEST_F(RealtimeKitRequest, CarriesThisThreadAndThePriority) {
    Serve();
    EXPECT_EQ(Ask(), std::optional<bool>(true));
    EXPECT_EQ(kit.thread, std::optional<qulonglong>(static_cast<qulonglong>(realtime::ThreadId())));
    EXPECT_EQ(kit.priority, std::optional<uint>(realtime::kPacingPriority));
}

TEST_F(RealtimeKitRequest, ARefusalOrNoDaemonIsNotGranted) {
    EXPECT_EQ(Ask(), std::optional<bool>(false));  // nobody serves the name
    kit.refuse = true;
    Serve();
    EXPECT_EQ(Ask(), std::optional<bool>(false));
    EXPECT_TRUE(kit.thread.has_value());
}

TEST(RealtimeKitRequestOffline, ABusThatIsNotConnectedAnswersAtOnce) {
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/lumetra-bus"), QStringLiteral("kit-none"));
    std::optional<bool> granted;
    realtimekit::AskForRealtime(none, realtime::ThreadId(), 1,
                                [&](bool g, const QString&) { granted = g; });
    // No event loop has run since the request, so the callback was called before AskForRealtime
    // returned. A caller must be ready for that.
    EXPECT_EQ(granted, std::optional<bool>(false));
    QDBusConnection::disconnectFromBus(QStringLiteral("kit-none"));
}

}  // namespace
}  // namespace lumetra

#include "pacing_priority_test.moc"
