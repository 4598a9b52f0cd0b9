/*
 * Runs ComputerRelay on a real Unix socket in a temporary folder and checks its framing, order of
 * replies, limits, file permissions and recovery. The protocol is one JSON call per line, answered
 * by one JSON reply per line. The relay works on the test's main thread, so raw clients, which
 * block, get threads of their own, and the test has to keep the event loop turning with runUntil()
 * or runAsync() until they are done. The fake clock is advanced for the watchdog alone; request
 * time-outs pass in real time.
 */
#include "Agents/ComputerRelay.h"
#include "Agents/ComputerRelayError.h"

#include "TessaryComputer/ComputerSocketClient.h"
#include "TessaryComputer/NonBlockingSocket.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/Log.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RunAsync.h"

#include <QCoro/QCoroTimer>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <future>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// What a raw client saw: the reply line, if any, and whether the relay then
// closed the connection.
struct Seen {
    std::optional<QByteArray> line;
    // Set when read() returns 0, the end of the stream. A time-out or a reset connection returns
    // -1 and leaves it false, as does a failed connect.
    bool closed = false;
};

// Sends `bytes` on a thread of its own (the relay accepts on this one).
std::future<Seen> rawExchange(const QString& path, QByteArray bytes, bool thenWait = true)
{
    // The async policy guarantees a new thread; a deferred call would run inside get() on the main
    // thread and block the relay it is waiting for.
    return std::async(std::launch::async, [path, bytes = std::move(bytes), thenWait] {
        Seen seen;
        const auto socket = UnixSocket::connect(path, 2000ms);
        if (!socket)
            return seen;
        UnixSocket::writeAll(*socket, bytes);
        if (thenWait) {
            // Longer than the 300 ms request time-out that some tests set, so there the relay
            // gives up first and the client sees it close.
            UnixSocket::setReceiveTimeout(*socket, 5000ms);
            seen.line = UnixSocket::readLine(*socket);
            char byte;
            // Tries for one more byte after the reply: 0 means that the relay has closed, and 1
            // that it sent something further.
            seen.closed = ::read(*socket, &byte, 1) == 0;
        }
        ::close(*socket);
        return seen;
    });
}

template<typename T>
T settle(std::future<T>& future)
{
    // Turns the event loop until the client's thread is done. Calling get() straight away would
    // block the thread that the relay needs to serve that client.
    runUntil([&] { return future.wait_for(0ms) == std::future_status::ready; }, 10s);
    return future.get();
}

// lstat() does not follow links, so a link at the path is reported as a link and not as its
// target. A missing path gives 0, which fails the socket check.
mode_t modeOf(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

class ComputerRelayTest : public ::testing::Test {
protected:
    ComputerRelayTest()
    {
        ensureCoreApplication();
        // A data folder that already exists, open to everyone.
        QDir().mkpath(folder());
        // In Qt's hex digits this is 0755, so the folder starts out readable by others and the
        // relay has to narrow it to 0700.
        QFile::setPermissions(folder(), QFileDevice::Permissions(0x7755));
    }

    QString folder() const { return temporary.path() + QStringLiteral("/Velkin"); }
    QString socketPath() const { return folder() + QStringLiteral("/computer.sock"); }

    // Builds and starts a relay whose handler records each call and echoes the tool's name. Tests
    // hold the result as a local, so it is destroyed before the clock, the list and the folder,
    // which belong to the fixture.
    std::unique_ptr<ComputerRelay> makeRelay(ComputerRelay::Config config = {})
    {
        auto relay = std::make_unique<ComputerRelay>(
            ComputerRelay::Dependencies { socketPath(),
                [this](ComputerCall call) -> QCoro::Task<ComputerReply> {
                    EXPECT_EQ(QThread::currentThread(), qApp->thread());
                    calls.append(call);
                    co_return ComputerReply { QStringLiteral("Handled ") + call.tool, std::nullopt, false };
                },
                clock },
            config);
        relay->start();
        return relay;
    }

    FakeClock clock;
    QTemporaryDir temporary;
    QList<ComputerCall> calls;
};

TEST_F(ComputerRelayTest, TheSocketIsTheUsersAloneInAFolderOnlyTheUserMayEnter)
{
    const auto relay = makeRelay();
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(modeOf(folder()) & 07777, 0700u);
    EXPECT_TRUE(S_ISSOCK(modeOf(socketPath())));
    EXPECT_EQ(modeOf(socketPath()) & 07777, 0600u);
    EXPECT_TRUE(relay->isHealthy());
}

TEST_F(ComputerRelayTest, ACallCrossesToTheMainThreadAndItsReplyComesBack)
{
    const auto relay = makeRelay();
    const ComputerCall call { QStringLiteral("token"), QStringLiteral("list_apps"), {} };
    const ComputerReply reply = runAsync(ComputerSocketClient::call(call, socketPath()), 10s);
    EXPECT_EQ(reply, (ComputerReply { QStringLiteral("Handled list_apps"), std::nullopt, false }));
    EXPECT_EQ(calls, QList<ComputerCall> { call });
}

TEST_F(ComputerRelayTest, ALineThatIsNoCallGetsBadRequestAndOnlyTheFirstLineIsServed)
{
    const auto relay = makeRelay();
    // "{}" is valid JSON but has none of a call's fields. If the second line were served as well,
    // the client's extra read would find a byte of its reply and `closed` would be false.
    auto empty = rawExchange(socketPath(), "{}\n{}\n");
    const Seen seen = settle(empty);
    ASSERT_TRUE(seen.line);
    EXPECT_EQ(ComputerReply::fromJson(JSONText::read(*seen.line)),
        (ComputerReply { QStringLiteral("Bad request."), std::nullopt, true }));
    EXPECT_TRUE(seen.closed);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ComputerRelayTest, AnOverlongLineOrASilentClientIsDroppedWithoutAReplyAndTheNextCallIsServed)
{
    const auto relay = makeRelay({ .requestTimeout = 300ms });
    // 100 << 20 is 104,857,600 bytes without a line feed, so the relay must give up on length, as
    // no complete line ever arrives.
    auto huge = rawExchange(socketPath(), QByteArray(100 << 20, 'x'));
    auto silent = rawExchange(socketPath(), QByteArray());
    const Seen hugeSeen = settle(huge);
    const Seen silentSeen = settle(silent);
    // `closed` is left unchecked for this client: closing a connection with unread bytes may reset
    // it, which read() reports as an error and not as the end.
    EXPECT_FALSE(hugeSeen.line);
    EXPECT_FALSE(silentSeen.line);
    EXPECT_TRUE(silentSeen.closed);

    // Shows that dropping both clients left the relay accepting.
    const ComputerCall call { QStringLiteral("token"), QStringLiteral("click"), {} };
    EXPECT_EQ(runAsync(ComputerSocketClient::call(call, socketPath()), 10s).text, QStringLiteral("Handled click"));
}

// A tool server keeps its connection: each line is one call, answered in
// turn, for as long as it rests in between; the relay ends it as it goes.
TEST_F(ComputerRelayTest, CallsOneAfterAnotherShareAConnectionThatEndsWithTheRelay)
{
    auto relay = makeRelay({ .requestTimeout = 300ms });
    // Written on the client's thread and polled on this one, hence atomic. It is declared before
    // the future, whose destructor waits for that thread, so the reference stays valid.
    std::atomic<int> answered = 0;
    auto client = std::async(std::launch::async, [path = socketPath(), &answered] {
        QList<QByteArray> replies;
        const auto socket = UnixSocket::connect(path, 2000ms);
        if (!socket)
            return replies;
        UnixSocket::setReceiveTimeout(*socket, 5000ms);
        for (const char* tool : { "list_apps", "click" }) {
            // Between calls, longer than the request time-out: a connection
            // may rest.
            if (!replies.isEmpty())
                std::this_thread::sleep_for(500ms);
            UnixSocket::writeAll(*socket, JSONText::write(ComputerCall { QStringLiteral("token"), QString::fromLatin1(tool), {} }.toJson()) + '\n');
            replies.append(UnixSocket::readLine(*socket).value_or("none"));
            ++answered;
        }
        char byte;
        // The client blocks here until the relay goes; a connection left open would run into the 5
        // s time-out and be noted as "open".
        replies.append(::read(*socket, &byte, 1) == 0 ? "closed" : "open");
        ::close(*socket);
        return replies;
    });
    // Both answered, the connection resting again.
    ASSERT_TRUE(runUntil([&] { return answered == 2; }, 10s));
    EXPECT_EQ(calls.size(), 2);
    // Destroys the relay while the client sits in its last read. Doing so before both calls were
    // answered would cut off a reply.
    relay.reset();
    const QList<QByteArray> replies = settle(client);
    ASSERT_EQ(replies.size(), 3);
    EXPECT_EQ(ComputerReply::fromJson(JSONText::read(replies[0])).text, QStringLiteral("Handled list_apps"));
    EXPECT_EQ(ComputerReply::fromJson(JSONText::read(replies[1])).text, QStringLiteral("Handled click"));
    EXPECT_EQ(replies[2], "closed");
}

// A client may send its next line before the first is answered, and end
// its side once it has sent its last: each line is still answered, in turn,
// and the connection closes after the last reply.
TEST_F(ComputerRelayTest, LinesSentAtOnceAreAnsweredInTurnThoughTheClientHasEndedItsSide)
{
    // The first call takes a while; the second would be answered at once.
    ComputerRelay relay({ socketPath(),
        [](ComputerCall call) -> QCoro::Task<ComputerReply> {
            // Only the first call is slow, so a relay that answered in order of completion would
            // send the reply to click first.
            if (call.tool == u"list_apps")
                co_await QCoro::sleepFor(100ms);
            co_return ComputerReply { QStringLiteral("Handled ") + call.tool, std::nullopt, false };
        },
        clock });
    relay.start();
    auto client = std::async(std::launch::async, [path = socketPath()] {
        QList<QByteArray> replies;
        const auto socket = UnixSocket::connect(path, 2000ms);
        if (!socket)
            return replies;
        QByteArray lines;
        for (const char* tool : { "list_apps", "click" })
            lines += JSONText::write(ComputerCall { QStringLiteral("token"), QString::fromLatin1(tool), {} }.toJson()) + '\n';
        UnixSocket::writeAll(*socket, lines);
        ::shutdown(*socket, SHUT_WR);
        UnixSocket::setReceiveTimeout(*socket, 5000ms);
        QByteArray received;
        char buffer[4096];
        // Reads until the relay closes, since nothing else marks the last reply.
        for (ssize_t count; (count = ::read(*socket, buffer, sizeof buffer)) > 0;)
            received.append(buffer, count);
        ::close(*socket);
        return received.split('\n');
    });
    const QList<QByteArray> replies = settle(client);
    // The last line feed leaves an empty piece: the connection closed after it.
    ASSERT_EQ(replies.size(), 3);
    EXPECT_EQ(ComputerReply::fromJson(JSONText::read(replies[0])).text, QStringLiteral("Handled list_apps"));
    EXPECT_EQ(ComputerReply::fromJson(JSONText::read(replies[1])).text, QStringLiteral("Handled click"));
    EXPECT_EQ(replies[2], QByteArray());
}

// A reply larger than the socket takes at once (a screenshot) is written on
// as the client reads, without holding up the main thread meanwhile.
TEST_F(ComputerRelayTest, AReplyLargerThanTheSocketTakesArrivesWhole)
{
    // 4 << 20 is 4,194,304 characters, more than a socket buffer usually takes, so the reply has
    // to go out in several writes.
    const QString image(4 << 20, u'A');
    ComputerRelay relay({ socketPath(),
        [&image](ComputerCall) -> QCoro::Task<ComputerReply> { co_return ComputerReply { QStringLiteral("Shot"), image, false }; },
        clock });
    relay.start();
    const ComputerReply reply
        = runAsync(ComputerSocketClient::call({ QStringLiteral("token"), QStringLiteral("get_app_state"), {} }, socketPath()), 10s);
    EXPECT_EQ(reply, (ComputerReply { QStringLiteral("Shot"), image, false }));
}

// A handler that fails may have acted: the call is answered as interrupted,
// and the connection serves the next one.
TEST_F(ComputerRelayTest, AFailedHandlerAnswersInterruptedAndTheConnectionServesOn)
{
    ComputerRelay relay({ socketPath(),
        [](ComputerCall call) -> QCoro::Task<ComputerReply> {
            if (call.tool == u"click")
                throw std::runtime_error("the driver went away");
            co_return ComputerReply { QStringLiteral("Handled ") + call.tool, std::nullopt, false };
        },
        clock });
    relay.start();
    // Passed to both calls, so that the second can pick up the connection the first one gave back.
    const auto kept = std::make_shared<ComputerSocketClient::KeptConnections>();
    const auto send = [&](const char* tool) {
        return runAsync(ComputerSocketClient::call({ QStringLiteral("token"), QString::fromLatin1(tool), {} }, socketPath(), {}, kept), 10s);
    };
    EXPECT_EQ(send("click"), ComputerReply::interrupted());
    EXPECT_EQ(send("list_apps").text, QStringLiteral("Handled list_apps"));
    // Both on the one connection.
    EXPECT_NE(kept->take(), nullptr);
    // A second take finds nothing, so the call after the failure did not open a connection of its
    // own.
    EXPECT_EQ(kept->take(), nullptr);
}

// This test's own process stands for another user's.
TEST_F(ComputerRelayTest, APeerOfAnotherUserIsClosedWithoutARead)
{
    // The relay compares the peer's user id with this value, so an id one above our own turns our
    // own connection away without needing a second account.
    const auto relay = makeRelay({ .user = ::geteuid() + 1 });
    const ComputerCall call { QStringLiteral("token"), QStringLiteral("click"), {} };
    auto stranger = rawExchange(socketPath(), JSONText::write(call.toJson()) + '\n');
    EXPECT_FALSE(settle(stranger).line);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ComputerRelayTest, ADeletedSocketIsBoundAgainByTheWatchdogAndLogged)
{
    LogCapture log;
    const auto relay = makeRelay();
    relay->startWatchdog();
    // Removing the file does not close the listening socket, but new clients can no longer find
    // it. Health therefore has to be judged by the path and not by the open descriptor.
    ASSERT_TRUE(QFile::remove(socketPath()));
    EXPECT_FALSE(relay->isHealthy());

    // makeRelay() used the default configuration, so one default period is just enough for the
    // watchdog to look once.
    clock.advance(ComputerRelay::Config().watchdogPeriod);

    EXPECT_TRUE(relay->isHealthy());
    EXPECT_TRUE(S_ISSOCK(modeOf(socketPath())));
    EXPECT_TRUE(log.lines(Log::agents()).contains(QStringLiteral("The computer relay restarted")));
    const ComputerCall call { QStringLiteral("token"), QStringLiteral("list_apps"), {} };
    EXPECT_EQ(runAsync(ComputerSocketClient::call(call, socketPath()), 10s).text, QStringLiteral("Handled list_apps"));
}

TEST_F(ComputerRelayTest, AnotherRelayAnsweringOnThePathIsLeftAloneAndStopKeepsItsSocket)
{
    const auto first = makeRelay();
    // Starting a second relay on the same path takes the path over from the first.
    const auto second = makeRelay();
    EXPECT_FALSE(first->isHealthy());
    // The first relay finds another one answering and reports failure instead of taking the path
    // back.
    EXPECT_FALSE(first->ensureRunning());
    // Must not remove the file at the path, which by now belongs to the second relay.
    first->stop();
    EXPECT_TRUE(second->isHealthy());
}

TEST_F(ComputerRelayTest, APathLongerThanASocketAddressHoldsIsRefused)
{
    // The name alone is 104 bytes; with the slash and "/Velkin" it is at least 112, over the 108
    // that a Linux socket address holds. The handler may stay empty, as start() throws before any
    // call can arrive.
    ComputerRelay relay({ folder() + u'/' + QString(104, u'a'), {}, clock });
    try {
        relay.start();
        FAIL() << "a 104-byte path listened";
    } catch (const ComputerRelayError& error) {
        EXPECT_TRUE(std::holds_alternative<ComputerRelayError::PathTooLong>(error.reason()));
    }
}

} // namespace
} // namespace velkin
