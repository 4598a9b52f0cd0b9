/*
 * Checks how the settings model shows and changes connected apps, their accounts, custom
 * connectors and the Obsidian vault. SetUp() installs coroutine effects that answer from the
 * fixture's fields, so a test sets answer, outcome, typed or failure, acts, and reads the rows,
 * captions and cards. With pending set, a fetch waits until the test resolves it, which lets tests
 * overlap refreshes or sign out in the middle of one. Results of the local connectors do not come
 * from a fetch but are pushed in through localChanged().
 */
#include "SettingsFixture.h"

#include "Core/Integrations/ConnectorCatalog.h"

namespace velkin {
namespace {

using namespace std::chrono_literals;
using Reason = IntegrationError::Reason;

// Looks a connector up by its display name, such as "Gmail", while the model's actions take the
// slug, "gmail". An unknown name gives a default Connector and no failure here, so a misspelt one
// only shows in later checks.
Connector named(const QString& name)
{
    for (const Connector& connector : ConnectorCatalog::connectors()) {
        if (connector.name == name)
            return connector;
    }
    return {};
}

// Builds a successful answer. Both maps are keyed by slug, and an app left out of the first one
// has no status from the server.
IntegrationStatuses statuses(QMap<QString, IntegrationStatus> apps, QMap<QString, QList<IntegrationAccount>> accounts = {})
{
    return { true, std::move(apps), {}, std::move(accounts) };
}

// The server's answers as a test sets them; each fetch is counted.
class SettingsIntegrationsTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        // This already makes the model, so a test body in this class runs too late to set values
        // for its dependencies.
        change([this](SettingsEffects& effects) {
            effects.fetchIntegrations = [this](bool) -> QCoro::Task<SettingsEffects::IntegrationsAnswer> {
                // Counted before any waiting, so a fetch that is still held back is included.
                ++fetches;
                // The field is read when the fetch starts. A test can therefore hold one fetch
                // back, clear pending, and let the next one answer at once.
                if (pending)
                    co_return co_await *pending;
                co_return SettingsEffects::IntegrationsAnswer(answer);
            };
            effects.connectIntegration = [this](const QString& slug) -> QCoro::Task<IntegrationConnectOutcome> {
                calls.note(QStringLiteral("connect ") + slug);
                co_return IntegrationConnectOutcome(outcome);
            };
            effects.connectIntegrationAccount = [this](const QString& slug, const std::optional<QString>& label,
                                                    const std::optional<QString>& replacing)
                -> QCoro::Task<IntegrationConnectOutcome> {
                // A missing label or replaced account is written as "-", so adding the account
                // Home to Gmail gives "connect gmail Home -". The plain connect effect above notes
                // only the slug.
                calls.note(QStringLiteral("connect %1 %2 %3").arg(slug, label.value_or(QStringLiteral("-")), replacing.value_or(QStringLiteral("-"))));
                co_return IntegrationConnectOutcome(outcome);
            };
            effects.askAccountName = [this](const AccountNameAsk& ask) -> QCoro::Task<std::optional<QString>> {
                calls.asks.append(ask);
                // Every question gets the same reply until the test changes typed, also when the
                // model asks again after a refusal.
                co_return std::optional<QString>(typed);
            };
            effects.renameIntegrationAccount
                = [this](const QString&, const QString&) -> QCoro::Task<SettingsEffects::IntegrationFailure> {
                // Renaming and disconnecting share this field, and an empty failure means success.
                co_return SettingsEffects::IntegrationFailure(failure);
            };
            effects.disconnectIntegrationAccount
                = [this](const QString&, const QString&) -> QCoro::Task<SettingsEffects::IntegrationFailure> {
                co_return SettingsEffects::IntegrationFailure(failure);
            };
        });
    }

    IntegrationRowDisplay row(const QString& name) { return model().integrationRow(named(name)); }

    int fetches = 0;
    // Until a test sets an answer, the server counts as unreachable.
    SettingsEffects::IntegrationsAnswer answer = Reason::Unreachable;
    std::optional<OneShot<SettingsEffects::IntegrationsAnswer>> pending;
    IntegrationConnectOutcome outcome { IntegrationConnectOutcome::Connected {} };
    std::optional<QString> typed;
    SettingsEffects::IntegrationFailure failure;
};

// Without an account the explicit refresh must not reach the server either, hence the zero
// fetches.
TEST_F(SettingsIntegrationsTest, SignedOutNothingCanBeConnectedOrAsked)
{
    EXPECT_EQ(model().integrationCaption(), u"Sign in to connect apps.");
    EXPECT_FALSE(row(QStringLiteral("Gmail")).isEnabled);
    EXPECT_EQ(model().buddyApps(), std::nullopt);
    EXPECT_EQ(runAsync(model().researchApps()), std::nullopt);
    runAsync(model().refreshIntegrations());
    EXPECT_EQ(fetches, 0);
}

TEST_F(SettingsIntegrationsTest, AnOlderRefreshThatAnswersLateChangesNothing)
{
    signIn();
    pending = OneShot<SettingsEffects::IntegrationsAnswer>();
    // This copy shares its answer with the one the first refresh waits on, so the test can still
    // resolve it after pending is cleared.
    OneShot<SettingsEffects::IntegrationsAnswer> first = *pending;
    // Starts the refresh without waiting for it. Running it through runAsync() would wait for an
    // answer that only comes further down.
    model().refreshIntegrationsPage();
    pending = std::nullopt;
    answer = statuses({ { QStringLiteral("gmail"), IntegrationStatus::Ready } });
    runAsync(model().refreshIntegrations());
    // The older refresh answers last, with Slack. If the model took answers by arrival and not by
    // the order of asking, Slack would replace Gmail here.
    first.resolve(statuses({ { QStringLiteral("slack"), IntegrationStatus::Ready } }));
    EXPECT_EQ(model().integrationStatuses().keys(), QStringList { QStringLiteral("gmail") });
    // An app with one connection offers to disconnect, with adding an account as the second
    // choice.
    EXPECT_EQ(row(QStringLiteral("Gmail")).button, u"Disconnect");
    EXPECT_EQ(row(QStringLiteral("Gmail")).secondary, u"Add account");
    EXPECT_EQ(model().connectedConnectorRows()->rowCount(), 1);

    // An answer after the sign-out is dropped too.
    pending = OneShot<SettingsEffects::IntegrationsAnswer>();
    OneShot<SettingsEffects::IntegrationsAnswer> late = *pending;
    model().refreshIntegrationsPage();
    // Signing out takes both calls, and the late answer below must not bring any status back for
    // the account that left.
    model().setAccount(std::nullopt);
    model().integrationsSignedOut();
    late.resolve(statuses({ { QStringLiteral("slack"), IntegrationStatus::Ready } }));
    EXPECT_TRUE(model().integrationStatuses().isEmpty());
}

// A refresh that finds no server says so above the rows, which keep what
// the server said last; the next answer takes the line away.
TEST_F(SettingsIntegrationsTest, AnUnreachableServerIsNamedAboveRowsThatKeepItsLastWord)
{
    signIn();
    answer = statuses({ { QStringLiteral("gmail"), IntegrationStatus::Ready } });
    runAsync(model().refreshIntegrations());
    EXPECT_EQ(model().integrationCaption(), QString());

    // Connected after the first refresh, so it counts only the signals from the failing one on.
    // The caption changes while the rows stay the same, and without a signal the page would keep
    // showing the old caption.
    int told = 0;
    QObject::connect(&model(), &SettingsModel::integrationsChanged, [&told] { ++told; });
    answer = Reason::Unreachable;
    runAsync(model().refreshIntegrations());
    EXPECT_EQ(model().integrationCaption(), u"Couldn't reach the server");
    EXPECT_GT(told, 0);
    EXPECT_EQ(row(QStringLiteral("Gmail")).button, u"Disconnect");
    EXPECT_EQ(model().connectedConnectorRows()->rowCount(), 1);

    answer = Reason::NotSetUp;
    runAsync(model().refreshIntegrations());
    EXPECT_EQ(model().integrationCaption(),
        u"Connecting apps isn't set up on the server yet. Custom connectors still work.");
    // An answer that lists no apps is still a successful one, so it clears the caption.
    answer = statuses({});
    runAsync(model().refreshIntegrations());
    EXPECT_EQ(model().integrationCaption(), QString());
}

TEST_F(SettingsIntegrationsTest, AClosedSheetLeavesTheAppConnectableAndAFailureFlashesForFourSeconds)
{
    signIn();
    answer = statuses({});
    runAsync(model().refreshIntegrations());
    EXPECT_TRUE(row(QStringLiteral("Notion")).isEnabled);

    // The server still says connecting after the user closed the sheet.
    answer = statuses({ { QStringLiteral("notion"), IntegrationStatus::Connecting } });
    outcome = { IntegrationConnectOutcome::NotConnected {} };
    model().pressIntegration(QStringLiteral("notion"));
    EXPECT_EQ(row(QStringLiteral("Notion")).status, std::nullopt);
    EXPECT_TRUE(row(QStringLiteral("Notion")).isEnabled);

    answer = statuses({});
    runAsync(model().refreshIntegrations());
    outcome = { IntegrationConnectOutcome::Failed { Reason::Unreachable } };
    model().pressIntegration(QStringLiteral("notion"));
    EXPECT_EQ(row(QStringLiteral("Notion")).status, u"Couldn't reach the server");
    // The first notice would end at 4 s and the second, set at 2 s, ends at 6 s. At 5 s the row
    // must still show it, so the first notice's timer may not clear the second; at 6 s it is gone.
    clock.advance(2s);
    model().pressIntegration(QStringLiteral("notion"));
    clock.advance(3s);
    EXPECT_EQ(row(QStringLiteral("Notion")).status, u"Couldn't reach the server") << "the newer notice stays";
    clock.advance(1s);
    EXPECT_EQ(row(QStringLiteral("Notion")).status, std::nullopt);

    outcome = { IntegrationConnectOutcome::Failed { Reason::NotSetUp } };
    answer = Reason::NotSetUp;
    model().pressIntegration(QStringLiteral("notion"));
    EXPECT_EQ(model().integrationCaption(),
        u"Connecting apps isn't set up on the server yet. Custom connectors still work.");
    // Slack was never pressed: a server that isn't set up disables the other apps' rows as well.
    EXPECT_FALSE(row(QStringLiteral("Slack")).isEnabled);
}

TEST_F(SettingsIntegrationsTest, AccountsAreAddedRenamedAndRemovedOneByOne)
{
    signIn();
    const QList<IntegrationAccount> two { { QStringLiteral("a1"), QStringLiteral("Account 1"), IntegrationStatus::Ready },
        { QStringLiteral("a2"), QStringLiteral("Work"), IntegrationStatus::Ready } };
    answer = statuses({ { QStringLiteral("gmail"), IntegrationStatus::Ready } }, { { QStringLiteral("gmail"), two } });
    runAsync(model().refreshIntegrations());
    EXPECT_EQ(row(QStringLiteral("Gmail")).status, u"2 accounts");
    // With two accounts the main button adds another one, since a single Disconnect would not say
    // which account it means. Pressing the row therefore asks for a name first.
    EXPECT_EQ(row(QStringLiteral("Gmail")).button, u"Add account");
    EXPECT_EQ(model().accountRows(named(QStringLiteral("Gmail"))), two);

    typed = QStringLiteral("Home");
    model().pressIntegration(QStringLiteral("gmail"));
    ASSERT_EQ(calls.asks.size(), 1);
    // The accounts are called "Account 1" and "Work", so the name offered is the free "Account 2"
    // and not a number counted from the two accounts, which would be 3.
    EXPECT_EQ(calls.asks.first(), (AccountNameAsk { QStringLiteral("Name this account"), QStringLiteral("Account 2"),
                                      std::nullopt, QStringLiteral("Connect") }));
    EXPECT_TRUE(calls.calls.contains(u"connect gmail Home -"));

    calls.asks.clear();
    typed = QStringLiteral("Work");
    // The server refuses each try. The first refusal makes the model ask again, with the reason as
    // message and the typed name filled in; the second ends the asking and puts the reason on the
    // row. Exactly two asks show that it does not go on for ever.
    failure = Reason::BadLabel;
    model().renameAccount(QStringLiteral("gmail"), QStringLiteral("a1"));
    ASSERT_EQ(calls.asks.size(), 2);
    EXPECT_EQ(calls.asks[1].message, u"Pick a name this app's other accounts don't use.");
    EXPECT_EQ(calls.asks[1].initial, u"Work");
    EXPECT_EQ(row(QStringLiteral("Gmail")).status, u"Pick a name this app's other accounts don't use.");

    failure = Reason::SignedOut;
    // Later counts are compared with this one, because the steps above have fetched too. A
    // disconnect refused as signed out adds no fetch, while a successful one refreshes once.
    const int before = fetches;
    model().disconnectAccount(QStringLiteral("gmail"), QStringLiteral("a2"));
    EXPECT_EQ(fetches, before);
    failure = std::nullopt;
    model().disconnectAccount(QStringLiteral("gmail"), QStringLiteral("a2"));
    EXPECT_EQ(fetches, before + 1);
}

TEST_F(SettingsIntegrationsTest, TheAssistantsAppsRefreshAtMostEveryTenMinutes)
{
    signIn();
    answer = statuses({ { QStringLiteral("slack"), IntegrationStatus::Ready } });
    runAsync(model().refreshIntegrations());
    ASSERT_EQ(fetches, 1);
    // At 599 s the last answer is still fresh enough and is returned without a fetch. One second
    // later, at 600 s, asking for the apps starts a refresh.
    clock.advance(599s);
    ASSERT_TRUE(model().buddyApps());
    EXPECT_EQ(model().buddyApps()->ready.first().slug, u"slack");
    EXPECT_EQ(fetches, 1);
    clock.advance(1s);
    // Holding this fetch back keeps the refresh running when the second call comes; an immediate
    // answer would leave nothing for that call to overlap with.
    pending = OneShot<SettingsEffects::IntegrationsAnswer>();
    model().buddyApps();
    model().buddyApps();
    EXPECT_EQ(fetches, 2) << "one refresh while one runs";
    // Lets the refresh that is still waiting finish before the test ends.
    pending->resolve(answer);
}

TEST_F(SettingsIntegrationsTest, CustomConnectorsShowTheirHubStatusAndTheirCardChecksItsFields)
{
    signIn();
    const CustomConnector local { QUuid::createUuid(), QStringLiteral("Files"), QStringLiteral("files"),
        CustomConnector::Command { QStringLiteral("npx files"), {} }, false };
    const CustomConnector remote { QUuid::createUuid(), QStringLiteral("Wiki"), QStringLiteral("wiki"),
        CustomConnector::Url { QUrl(QStringLiteral("https://wiki.example.org/mcp")) }, false };
    // The connectors are matched to their hub statuses by slug. The two empty braces in the first
    // status are two default tools, which give the "2 tools" below.
    model().localChanged({ local, remote },
        { { QStringLiteral("files"), QStringLiteral("Files"), { LocalToolStatus::Ready {} }, { {}, {} } },
            { QStringLiteral("wiki"), QStringLiteral("Wiki"), { LocalToolStatus::SignIn {} }, {} } },
        std::nullopt);
    EXPECT_EQ(model().customRow(local).status, u"Connected, 2 tools");
    EXPECT_EQ(model().customRow(remote).button, u"Sign in");

    // Only the Wiki connector's address contains this text, so the search has to look at addresses
    // as well as names.
    model().setIntegrationQuery(QStringLiteral("example.org"));
    EXPECT_EQ(model().shownCustomConnectors(), QList<CustomConnector> { remote });
    model().setIntegrationQuery({});

    model().openAddCustomConnector();
    // The model uses the same card for adding and for editing, so this reference serves the whole
    // test.
    CustomCardPresenter& card = *model().customCard();
    EXPECT_TRUE(card.isOpen());
    // The spaces and the small letter must not hide the clash with "Files". Both fields are wrong
    // at once, and each gets its own error while the card stays open.
    card.setName(QStringLiteral(" files "));
    card.setUrl(QStringLiteral("http://example.org"));
    model().submitCustomCard();
    EXPECT_EQ(card.nameError(), u"You already have a connector called that.");
    EXPECT_EQ(card.urlError(), u"Enter an https:// address.");
    EXPECT_TRUE(card.isOpen());

    model().editCustomConnector(local.id.toString());
    EXPECT_TRUE(card.isEditing());
    EXPECT_EQ(card.title(), u"Files");
    // Removed elsewhere while its card is open: the card reads as adding one.
    model().localChanged({ remote }, {}, std::nullopt);
    EXPECT_FALSE(card.isEditing());
    EXPECT_EQ(card.title(), u"Add custom connector");
    // The card still remembers which connector it was opened for, so it returns to editing when
    // that one comes back.
    model().localChanged({ local, remote }, {}, std::nullopt);
    EXPECT_TRUE(card.isEditing());
    EXPECT_EQ(card.renamed(), QString());
    // An action numbered since another connector holds its plain name says
    // so on the card, not only in the log.
    const auto tool = [](const char* action, const char* name) {
        return LocalTool { .action = QString::fromLatin1(action), .toolName = QString::fromLatin1(name) };
    };
    // Other holds FILES_READ, so the "read" tool of Files carries the number 2. FILES_LIST has its
    // plain name and is left out of the message.
    model().localChanged({ remote, local },
        { { QStringLiteral("files_x"), QStringLiteral("Other"), { LocalToolStatus::Ready {} }, { tool("FILES_READ", "x") } },
            { QStringLiteral("files"), QStringLiteral("Files"), { LocalToolStatus::Ready {} },
                { tool("FILES_READ_2", "read"), tool("FILES_LIST", "list") } } },
        std::nullopt);
    EXPECT_EQ(card.renamed(), u"The tool \u201Cread\u201D is named FILES_READ_2, since Other has an action named FILES_READ.");
    // The name check ignores case but must skip the connector being edited, or it would clash with
    // itself and could not be saved.
    card.setName(QStringLiteral("FILES"));
    bool saved = false;
    change([&saved](SettingsEffects& effects) {
        effects.saveCustomConnector = [&saved](const QUuid&, const CustomConnectorDraft&) -> QCoro::Task<void> {
            saved = true;
            co_return;
        };
    });
    model().submitCustomCard();
    EXPECT_TRUE(saved) << "its own name in another case";
    EXPECT_FALSE(card.isOpen());

    model().integrationsSignedOut();
    model().setAccount(std::nullopt);
    // Signed out, the request to open the card is ignored.
    model().openAddCustomConnector();
    EXPECT_FALSE(card.isOpen());
}

TEST_F(SettingsIntegrationsTest, TheObsidianCardListsTheVaultInUseFirst)
{
    signIn();
    model().localChanged({}, {}, QStringLiteral("/home/ada/Notes"));
    // The vault is known but the hub has not reported a status for it yet.
    EXPECT_EQ(row(QStringLiteral("Obsidian")).status, u"Checking\u2026");
    change([](SettingsEffects& effects) {
        effects.obsidianVaults = []() -> QCoro::Task<std::optional<QList<ObsidianVaultChoice>>> {
            // The vault in use, Notes, is missing from this list. The card must add it in front,
            // which makes three rows from two found vaults, and select it.
            co_return QList<ObsidianVaultChoice> { { QStringLiteral("/home/ada/Work") }, { QStringLiteral("/home/adam/Work") } };
        };
    });
    model().pressIntegration(QStringLiteral("obsidian"));
    ObsidianCardPresenter& card = *model().obsidianCard();
    ASSERT_TRUE(card.isOpen());
    EXPECT_EQ(card.vaults()->rowCount(), 3);
    EXPECT_EQ(card.selectedPath(), u"/home/ada/Notes");
    // Shown from the home folder; a neighbour's folder is not in it.
    QStringList shown;
    const int shownPath = card.vaults()->roleNames().key("shownPath");
    for (int vault = 0; vault < card.vaults()->rowCount(); ++vault)
        shown.append(card.vaults()->index(vault, 0).data(shownPath).toString());
    // "/home/adam" begins with the same letters as the home folder "/home/ada". A comparison that
    // ignored folder borders would shorten it wrongly, so its path has to stay whole.
    EXPECT_EQ(shown, QStringList({ QStringLiteral("~/Notes"), QStringLiteral("~/Work"), QStringLiteral("/home/adam/Work") }));
    model().selectObsidianVault(QStringLiteral("/home/ada/Work"));
    // Starts with a value no save would pass, so the last check fails both when the effect never
    // runs and when it is given no vault.
    std::optional<QString> stored = QStringLiteral("unset");
    change([&stored](SettingsEffects& effects) {
        effects.setObsidianVault = [&stored](const std::optional<QString>& path) -> QCoro::Task<void> {
            stored = path;
            co_return;
        };
    });
    model().saveObsidianCard();
    EXPECT_FALSE(card.isOpen());
    EXPECT_EQ(stored, u"/home/ada/Work");
}

} // namespace
} // namespace velkin
