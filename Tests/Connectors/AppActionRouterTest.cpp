/*
 * Checks how searches for app actions and runs of them are divided between a remote server and the
 * toolkits on this computer. The fixture starts with one ready toolkit, My Mail, holding a tool
 * that sends and a read-only one; the tests add toolkits or set what the two fakes answer. find()
 * and run() wait for the router's result, which is compared with the expected answer. The fakes
 * also record what reached them, so a test can check that the other side was left alone.
 */
#include "Connectors/AppActionRouter.h"

#include "Core/Contracts/AgentServerError.h"
#include "Core/Integrations/AppDirectory.h"
#include "Core/Integrations/ObsidianTools.h"
#include "TestSupport/FakeAppActionServer.h"
#include "TestSupport/FakeAppNames.h"
#include "TestSupport/FakeLocalToolkitSource.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Not read-only unless asked for, so a tool made with the defaults needs the user's approval
// before it runs. The empty JSON object stands for its inputs.
LocalTool tool(QString action, QString title, QString description = {}, bool readOnly = false)
{
    return { action, action.toLower(), std::move(title), std::move(description), QStringLiteral("{}"), readOnly };
}

LocalToolkitEntry toolkit(QString slug, QString name, LocalToolStatus status, QList<LocalTool> tools)
{
    return { std::move(slug), std::move(name), std::move(status), std::move(tools) };
}

const LocalToolStatus ready { LocalToolStatus::Ready {} };

// An empty list is an answer of its own, "nothing found", and differs from Reconnect, NotConnected
// and NotSetUp.
AppActionSearch actions(QList<AppActionInfo> found)
{
    return { AppActionSearch::Actions { std::move(found) } };
}

// What a search should return for a local tool. The app is the toolkit's slug, such as mcp_mail,
// not its display name.
AppActionInfo info(const LocalTool& tool, const QString& app)
{
    return { tool.action, app, tool.title, tool.description, tool.inputs, {} };
}

// The action names begin with the toolkit's slug in capitals, which is how the router can tell the
// owner of a name even when no toolkit lists it.
const LocalTool send = tool(QStringLiteral("MCP_MAIL_SEND"), QStringLiteral("Send"), QStringLiteral("Sends mail"));
const LocalTool inbox = tool(QStringLiteral("MCP_MAIL_INBOX"), QStringLiteral("Inbox"), QStringLiteral("Lists mail"), true);

class AppActionRouterTest : public ::testing::Test {
protected:
    AppActionRouterTest()
    {
        // Runs after the router below has been built, so the tests depend on the router reading
        // the entries at each request and not keeping a copy from its construction.
        local.entries = { toolkit(QStringLiteral("mcp_mail"), QStringLiteral("My Mail"), ready, { send, inbox }) };
    }

    AppActionSearch find(QString query, std::optional<QString> app = std::nullopt)
    {
        return runAsync(router.findActions(std::move(query), std::move(app)));
    }

    // Approval is off by default, so a test that wants a changing tool to run has to say so.
    AppActionOutcome run(QString action, bool approved = false, JSONValue::Object arguments = {})
    {
        return runAsync(router.runAction(std::move(action), std::move(arguments), approved));
    }

    // The order of these members matters: names needs the directory, and the router, built last,
    // uses the ones above it.
    FakeAppActionServer server;
    FakeLocalToolkitSource local;
    AppDirectory directory;
    testing::FakeAppNames names { directory };
    // Read through the lambda when the router asks, so a test can change it between two searches.
    bool composioReady = false;
    AppActionRouter router { { server, local, [this] { return composioReady; }, names } };
};

// Which toolkit a search naming an app means, and what it answers by its
// status.
TEST_F(AppActionRouterTest, ASearchNamingAnAppStaysWithItsToolkit)
{
    local.entries.append(toolkit(QStringLiteral("mcp_github"), QStringLiteral("GitHub"), ready, {}));
    local.entries.append(toolkit(QStringLiteral("mcp_wait"), QStringLiteral("Wait"), { LocalToolStatus::SignIn {} }, {}));
    local.entries.append(toolkit(QStringLiteral("mcp_busy"), QStringLiteral("Busy"), { LocalToolStatus::Checking {} }, {}));

    // Spaces around the name, capitals and the hyphen make no difference: " my-mail " finds "My
    // Mail". The query still filters, so the inbox tool is left out.
    EXPECT_EQ(find(QStringLiteral("send"), QStringLiteral(" my-mail ")), actions({ info(send, QStringLiteral("mcp_mail")) }));
    EXPECT_EQ(find(QStringLiteral("nothing like it"), QStringLiteral("MCP_MAIL")),
        actions({ info(send, QStringLiteral("mcp_mail")), info(inbox, QStringLiteral("mcp_mail")) }))
        << "no match offers the first tools";
    // A toolkit waiting for sign-in asks to be reconnected, while one still being checked counts
    // as not connected. Both answers carry the slug, although the search used the display name.
    EXPECT_EQ(find(QStringLiteral("x"), QStringLiteral("Wait")), AppActionSearch { AppActionSearch::Reconnect { QStringLiteral("mcp_wait") } });
    EXPECT_EQ(find(QStringLiteral("x"), QStringLiteral("busy")), AppActionSearch { AppActionSearch::NotConnected { QStringLiteral("mcp_busy") } });
    // Naming a local toolkit keeps the search off the server, even when that toolkit could not
    // offer a tool.
    EXPECT_TRUE(server.finds.isEmpty());

    // The server's GitHub keeps its name; the connector is found by its slug.
    find(QStringLiteral("issues"), QStringLiteral("GitHub"));
    EXPECT_EQ(server.finds, (QList<FakeAppActionServer::Find> { { QStringLiteral("issues"), QStringLiteral("GitHub") } }));
    // The connector has no tools, so its list is empty. The search is not passed on to the server,
    // whose count stays at one.
    EXPECT_EQ(find(QStringLiteral("x"), QStringLiteral("mcp_github")), actions({}));
    EXPECT_EQ(server.finds.size(), 1);
}

TEST_F(AppActionRouterTest, TheVaultIsFoundByItsNameAndOffersItsTools)
{
    local.entries.append(toolkit(ObsidianTools::slug.toString(), ObsidianTools::name.toString(), ready, ObsidianTools::all()));
    // The query fits no tool, so this takes the same path as "nothing like it" above and offers
    // the first tools instead of an empty list.
    const auto found = find(QStringLiteral("zzz"), QStringLiteral("Obsidian"));
    const auto* list = std::get_if<AppActionSearch::Actions>(&found.value);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->actions.size(), 6);
    EXPECT_EQ(list->actions.front().app, QStringLiteral("obsidian"));
}

// A search without an app merges the server's actions with the best local
// ones, and always answers with a list while there are local toolkits.
TEST_F(AppActionRouterTest, ASearchWithoutAnAppMergesWhatBothOffer)
{
    const AppActionInfo remote { QStringLiteral("GMAIL_SEND"), QStringLiteral("gmail"), QStringLiteral("Send") };
    server.search = actions({ remote });
    const auto localHit = actions({ info(send, QStringLiteral("mcp_mail")) });
    const auto unreachable = std::make_exception_ptr(AgentServerError(AgentServerError::Unreachable {}));
    // An empty expected value means the search must throw. The ready flag also tells whether the
    // server should be asked at all: in the first two rows it has an action to offer, but the
    // answer leaves it out.
    const struct {
        const char* name;
        bool ready;
        AppActionSearch answer;
        std::exception_ptr failure;
        QString query;
        std::optional<AppActionSearch> expected;
    } cases[] = {
        { "integrations not ready: local only", false, actions({ remote }), nullptr, QStringLiteral("send"), localHit },
        { "local only, nothing fits", false, actions({ remote }), nullptr, QStringLiteral("zzz"), actions({}) },
        { "both", true, actions({ remote }), nullptr, QStringLiteral("send"), actions({ remote, info(send, QStringLiteral("mcp_mail")) }) },
        { "the server not set up", true, AppActionSearch { AppActionSearch::NotSetUp {} }, nullptr, QStringLiteral("send"), localHit },
        { "the server failing, a local hit", true, actions({}), unreachable, QStringLiteral("send"), localHit },
        { "the server failing, no hit", true, actions({}), unreachable, QStringLiteral("zzz"), std::nullopt },
    };
    for (const auto& test : cases) {
        composioReady = test.ready;
        server.search = test.answer;
        server.failure = test.failure;
        // Cleared for each row, so that the size checked below counts this row's search alone.
        server.finds.clear();
        if (test.expected) {
            EXPECT_EQ(find(test.query), *test.expected) << test.name;
        } else {
            // The server's error reaches the caller when no local tool fits. With a local hit, as
            // in the row before, the error is dropped and the hit is returned.
            EXPECT_THROW(find(test.query), AgentServerError) << test.name;
        }
        EXPECT_EQ(server.finds.size(), test.ready ? 1 : 0) << test.name;
    }

    // Without local toolkits the server answers whatever its state.
    local.entries.clear();
    // Not ready, as in the first row of the table, yet the server is asked now: the flag holds it
    // back only while there are local toolkits.
    composioReady = false;
    // The last row left a failure set, which would make this search throw.
    server.failure = nullptr;
    server.search = actions({ remote });
    EXPECT_EQ(find(QStringLiteral("send")), actions({ remote }));
}

TEST_F(AppActionRouterTest, ALocalActionThatChangesSomethingWaitsForTheUsersYes)
{
    const JSONValue::Object arguments { { QStringLiteral("to"), "ada@example.com" }, { QStringLiteral("body"), "Hi" } };
    // The name is in small letters and still finds MCP_MAIL_SEND. Without approval the router
    // returns a question with the toolkit's slug, the tool's title and some details, and calls
    // nothing.
    const AppActionOutcome asked = run(QStringLiteral("mcp_mail_send"), false, arguments);
    const auto* approval = std::get_if<AppActionOutcome::NeedsApproval>(&asked.value);
    ASSERT_TRUE(approval);
    EXPECT_EQ(approval->approval.app, QStringLiteral("mcp_mail"));
    EXPECT_EQ(approval->approval.name, QStringLiteral("Send"));
    EXPECT_FALSE(approval->approval.details.isEmpty());
    EXPECT_TRUE(local.calls.isEmpty());

    local.outcome = { LocalCallOutcome::Result { true, QStringLiteral("sent") } };
    // The same request with approval goes through, and the tool's own result comes back as the
    // outcome.
    EXPECT_EQ(run(QStringLiteral("mcp_mail_send"), true, arguments), (AppActionOutcome { AppActionOutcome::Result { true, QStringLiteral("sent") } }));
    EXPECT_EQ(run(QStringLiteral("MCP_MAIL_INBOX")), (AppActionOutcome { AppActionOutcome::Result { true, QStringLiteral("sent") } }))
        << "a read-only tool runs at once";
    // Two calls: the approved send and the inbox. The first request, which only asked, is not
    // among them. The size is asserted because front() needs a filled list.
    ASSERT_EQ(local.calls.size(), 2);
    EXPECT_EQ(local.calls.front().tool, send);
    EXPECT_TRUE(server.runs.isEmpty());
}

// Where an action goes when no toolkit lists it, and what a toolkit's state
// or its answer makes of a local one.
TEST_F(AppActionRouterTest, ActionsGoWhereTheirNamesBelong)
{
    // Its slug begins with the slug of My Mail, so MCP_MAIL_ARCHIVE_PURGE fits both. The longer
    // one is the owner, and as it lists no such tool the action does not exist.
    local.entries.append(toolkit(QStringLiteral("mcp_mail_archive"), QStringLiteral("Archive"), ready, {}));
    // Both toolkits list the tool that is run below, so it is their status that decides: signing
    // in leads to Reconnect, a failure to NotConnected. The failure's own text does not reach the
    // outcome.
    local.entries.append(toolkit(QStringLiteral("mcp_wait"), QStringLiteral("Wait"), { LocalToolStatus::SigningIn {} },
        { tool(QStringLiteral("MCP_WAIT_GO"), QStringLiteral("Go")) }));
    local.entries.append(toolkit(QStringLiteral("mcp_gone"), QStringLiteral("Gone"), { LocalToolStatus::Failed { QStringLiteral("x") } },
        { tool(QStringLiteral("MCP_GONE_GO"), QStringLiteral("Go")) }));

    // The message repeats the action as the caller wrote it, without changing its case.
    const auto noAction = [](const char* action) {
        return AppActionOutcome { AppActionOutcome::Result { false,
            QStringLiteral("No action named %1. Find one with find_app_actions.").arg(QLatin1String(action)) } };
    };
    EXPECT_EQ(run(QStringLiteral("mcp_unknown_thing")), noAction("mcp_unknown_thing")) << "never sent to the server";
    // Names of the vault's tools are kept from the server as well, even though no vault toolkit is
    // among the entries here.
    EXPECT_EQ(run(QStringLiteral("OBSIDIAN_READ_NOTE")), noAction("OBSIDIAN_READ_NOTE"));
    EXPECT_EQ(run(QStringLiteral("MCP_MAIL_ARCHIVE_PURGE")), noAction("MCP_MAIL_ARCHIVE_PURGE")) << "the longer slug owns it";
    EXPECT_EQ(run(QStringLiteral("MCP_WAIT_GO")), AppActionOutcome { AppActionOutcome::Reconnect { QStringLiteral("mcp_wait") } });
    EXPECT_EQ(run(QStringLiteral("MCP_GONE_GO")), AppActionOutcome { AppActionOutcome::NotConnected { QStringLiteral("mcp_gone") } });
    EXPECT_TRUE(server.runs.isEmpty());

    // An action two toolkits list belongs to neither: a guess could run a
    // tool of the wrong connector.
    const LocalTool clash = tool(QStringLiteral("MCP_GITHUB_ISSUES_LIST"), QStringLiteral("List"), {}, true);
    local.entries.append(toolkit(QStringLiteral("mcp_github"), QStringLiteral("GitHub"), ready, { clash }));
    local.entries.append(toolkit(QStringLiteral("mcp_github_issues"), QStringLiteral("GitHub Issues"), ready, { clash }));
    EXPECT_EQ(run(QStringLiteral("MCP_GITHUB_ISSUES_LIST"), true), noAction("MCP_GITHUB_ISSUES_LIST"));
    EXPECT_TRUE(local.calls.isEmpty());
    EXPECT_TRUE(server.runs.isEmpty());
    local.entries.removeLast();
    local.entries.removeLast();

    // A name with no local prefix goes to the server, in the case it was written in.
    run(QStringLiteral("gmail_send_email"), true);
    ASSERT_EQ(server.runs.size(), 1);
    EXPECT_EQ(server.runs.front().action, QStringLiteral("gmail_send_email"));

    // What a local tool's answer turns into. A failed result passes through unchanged, a request
    // to sign in becomes Reconnect with the slug, and no answer becomes a failed result that uses
    // the display name, "My Mail".
    const struct {
        LocalCallOutcome answer;
        AppActionOutcome outcome;
    } answers[] = {
        { { LocalCallOutcome::Result { false, QStringLiteral("failed") } }, { AppActionOutcome::Result { false, QStringLiteral("failed") } } },
        { { LocalCallOutcome::SignIn {} }, { AppActionOutcome::Reconnect { QStringLiteral("mcp_mail") } } },
        { { LocalCallOutcome::Unreachable {} }, { AppActionOutcome::Result { false, QStringLiteral("My Mail didn't answer.") } } },
    };
    for (const auto& test : answers) {
        local.outcome = test.answer;
        // The inbox tool is read-only, so the run reaches the toolkit without approval and its
        // answer alone decides the outcome.
        EXPECT_EQ(run(QStringLiteral("MCP_MAIL_INBOX")), test.outcome);
    }
}

} // namespace
} // namespace velkin
