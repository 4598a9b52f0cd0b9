#include "Core/Computer/UnixSocket.h"
#include "Core/JSON/JSONText.h"
#include "TessaryComputer/ComputerSocketClient.h"
#include "TessaryComputer/FakeComputerRelay.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/TestProcess.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <unistd.h>

#include <thread>
#include <vector>

using namespace velkin;
using namespace std::chrono_literals;

namespace {

const ComputerCall call { QStringLiteral("token-1"), QStringLiteral("click"),
    { { QStringLiteral("app"), QStringLiteral("Mail") }, { QStringLiteral("element"), 3 } } };

// Quick pauses, so that failing attempts cost little.
ComputerSocketClient::Config quick()
{
    ComputerSocketClient::Config config;
    config.retryDelays = { 1ms, 1ms, 1ms, 1ms };
    return config;
}

ComputerReply exchange(const ComputerCall& sent, const QString& path, const ComputerSocketClient::Config& config)
{
    // The call starts at once and waits on socket notifiers, which need the
    // application object already there.
    ensureCoreApplication();
    return runAsync(ComputerSocketClient::call(sent, path, config));
}

} // namespace

TEST(ComputerSocketClientTest, RepliesAsTheRelayAnswers)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> answer;
        ComputerReply expected;
    };
    const Case cases[] = {
        { "a reply", QByteArray(R"({"text":"Done.","isError":false})" "\n"), { QStringLiteral("Done."), std::nullopt, false } },
        { "a null image", QByteArray(R"({"text":"Done.","image":null,"isError":false})" "\n"),
            { QStringLiteral("Done."), std::nullopt, false } },
        { "an image and bytes after the line", QByteArray(R"({"text":"t","image":"AAAA","isError":false})" "\nmore"),
            { QStringLiteral("t"), QStringLiteral("AAAA"), false } },
        { "the stopped reply", FakeComputerRelay::replyLine(QStringLiteral("Stopped."), std::nullopt, true), ComputerReply::stopped() },
        { "an empty line", QByteArray("\n"), ComputerReply::interrupted() },
        { "a close without a line", QByteArray(), ComputerReply::interrupted() },
        { "a line without a line feed", QByteArray(R"({"text":"Done.","isError":false})"), ComputerReply::interrupted() },
        { "garbage", QByteArray("HTTP/1.1 400 Bad Request\r\n"), ComputerReply::interrupted() },
        { "invalid UTF-8", QByteArray("{\"text\":\"\xC3\x28\",\"isError\":false}\n"), ComputerReply::interrupted() },
        { "a reply without isError", QByteArray(R"({"text":"Done."})" "\n"), ComputerReply::interrupted() },
        { "deep nesting", QByteArray(100'000, '[') + '\n', ComputerReply::interrupted() },
    };
    for (const auto& [name, answer, expected] : cases) {
        FakeComputerRelay relay([&](const auto&) { return answer; });
        ASSERT_TRUE(relay.isListening());
        EXPECT_EQ(exchange(call, relay.path(), quick()), expected) << name;
        // Delivered once, and never again.
        EXPECT_EQ(relay.connections(), 1) << name;
        ASSERT_EQ(relay.requests().size(), 1) << name;
        EXPECT_EQ(ComputerCall::fromJson(JSONText::read(relay.requests().first())), call) << name;
    }
}

TEST(ComputerSocketClientTest, ARequestWithALineFeedTravelsAsOneLine)
{
    ComputerCall multiline = call;
    multiline.arguments[QStringLiteral("text")] = QStringLiteral("two\nlines");
    FakeComputerRelay relay([](const auto&) { return FakeComputerRelay::replyLine(QStringLiteral("ok")); });
    EXPECT_EQ(exchange(multiline, relay.path(), quick()).text, QStringLiteral("ok"));
    ASSERT_EQ(relay.requests().size(), 1);
    EXPECT_EQ(ComputerCall::fromJson(JSONText::read(relay.requests().first())), multiline);
}

TEST(ComputerSocketClientTest, AnUnusablePathIsUnreachableAfterEveryAttempt)
{
    QTemporaryDir folder;
    EXPECT_EQ(exchange(call, QString(), quick()), ComputerReply::unreachable());
    EXPECT_EQ(exchange(call, QString(104, u'a'), quick()), ComputerReply::unreachable());
    EXPECT_EQ(exchange(call, folder.filePath(QStringLiteral("missing.sock")), quick()),
        ComputerReply::unreachable());
}

TEST(ComputerSocketClientTest, NothingListeningGivesUpAfterTheFullSchedule)
{
    ensureCoreApplication();
    QTemporaryDir folder;
    QElapsedTimer timer;
    timer.start();
    const ComputerReply reply
        = runAsync(ComputerSocketClient::call(call, folder.filePath(QStringLiteral("computer.sock"))), 10s);
    EXPECT_EQ(reply, ComputerReply::unreachable());
    // The pauses add up to 3.75 s; Qt's coarse timers may end each up to 5 %
    // early.
    EXPECT_GE(timer.elapsed(), 3550);
    EXPECT_LT(timer.elapsed(), 6000);
}

TEST(ComputerSocketClientTest, ARelayThatNeverAnswersTimesOutWhenAsked)
{
    FakeComputerRelay relay([](const auto&) { return std::nullopt; });
    auto config = quick();
    config.replyTimeout = 200ms;
    EXPECT_EQ(exchange(call, relay.path(), config), ComputerReply::interrupted());
    // The relay's thread counts the connection once it accepts it, which a
    // busy machine may leave until after the call has timed out.
    EXPECT_TRUE(runUntil([&] { return relay.connections() > 0; }));
    EXPECT_EQ(relay.connections(), 1) << "a call that timed out is never made again";
}

// A listener that takes no connection in: what is sent to one waiting in its
// backlog fills the socket and then stays unread, as with an application
// that stopped reading.
TEST(ComputerSocketClientTest, AListenerThatStopsReadingFailsEachAttemptAfterTheWriteTimeOut)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("computer.sock"));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    const auto address = UnixSocket::address(path);
    ASSERT_TRUE(address);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof *address), 0);
    ASSERT_EQ(::listen(listener, 16), 0);

    // Far more than a socket's buffer takes.
    const ComputerCall longCall { QStringLiteral("t"), QStringLiteral("type"),
        { { QStringLiteral("text"), QString(4'000'000, u'a') } } };
    auto config = quick();
    config.writeTimeout = 100ms;
    QElapsedTimer timer;
    timer.start();
    ensureCoreApplication();
    const ComputerReply reply = runAsync(ComputerSocketClient::call(longCall, path, config), 20s);
    ::close(listener);
    EXPECT_EQ(reply, ComputerReply::unreachable());
    // Five attempts of 100 ms each; Qt's coarse timers may end each up to 5 %
    // early.
    EXPECT_GE(timer.elapsed(), 475);
}

TEST(ComputerSocketClientTest, ConcurrentCallsGetTheirOwnReplies)
{
    // The relay answers with the tool's name, the later calls sooner.
    FakeComputerRelay relay([](const std::optional<QByteArray>& request) -> std::optional<QByteArray> {
        const auto sent = ComputerCall::fromJson(JSONText::read(*request));
        const int number = sent.tool.mid(5).toInt();
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * (8 - number)));
        return FakeComputerRelay::replyLine(sent.tool);
    });
    ensureCoreApplication();
    const auto calls = [path = relay.path()]() -> QCoro::Task<QStringList> {
        // Tasks start at once, so all eight are in flight before the first
        // is awaited.
        std::vector<QCoro::Task<ComputerReply>> running;
        for (int i = 0; i < 8; ++i)
            running.push_back(ComputerSocketClient::call({ QStringLiteral("t"), QStringLiteral("tool-%1").arg(i), {} }, path));
        QStringList texts;
        for (auto& task : running)
            texts.append((co_await std::move(task)).text);
        co_return texts;
    };
    const QStringList texts = runAsync(calls());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(texts[i], QStringLiteral("tool-%1").arg(i));
}

// A tool server's calls one after the other share one connection; when the
// application goes and comes back on the same path (a restart), the next
// call connects to it at once and is delivered once. An application that
// closes each connection after its answer is connected to anew each time.
TEST(ComputerSocketClientTest, KeptConnectionsCarryCallsOneAfterAnotherAndAreMadeAnewAfterARestart)
{
    ensureCoreApplication();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("computer.sock"));
    const auto kept = std::make_shared<ComputerSocketClient::KeptConnections>();
    const auto answered = [&](const QString& tool) {
        return runAsync(ComputerSocketClient::call({ QStringLiteral("t"), tool, {} }, path, quick(), kept)).text;
    };
    const auto echo = [](const std::optional<QByteArray>& request) -> std::optional<QByteArray> {
        return FakeComputerRelay::replyLine(ComputerCall::fromJson(JSONText::read(*request)).tool);
    };
    {
        FakeComputerRelay relay(echo, FakeComputerRelay::Calls::ManyPerConnection, path);
        ASSERT_TRUE(relay.isListening());
        for (const QString& tool : { QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third") })
            EXPECT_EQ(answered(tool), tool);
        EXPECT_EQ(relay.connections(), 1);
    }
    {
        FakeComputerRelay restarted(echo, FakeComputerRelay::Calls::ManyPerConnection, path);
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(answered(QStringLiteral("after the restart")), QStringLiteral("after the restart"));
        EXPECT_LT(timer.elapsed(), 200) << "no pause before connecting anew";
        EXPECT_EQ(restarted.connections(), 1);
        EXPECT_EQ(restarted.requests().size(), 1);
    }
    FakeComputerRelay oneEach(echo, FakeComputerRelay::Calls::OnePerConnection, path);
    EXPECT_EQ(answered(QStringLiteral("one")), QStringLiteral("one"));
    // Once the relay has closed the connection it answered on: a call that
    // meets a close still under way may have been delivered, and is not
    // sent again.
    ASSERT_TRUE(waitUntil([&] { return oneEach.open() == 0; }, 5s)) << "the relay kept its connection";
    EXPECT_EQ(answered(QStringLiteral("two")), QStringLiteral("two"));
    EXPECT_EQ(oneEach.connections(), 2);
    EXPECT_EQ(oneEach.requests().size(), 2) << "each call delivered once";
}
