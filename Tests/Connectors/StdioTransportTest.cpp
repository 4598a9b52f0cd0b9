#include "Connectors/MCPError.h"
#include "Connectors/StdioTransport.h"
#include "Connectors/TailBuffer.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/SystemSleeper.h"
#include "ProcessProbe.h"
#include "TestSupport/RunAsync.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

QString peer(const char* mode)
{
    return QStringLiteral("python3 %1/stdio-peer.py %2").arg(QStringLiteral(VELKIN_CONNECTORS_DATA), QString::fromLatin1(mode));
}

JSONValue request(qint64 id, const char* method, JSONValue params = JSONValue::Object())
{
    return JSONValue::object({
        { QStringLiteral("jsonrpc"), QStringLiteral("2.0") },
        { QStringLiteral("id"), id },
        { QStringLiteral("method"), QString::fromUtf8(method) },
        { QStringLiteral("params"), std::move(params) },
    });
}

// Generous watchdogs: a loaded machine starts Python slowly.
MCPError stdioError(auto task)
{
    return runAsyncError<MCPError>(std::move(task), 30s);
}

class StdioTransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureCoreApplication();
        if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
            GTEST_SKIP() << "python3 is needed for the scripted MCP peer";
    }

    void TearDown() override
    {
        for (auto& transport : m_transports)
            runAsync(transport->close(), 30s);
        m_transports.clear();
        // Nothing that a test started may outlive it.
        EXPECT_TRUE(runUntil([] { return ProcessProbe::liveChildren().isEmpty(); }, 10s));
    }

    StdioTransport& make(const QString& commandLine, QMap<QString, QString> environment = {},
                         QString shell = QStringLiteral("/bin/sh"), StdioTransport::Config config = {})
    {
        m_transports.push_back(std::make_unique<StdioTransport>(commandLine, std::move(environment), std::move(shell),
                                                                StdioTransport::Dependencies { m_sleeper }, config));
        return *m_transports.back();
    }

    JSONValue call(StdioTransport& transport, qint64 id, const char* method, JSONValue params = JSONValue::Object(),
                   std::chrono::milliseconds timeout = 20s)
    {
        return runAsync(transport.request(request(id, method, std::move(params)), id, timeout), 30s);
    }

    SystemSleeper m_sleeper;
    std::vector<std::unique_ptr<StdioTransport>> m_transports;
};

TEST(StdioTransportRulesTest, WrapsPlainCommandsInExecAndLeavesShellSyntaxAlone)
{
    const struct {
        const char* line;
        const char* given;
    } cases[] = {
        { "npx -y server", "exec npx -y server" },
        { "  npx -y server", "exec   npx -y server" },
        { "a | b", "a | b" },
        { "a; b", "a; b" },
        { "a && b", "a && b" },
        { "a\nb", "a\nb" },
        { "TOKEN=1 server", "TOKEN=1 server" },
        { " \t( server )", " \t( server )" },
        { "{ server; }", "{ server; }" },
        { "server --opt=value", "exec server --opt=value" },
        { "", "exec " },
    };
    for (const auto& test : cases)
        EXPECT_EQ(StdioTransport::shellLine(QString::fromUtf8(test.line)), QString::fromUtf8(test.given)) << test.line;
}

TEST(StdioTransportRulesTest, WritesOneCompactLinePerMessage)
{
    EXPECT_EQ(StdioTransport::line(JSONText::read(R"({"id":3,"params":{"path":"/tmp/a"}})")),
              QByteArray("{\"id\":3,\"params\":{\"path\":\"/tmp/a\"}}\n"));
}

TEST(StdioTransportRulesTest, LoginShellComesFromTheUserDatabase)
{
    const passwd* entry = ::getpwuid(::getuid());
    const QString shell = StdioTransport::loginShell();
    EXPECT_TRUE(QFileInfo(shell).isExecutable()) << shell.toStdString();
    if (entry && entry->pw_shell && QFileInfo(QString::fromLocal8Bit(entry->pw_shell)).isExecutable()) {
        EXPECT_EQ(shell, QString::fromLocal8Bit(entry->pw_shell));
    }
}

TEST(TailBufferTest, KeepsTheEndAndReadsItsLastLine)
{
    TailBuffer lines(64);
    EXPECT_FALSE(lines.lastLine());
    lines.append("first\n  last words \t\n \n\r\n");
    EXPECT_EQ(lines.lastLine(), QStringLiteral("last words"));
    lines.append(" \t\n");
    EXPECT_EQ(lines.lastLine(), QStringLiteral("last words"));

    TailBuffer tail(16);
    tail.append(QByteArray("0123456789\xC3\xA9xyz"));
    // Only the last 16 bytes are kept; the line may begin mid-line.
    EXPECT_EQ(tail.lastLine(), QStringLiteral("0123456789\u00e9xyz"));
    tail.append(QByteArray("\xC3\xA9") + QByteArray(15, 'a'));
    EXPECT_EQ(tail.lastLine(), QString(QChar::ReplacementCharacter) + QString(15, u'a'));
}

TEST_F(StdioTransportTest, StartsLazilyInTheHomeFolderWithTheGivenEnvironment)
{
    qputenv("VELKIN_PEER_VALUE", "inherited");
    StdioTransport& transport = make(peer("serve"), { { QStringLiteral("VELKIN_PEER_VALUE"), QStringLiteral("given") } });
    EXPECT_TRUE(ProcessProbe::liveChildren().isEmpty());
    const JSONValue answer = call(transport, 1, "where", JSONValue::object({ { QStringLiteral("name"), "VELKIN_PEER_VALUE" } }));
    const JSONValue& result = *answer.member(u"result");
    EXPECT_EQ(result.member(u"cwd")->string(), QDir::homePath());
    EXPECT_EQ(result.member(u"value")->string(), QStringLiteral("given"));
    // The command replaced the shell and leads a process group of its own.
    EXPECT_EQ(ProcessProbe::liveChildren(), QList<qint64> { *result.member(u"pid")->toInt() });
    EXPECT_EQ(result.member(u"pid")->toInt(), result.member(u"pgid")->toInt());
    EXPECT_EQ(answer, JSONText::read(JSONText::write(answer)));
}

// The command line runs as the user typed it into a terminal: quotes group
// words and keep shell characters, in the program's path and its arguments.
TEST_F(StdioTransportTest, AQuotedCommandLineGivesTheCommandTheWordsAsQuoted)
{
    QTemporaryDir folder;
    const QString tools = folder.filePath(QStringLiteral(R"(Ada's "tools" $HOME)"));
    ASSERT_TRUE(QDir().mkpath(tools));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELKIN_CONNECTORS_DATA "/stdio-peer.py"), tools + QStringLiteral("/stdio-peer.py")));
    QString quotedPath = tools + QStringLiteral("/stdio-peer.py");
    quotedPath.replace(u'"', QStringLiteral(R"(\")")).replace(u'$', QStringLiteral(R"(\$)"));
    StdioTransport& transport = make(QStringLiteral(R"(python3 "%1" serve 'two words' "*" '$HOME' 'a;b')").arg(quotedPath));

    const JSONValue answer = call(transport, 1, "where", JSONValue::object({ { QStringLiteral("name"), "HOME" } }));
    QStringList arguments;
    const JSONValue::Array* given = answer.member(u"result")->member(u"arguments")->array();
    ASSERT_NE(given, nullptr);
    for (const JSONValue& argument : *given)
        arguments.append(argument.string().value_or(QString()));
    EXPECT_EQ(arguments, (QStringList { QStringLiteral("two words"), QStringLiteral("*"), QStringLiteral("$HOME"),
                             QStringLiteral("a;b") }));
}

TEST_F(StdioTransportTest, DeliversGoodLinesAmongJunkSplitsAndPairs)
{
    StdioTransport& transport = make(peer("serve"));
    // Junk lines and an unknown id are skipped; an id written as digits in
    // a string answers the request.
    EXPECT_EQ(*call(transport, 5, "junk").member(u"result"), JSONValue("by string"));
    EXPECT_EQ(*call(transport, 6, "split").member(u"result"), JSONValue("joined"));
    // Two answers written at once both arrive, each to its request.
    auto first = transport.request(request(7, "pair"), 7, 20s);
    auto second = transport.request(request(8, "pair"), 8, 20s);
    EXPECT_EQ(*runAsync(std::move(first), 30s).member(u"result"), JSONValue("one"));
    EXPECT_EQ(*runAsync(std::move(second), 30s).member(u"result"), JSONValue("two"));
}

TEST_F(StdioTransportTest, AnswersPingsAndRefusesOtherRequestsFromTheServer)
{
    StdioTransport& transport = make(peer("serve"));
    const JSONValue answer = call(transport, 1, "ask");
    EXPECT_EQ(*answer.member(u"result"), JSONText::read(R"({"replies":[
        {"jsonrpc":"2.0","id":7,"result":{}},
        {"jsonrpc":"2.0","id":"abc","error":{"code":-32601,"message":"Method not found"}}]})"));
}

TEST_F(StdioTransportTest, SkipsAnOversizedLineAndGoesOn)
{
    StdioTransport& transport = make(peer("serve"), {}, QStringLiteral("/bin/sh"), { .lineLimit = 4096 });
    EXPECT_EQ(*call(transport, 1, "huge", JSONValue::object({ { QStringLiteral("bytes"), 100000 } })).member(u"result"),
              JSONValue("after the flood"));
}

TEST_F(StdioTransportTest, ARequestWithoutAnswerTimesOutAndALateAnswerIsDropped)
{
    StdioTransport& transport = make(peer("serve"));
    EXPECT_EQ(stdioError(transport.request(request(1, "slow", JSONValue::object({ { QStringLiteral("seconds"), 0.4 } })), 1, 100ms)),
              MCPError(MCPError::TimedOut {}));
    EXPECT_EQ(*call(transport, 2, "echo", JSONValue::object({ { QStringLiteral("x"), 1 } })).member(u"result"),
              JSONText::read(R"({"x":1})"));
}

TEST_F(StdioTransportTest, ACommandThatEndsAtOnceReportsItsLastErrorLineForGood)
{
    QTemporaryDir folder;
    const QString launches = folder.filePath(QStringLiteral("launches"));
    StdioTransport& transport = make(peer("die-at-once"), { { QStringLiteral("PEER_LAUNCH_LOG"), launches } });
    EXPECT_EQ(stdioError(transport.request(request(1, "echo"), 1, 20s)),
              MCPError(MCPError::Stopped { QStringLiteral("boom happened") }));
    EXPECT_EQ(stdioError(transport.request(request(2, "echo"), 2, 20s)),
              MCPError(MCPError::NotSent { QStringLiteral("boom happened") }));
    EXPECT_EQ(stdioError(transport.notify(JSONText::read(R"({"jsonrpc":"2.0","method":"n"})"))),
              MCPError(MCPError::NotSent { QStringLiteral("boom happened") }));
    // No second command was started.
    QFile log(launches);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count('\n'), 1);
}

TEST_F(StdioTransportTest, AServerThatDiesMidCallFailsTheCallInsteadOfHanging)
{
    StdioTransport& transport = make(peer("serve"));
    auto waiting = transport.request(request(1, "never"), 1, 60s);
    EXPECT_EQ(stdioError(transport.request(request(2, "exit"), 2, 60s)),
              MCPError(MCPError::Stopped { QStringLiteral("crashed while working") }));
    EXPECT_EQ(stdioError(std::move(waiting)), MCPError(MCPError::Stopped { QStringLiteral("crashed while working") }));
}

TEST_F(StdioTransportTest, AWriteToACommandThatClosedItsInputFailsTheRequestNotTheProgram)
{
    // It closes its input and lives on, so the second request at the latest
    // meets a broken pipe: that request fails, and this process goes on.
    StdioTransport& transport = make(QStringLiteral("exec 0<&-; sleep 30"));
    EXPECT_EQ(stdioError(transport.request(request(1, "echo"), 1, 500ms)), MCPError(MCPError::TimedOut {}));
    EXPECT_EQ(stdioError(transport.request(request(2, "echo"), 2, 500ms)), MCPError(MCPError::TimedOut {}));
}

TEST_F(StdioTransportTest, CloseFailsWaitersAndTheNextMessageStartsAFreshCommand)
{
    QTemporaryDir folder;
    const QString launches = folder.filePath(QStringLiteral("launches"));
    StdioTransport& transport = make(peer("serve"), { { QStringLiteral("PEER_LAUNCH_LOG"), launches } });
    auto waiting = transport.request(request(1, "slow", JSONValue::object({ { QStringLiteral("seconds"), 5 } })), 1, 20s);
    ASSERT_TRUE(runUntil([&launches] { return QFile::exists(launches); }, 30s));
    runAsync(transport.close(), 30s);
    EXPECT_EQ(stdioError(std::move(waiting)), MCPError(MCPError::Stopped {}));
    // The old command's late answer for id 1 never reaches the new run.
    auto fresh = transport.request(request(1, "never"), 1, 700ms);
    EXPECT_EQ(stdioError(std::move(fresh)), MCPError(MCPError::TimedOut {}));
    EXPECT_TRUE(runUntil([&launches] {
        QFile log(launches);
        return log.open(QIODevice::ReadOnly) && log.readAll().count('\n') == 2;
    }, 30s));
}

TEST_F(StdioTransportTest, CloseStopsTheWholeProcessGroupEvenWhenItIgnoresTheSignal)
{
    for (const char* mode : { "serve", "ignore-term" }) {
        StdioTransport& transport = make(peer(mode));
        const JSONValue spawned = *call(transport, 1, "spawn").member(u"result");
        const qint64 server = *spawned.member(u"pid")->toInt();
        const qint64 grandchild = *spawned.member(u"child")->toInt();
        ASSERT_TRUE(ProcessProbe::isAlive(grandchild));
        QElapsedTimer elapsed;
        elapsed.start();
        runAsync(transport.close(), 30s);
        if (QByteArray(mode) == "ignore-term") {
            EXPECT_GE(elapsed.elapsed(), 1900) << "killed only after the delay";
        }
        EXPECT_TRUE(runUntil([=] { return !ProcessProbe::isAlive(server) && !ProcessProbe::isAlive(grandchild); }, 10s)) << mode;
    }
}

TEST_F(StdioTransportTest, ALaunchThatFailsLeavesTheTransportReadyToTryAgain)
{
    StdioTransport& transport = make(peer("serve"), {}, QStringLiteral("/nonexistent/shell"));
    for (qint64 id : { 1, 2 }) {
        const MCPError error = stdioError(transport.request(request(id, "echo"), id, 20s));
        ASSERT_TRUE(error.is<MCPError::Stopped>());
        EXPECT_TRUE(error.as<MCPError::Stopped>()->text.has_value());
    }
}

TEST_F(StdioTransportTest, ProtocolVersionChangesNothingOnTheWire)
{
    StdioTransport& transport = make(peer("serve"));
    transport.setProtocolVersion(QStringLiteral("2025-06-18"));
    EXPECT_EQ(*call(transport, 1, "echo", JSONValue::object({ { QStringLiteral("a"), "b" } })).member(u"result"),
              JSONText::read(R"({"a":"b"})"));
}

TEST_F(StdioTransportTest, KeepsOnlyTheEndOfALongErrorOutput)
{
    // The peer writes 6002 bytes of error output and ends with its input.
    StdioTransport& transport = make(peer("big-stderr") + QStringLiteral(" < /dev/null"));
    const MCPError error = stdioError(transport.request(request(1, "echo"), 1, 20s));
    ASSERT_TRUE(error.is<MCPError::Stopped>());
    // The last 2048 bytes begin inside a two-byte character.
    EXPECT_EQ(error.as<MCPError::Stopped>()->text,
              QString(QChar::ReplacementCharacter) + QString(1023, QChar(0xE9)) + QStringLiteral("z"));
}

} // namespace
} // namespace velkin
