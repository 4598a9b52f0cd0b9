// What the user's connectors do when their servers misbehave: a command that
// cannot start or whose environment cannot be used, one that dies in the
// middle of a call, a server that hangs or answers with far too
// much, one that lists ten thousand tools, and a remote server that refuses
// an expired token and accepts the refreshed one. Real processes and a real
// HTTP exchange; the time limits run on a virtual clock.

#include "Connectors/AppActionRouter.h"
#include "Connectors/InMemoryConnectorSecrets.h"
#include "Connectors/MCPClient.h"
#include "FakeAuthorizationServer.h"
#include "LiveConnectorHub.h"
#include "ProcessProbe.h"
#include "TestSupport/FakeAppActionServer.h"
#include "TestSupport/FakeAppNames.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

LocalCallOutcome result(bool ok, QString text)
{
    return { LocalCallOutcome::Result { ok, std::move(text) } };
}

const LocalCallOutcome unreachable { LocalCallOutcome::Unreachable {} };

class ConnectorFailuresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
            GTEST_SKIP() << "python3 is not installed (scripts/install-deps installs it)";
        // Virtual time keeps pace with real time, so that the short waits of
        // starting and stopping commands pass; a test jumps over the long
        // time limits.
        QObject::connect(&ticker, &QTimer::timeout, [this] { clock.advance(10ms); });
        ticker.start(10);
    }

    void TearDown() override
    {
        runAsync(hub.stopAll(), 30s);
        // Nothing that a test started may outlive it.
        EXPECT_TRUE(runUntil([] { return ProcessProbe::liveChildren().isEmpty(); }, 10s));
    }

    // The tool server of data/tools-peer.py, checked.
    QUuid addPeer(const QString& environment = {})
    {
        runAsync(hub.add({ .name = QStringLiteral("Tools"), .isCommand = true,
                     .command = QStringLiteral("python3 " VELKIN_CONNECTORS_DATA "/tools-peer.py"), .environment = environment }),
            30s);
        const QUuid id = store.connectors().last().id;
        EXPECT_TRUE(hub.status(id).is<LocalToolStatus::Ready>()) << hub.failureReason(id).value_or(QString()).toStdString();
        return id;
    }

    LocalTool tool(const QString& name) const
    {
        for (const LocalToolkitEntry& toolkit : hub.toolkits()) {
            for (const LocalTool& listed : toolkit.tools) {
                if (listed.toolName == name)
                    return listed;
            }
        }
        ADD_FAILURE() << "no tool " << name.toStdString();
        return {};
    }

    LocalCallOutcome call(const QString& name, JSONValue::Object arguments = {})
    {
        return runAsync(hub.call(QStringLiteral("mcp_tools"), tool(name), std::move(arguments)), 30s);
    }

    // First: the network manager below needs the application object.
    const bool hasApplication = (ensureCoreApplication(), true);
    QTemporaryDir folder;
    InMemoryConnectorSecrets secrets;
    LiveConnectorHub live { folder.filePath(QStringLiteral("connectors.json")), secrets, clock, clock };
    ConnectorStore& store = live.store;
    CustomConnectorHub& hub = live.hub;
    // After what sleeping code reaches, so that it goes first.
    FakeClock clock;
    QTimer ticker;
};

TEST_F(ConnectorFailuresTest, BadCommandsAndEnvironmentsGiveAClearStatusAndRunNothing)
{
    runAsync(hub.add({ .name = QStringLiteral("Missing"), .isCommand = true, .command = QStringLiteral("velkin-no-such-command --x") }), 60s);
    const QUuid missing = store.connectors().last().id;
    const QString reason = hub.failureReason(missing).value_or(QString());
    EXPECT_TRUE(hub.status(missing).is<LocalToolStatus::Failed>());
    EXPECT_TRUE(reason.startsWith(QStringLiteral("The command stopped: "))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("velkin-no-such-command"))) << reason.toStdString();

    // Secrets that another program left with a name that would set another
    // variable, or a value the process table cannot carry: the command
    // never starts.
    const QString ran = folder.filePath(QStringLiteral("ran"));
    const QMap<QString, QString> environments[] = {
        { { QStringLiteral("PATH=/tmp:x"), QStringLiteral("y") } },
        { { QStringLiteral("NOT A NAME"), QStringLiteral("y") } },
        { { QStringLiteral("GOOD_NAME"), QStringLiteral("before") + QChar(u'\0') + QStringLiteral("after") } },
    };
    int count = 0;
    for (const QMap<QString, QString>& environment : environments) {
        SCOPED_TRACE(environment.firstKey().toStdString());
        const QUuid tampered = QUuid::createUuid();
        const QString name = QStringLiteral("Tampered %1").arg(++count);
        runAsync(store.add({ .name = name, .isCommand = true, .command = QStringLiteral("touch ") + ran },
                     tampered),
            10s);
        runAsync(secrets.write({ .environment = environment }, tampered), 10s);
        runAsync(hub.check(tampered, false), 60s);
        EXPECT_EQ(hub.failureReason(tampered),
            QStringLiteral("The command stopped: an environment variable's name or value can't be used"));
        EXPECT_FALSE(QFile::exists(ran));
    }
}

TEST_F(ConnectorFailuresTest, ACommandThatDiesInACallStartsAgainForTheNext)
{
    addPeer();
    EXPECT_EQ(call(QStringLiteral("crash")), unreachable);
    EXPECT_EQ(call(QStringLiteral("echo"), { { QStringLiteral("n"), 1 } }), result(true, QStringLiteral(R"(Echo: {"n": 1})")));
}

TEST_F(ConnectorFailuresTest, AHungServerAndAnOversizedAnswerEndAtTheTimeLimit)
{
    const QString done = folder.filePath(QStringLiteral("done"));
    addPeer(QStringLiteral("PEER_DONE=") + done);

    auto hanging = hub.call(QStringLiteral("mcp_tools"), tool(QStringLiteral("hang")), {});
    clock.advance(MCPClient::callTimeout + 1s);
    EXPECT_EQ(runAsync(std::move(hanging), 5s), unreachable);

    // 50 MB in one message is more than any server may send: it is dropped
    // as it streams by, the call ends at its limit, and the connection
    // goes on serving.
    auto flooding = hub.call(QStringLiteral("mcp_tools"), tool(QStringLiteral("huge")), {});
    ASSERT_TRUE(runUntil([&done] { return QFile::exists(done); }, 30s));
    EXPECT_EQ(call(QStringLiteral("echo")), result(true, QStringLiteral("Echo: {}")));
    clock.advance(MCPClient::callTimeout + 1s);
    EXPECT_EQ(runAsync(std::move(flooding), 5s), unreachable);
}

TEST_F(ConnectorFailuresTest, TenThousandToolsAreListedAndSearchedInAHandful)
{
    addPeer(QStringLiteral("PEER_TOOLS=10000"));
    EXPECT_EQ(hub.toolCount(QStringLiteral("mcp_tools")), 10004);

    FakeAppActionServer server;
    testing::FakeAppNames names { live.directory };
    AppActionRouter router({ server, hub, [] { return false; }, names });
    const AppActionSearch found = runAsync(router.findActions(QStringLiteral("tool number 9999"), QStringLiteral("Tools")), 10s);
    const auto* actions = std::get_if<AppActionSearch::Actions>(&found.value);
    ASSERT_TRUE(actions);
    ASSERT_EQ(actions->actions.size(), 8);
    EXPECT_EQ(actions->actions.front().action, QStringLiteral("MCP_TOOLS_TOOL_9999"));
}

TEST_F(ConnectorFailuresTest, AServerThatRefusesAnExpiredTokenTakesTheRefreshedOne)
{
    FakeAuthorizationServer authorization;
    runAsync(hub.add({ .name = QStringLiteral("Tools"), .url = authorization.mcpURL().toString() }), 30s);
    const QUuid id = store.connectors().last().id;
    ASSERT_TRUE(hub.status(id).is<LocalToolStatus::Ready>()) << hub.failureReason(id).value_or(QString()).toStdString();
    const QString signedIn = runAsync(store.secrets(id)).oauth->tokens->accessToken;

    authorization.expireAccessTokens();
    EXPECT_EQ(call(QStringLiteral("echo"), { { QStringLiteral("message"), "again" } }), result(true, QStringLiteral("Echo: again")));
    const QString refreshed = runAsync(store.secrets(id)).oauth->tokens->accessToken;
    EXPECT_NE(refreshed, signedIn);

    // Once the refresh token is refused too, the connector asks for a new
    // sign-in.
    authorization.expireAccessTokens();
    authorization.revokeRefreshTokens();
    EXPECT_EQ(call(QStringLiteral("echo")), LocalCallOutcome { LocalCallOutcome::SignIn {} });
    EXPECT_TRUE(hub.status(id).is<LocalToolStatus::SignIn>());
    EXPECT_FALSE(runAsync(store.secrets(id)).oauth->tokens);
}

} // namespace
} // namespace velkin
