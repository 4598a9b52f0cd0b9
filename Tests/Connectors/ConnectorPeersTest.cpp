// The user's connectors end to end against real MCP servers from npm: a
// local command (the "everything" server) and a remote server behind OAuth
// (the SDK's example), both added through the store with their secrets in a
// throw-away keyring, checked and signed in by the hub, and called through
// the app-action router.

#include "Connectors/AppActionRouter.h"
#include "Connectors/KeychainConnectorSecrets.h"
#include "Core/Support/ProcessTable.h"
#include "Core/Support/SystemClock.h"
#include "LiveConnectorHub.h"
#include "PeerServer.h"
#include "PrivateKeyring.h"
#include "TestSupport/FakeAppActionServer.h"
#include "TestSupport/FakeAppNames.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/TestPeers.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Whether a process of this machine runs with `text` on its command line.
bool runs(const QString& text)
{
    for (const qint64 pid : ProcessTable::ids()) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        const auto state = ProcessTable::statFields(pid);
        if (state && ProcessTable::isLiveState(state->first()) && commandLine.open(QIODevice::ReadOnly)
            && commandLine.readAll().contains(text.toUtf8()))
            return true;
    }
    return false;
}

AppActionOutcome result(bool ok, QString text)
{
    return { AppActionOutcome::Result { ok, std::move(text) } };
}

class ConnectorPeersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString problem = PrivateKeyring::problem(); !problem.isEmpty())
            GTEST_SKIP() << "No keyring to test against: " << problem.toStdString();
        m_npm = TestPeers::find();
        if (m_npm.folder.isEmpty())
            GTEST_SKIP() << m_npm.reason.toStdString();
    }

    QString everything() const
    {
        return TestPeers::file(m_npm, QStringLiteral("@modelcontextprotocol/server-everything/dist/index.js"));
    }

    // Checks until ready: Node.js may start slower than a listing's limit on
    // a busy machine.
    LocalToolStatus checkedUntilReady(const QUuid& id)
    {
        for (int attempt = 0; attempt < 3 && !hub.status(id).is<LocalToolStatus::Ready>(); ++attempt)
            runAsync(hub.check(id, false), 90s);
        return hub.status(id);
    }

    TestPeers::Installation m_npm;
    QTemporaryDir folder;
    const QString service = QStringLiteral("org.velkin.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".connector");
    KeychainConnectorSecrets secrets { service };
    SystemSleeper sleeper;
    SystemClock clock;
    LiveConnectorHub live { folder.filePath(QStringLiteral("connectors.json")), secrets, sleeper, clock };
    ConnectorStore& store = live.store;
    CustomConnectorHub& hub = live.hub;
    FakeAppActionServer server;
    testing::FakeAppNames names { live.directory };
    AppActionRouter router { { server, hub, [] { return false; }, names } };
};

TEST_F(ConnectorPeersTest, ALocalAndARemoteConnectorAreAddedSignedInListedAndCalled)
{
    const int mcpPort = freePort();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MCP_PORT"), QString::number(mcpPort));
    environment.insert(QStringLiteral("MCP_AUTH_PORT"), QString::number(freePort()));
    PeerServer remote(m_npm.node, TestPeers::file(m_npm, QStringLiteral("@modelcontextprotocol/sdk/dist/esm/examples/server/simpleStreamableHttp.js")),
        { QStringLiteral("--oauth") }, environment, 2);
    ASSERT_TRUE(remote.isRunning()) << remote.output().toStdString();

    runAsync(hub.add({ .name = QStringLiteral("Everything"), .isCommand = true,
                 .command = QStringLiteral("%1 %2 stdio").arg(m_npm.node, everything()),
                 .environment = QStringLiteral("VELKIN_TEST_SECRET=env-value-only-in-the-keyring") }),
        120s);
    const QUuid local = store.connectors().last().id;
    // Adding the remote one meets its 401 and signs in through the browser.
    runAsync(hub.add({ .name = QStringLiteral("Demo"), .url = QStringLiteral("http://localhost:%1/mcp").arg(mcpPort) }), 120s);
    const QUuid demo = store.connectors().last().id;

    EXPECT_TRUE(checkedUntilReady(local).is<LocalToolStatus::Ready>()) << hub.failureReason(local).value_or(QString()).toStdString();
    EXPECT_TRUE(checkedUntilReady(demo).is<LocalToolStatus::Ready>()) << hub.failureReason(demo).value_or(QString()).toStdString();
    EXPECT_FALSE(live.browser.opened().isEmpty());
    EXPECT_GT(hub.toolCount(QStringLiteral("mcp_everything")), 5);
    EXPECT_GE(hub.toolCount(QStringLiteral("mcp_demo")), 1);

    // Found and run through the router: a read-only tool at once, one that
    // acts only with the user's yes.
    const AppActionSearch found = runAsync(router.findActions(QStringLiteral("echo"), QStringLiteral("Everything")), 30s);
    const auto* listed = std::get_if<AppActionSearch::Actions>(&found.value);
    ASSERT_TRUE(listed && !listed->actions.isEmpty());
    EXPECT_EQ(listed->actions.front().action, QStringLiteral("MCP_EVERYTHING_ECHO"));
    EXPECT_EQ(runAsync(router.runAction(QStringLiteral("MCP_EVERYTHING_ECHO"), { { QStringLiteral("message"), "hi" } }, false), 60s),
        result(true, QStringLiteral("Echo: hi")));
    const AppActionOutcome environmentShown = runAsync(router.runAction(QStringLiteral("MCP_EVERYTHING_GET_ENV"), {}, false), 60s);
    ASSERT_TRUE(std::holds_alternative<AppActionOutcome::Result>(environmentShown.value));
    EXPECT_TRUE(std::get<AppActionOutcome::Result>(environmentShown.value).text.contains(QStringLiteral("env-value-only-in-the-keyring")));

    const JSONValue::Object name { { QStringLiteral("name"), "Velkin" } };
    const AppActionOutcome asked = runAsync(router.runAction(QStringLiteral("MCP_DEMO_GREET"), name, false), 60s);
    ASSERT_TRUE(std::holds_alternative<AppActionOutcome::NeedsApproval>(asked.value));
    EXPECT_EQ(std::get<AppActionOutcome::NeedsApproval>(asked.value).approval.app, QStringLiteral("mcp_demo"));
    EXPECT_EQ(runAsync(router.runAction(QStringLiteral("MCP_DEMO_GREET"), name, true), 60s), result(true, QStringLiteral("Hello, Velkin!")));
    EXPECT_TRUE(server.runs.isEmpty() && server.finds.isEmpty());

    // The secrets are in the keyring and nowhere in the file.
    const OAuthTokens tokens = *runAsync(store.secrets(demo), 10s).oauth->tokens;
    QFile file(folder.filePath(QStringLiteral("connectors.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_FALSE(saved.contains(tokens.accessToken.toUtf8()));
    EXPECT_FALSE(saved.contains("env-value-only-in-the-keyring"));
    SecretServiceQueue keyring;
    EXPECT_TRUE(runAsync(keyring.lookup(service, KeychainConnectorSecrets::account(demo)), 10s)
                    .secret.value_or(QByteArray()).contains(tokens.accessToken.toUtf8()));

    // The end of the session stops the command and everything it started.
    runAsync(hub.stopAll(), 30s);
    EXPECT_TRUE(runUntil([this] { return !runs(everything()); }, 10s));
}

} // namespace
} // namespace velkin
