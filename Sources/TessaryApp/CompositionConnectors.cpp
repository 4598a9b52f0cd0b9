/*
 * Connects the app to outside services, both those the user adds as connectors and those reached
 * through the server. The store, hub, router, readiness check and browser sheet are each made on
 * first use and then kept, and asking for one makes the ones it is built on. The hub reads secrets
 * and saves sign-ins through the store, and reports its lists to the settings model, which the
 * router consults before searching the server's apps. The two sign-in paths are coroutines that
 * can outlive the root, so they hold a guard pointer and check it after waiting.
 */
#include "TessaryApp/Composition.h"

#include "Agents/AppsReadiness.h"
#include "Connectors/AppActionRouter.h"
#include "Connectors/ConnectorStore.h"
#include "Connectors/CustomConnectorHub.h"
#include "Connectors/LiveConnection.h"
#include "Connectors/LoopbackListener.h"
#include "Connectors/OAuthError.h"
#include "Connectors/StdioTransport.h"
#include "Core/Contracts/IntegrationError.h"
#include "Core/Integrations/AppDirectory.h"
#include "Core/Support/Log.h"
#include "Home/NotchState.h"
#include "Providers/IntegrationClient.h"
#include "SettingsPages/SettingsModel.h"
#include "TessaryApp/DesktopBrowser.h"
#include "TessaryApp/WebSheet.h"

#include <QDir>
#include <QPointer>

namespace velkin {

namespace {

// Takes the pointer and the id by value because a coroutine's frame keeps copies, while references
// could dangle across the wait. With the store gone the answer is an empty set of secrets, not an
// error.
QCoro::Task<ConnectorSecretValues> readSecrets(QPointer<ConnectorStore> store, QUuid id)
{
    if (!store)
        co_return ConnectorSecretValues {};
    auto reading = store->secrets(id);
    co_return co_await reading;
}

// An empty state is passed on to the store like any other. If the store is already gone, the state
// is dropped without an error.
QCoro::Task<void> saveSignIn(QPointer<ConnectorStore> store, QUuid id, std::optional<OAuthState> state)
{
    if (!store)
        co_return;
    auto saving = store->saveOAuth(std::move(state), id);
    co_await saving;
}

} // namespace

ConnectorStore& Composition::connectorStore()
{
    if (!m_connectorStore) {
        m_connectorStore = std::make_unique<ConnectorStore>(
            QDir(m_environment.dataFolder).filePath(ConnectorStore::fileName.toString()), m_environment.connectorSecrets);
        // Done only when the store is made, so its saves are hooked up once however often this
        // accessor is called.
        watchSaves(m_connectorStore->saves());
    }
    return *m_connectorStore;
}

CustomConnectorHub& Composition::connectorHub()
{
    // m_connectorHub stays null until makeConnectorHub returns. Nothing called while the hub is
    // being built may ask for connectorHub(), or it would start building another.
    if (!m_connectorHub)
        m_connectorHub = makeConnectorHub();
    return *m_connectorHub;
}

std::unique_ptr<CustomConnectorHub> Composition::makeConnectorHub()
{
    const QPointer<ConnectorStore> store(&connectorStore());
    const QPointer root(this);
    // Captured by value in makeConnection below. The login shell is asked for once here, and every
    // connection the hub makes gets that same answer.
    const LiveConnection::Environment environment {
        *m_environment.urlSession, m_sleeper, m_clock, StdioTransport::loginShell(),
    };
    auto hub = std::make_unique<CustomConnectorHub>(CustomConnectorHub::Dependencies {
        .store = *store,
        .makeConnection = [store, environment](const CustomConnector& connector) -> std::shared_ptr<MCPConnecting> {
            // Carries the connector's id, not its secrets: they are read from the store when the
            // connection asks, so a connection is not tied to the values of the moment it was
            // made.
            const LiveConnection::Access access {
                .secrets = [store, id = connector.id] { return readSecrets(store, id); },
                .saveOAuth = [store, id = connector.id](std::optional<OAuthState> state) { return saveSignIn(store, id, std::move(state)); },
            };
            return LiveConnection::live(connector, access, environment);
        },
        .signIn = [root](CustomConnector connector, std::optional<QUrl> resourceMetadata, std::optional<OAuthClient> existing)
            -> QCoro::Task<ConnectorSignIn::Result> {
            // A root that is gone counts as a cancelled sign-in, not as a failed one.
            if (!root)
                co_return OAuthError(OAuthError::Cancelled {});
            auto running = root->signInConnector(std::move(connector), std::move(resourceMetadata), std::move(existing));
            co_return co_await running;
        },
        .directory = AppDirectory::shared(),
    });
    // The settings model shows the hub's lists: every change reaches it, and
    // it starts from what the hub holds now.
    hub->setOnChange([root, hub = QPointer(hub.get())] {
        // The hub stores this callback itself, so it holds the hub by a weak pointer only.
        if (root && hub)
            root->settingsModel().localChanged(hub->connectors(), hub->toolkits(), hub->obsidianPath());
    });
    settingsModel().localChanged(hub->connectors(), hub->toolkits(), hub->obsidianPath());
    return hub;
}

// Runs one browser sign-in from start to result. Only a connector with a server URL can do so;
// another kind fails before the system panel state is touched, so nothing has to be undone.
QCoro::Task<ConnectorSignIn::Result> Composition::signInConnector(CustomConnector connector,
    std::optional<QUrl> resourceMetadata, std::optional<OAuthClient> existing)
{
    const auto* address = std::get_if<CustomConnector::Url>(&connector.kind);
    if (!address)
        co_return OAuthError::failed(QStringLiteral("Not a server URL."));
    const QUrl serverURL = address->url;
    systemPanel(true);
    // Declared before signIn, which is given this browser. Both live in the coroutine's frame
    // until the sign-in has finished.
    DesktopBrowser browser(opener());
    const ConnectorSignIn signIn({
        .oauth = MCPOAuth(*m_environment.urlSession),
        .makeListener = [sleeper = &m_sleeper] {
            return std::make_unique<LoopbackListener>(LoopbackListener::Dependencies { *sleeper });
        },
        .browser = browser,
        .clock = m_clock,
    });
    QPointer guard(this);
    auto running = signIn.run(serverURL, connector.name, std::move(resourceMetadata), std::move(existing));
    ConnectorSignIn::Result result = co_await running;
    // The root can be destroyed while the user is in the browser. The panel state set above is
    // undone only if it is still there, and the result is returned either way because it is held
    // in a local.
    if (guard)
        systemPanel(false);
    co_return result;
}

AppActionRouter& Composition::appActionRouter()
{
    // Making the router also makes the connector hub, and with it the store, since both sides of
    // the search are handed over here.
    if (!m_appActionRouter) {
        m_appActionRouter = std::make_unique<AppActionRouter>(AppActionRouter::Dependencies {
            .server = integrationClient(),
            .local = connectorHub(),
            // The server's apps are searched beside the local toolkits only
            // while one of them is ready to act.
            .composioReady =
                [root = QPointer(this)] {
                    if (!root)
                        return false;
                    // Worked out on each call. With statuses for three apps, one Ready is enough,
                    // but only while canConnectApps() holds too; with no statuses the answer is
                    // false.
                    const SettingsModel& settings = root->settingsModel();
                    return settings.canConnectApps()
                        && settings.integrationStatuses().values().contains(IntegrationStatus::Ready);
                },
            .names = *m_appNames,
        });
    }
    return *m_appActionRouter;
}

AppsReadiness& Composition::appsReadiness()
{
    // Shared by all callers, among them the agent runner's appsReady, so they wait on the same
    // object. Its refresh has the hub check all its connectors, making the hub if need be.
    if (!m_appsReadiness) {
        m_appsReadiness = std::make_unique<AppsReadiness>(AppsReadiness::Dependencies {
            .isSignedIn = [root = QPointer(this)] { return root && root->isSignedIn(); },
            .refresh = [root = QPointer(this)]() -> QCoro::Task<void> {
                if (!root)
                    co_return;
                auto checking = root->connectorHub().checkAll();
                co_await checking;
            },
            .sleeper = m_sleeper,
        });
    }
    return *m_appsReadiness;
}

WebSheet& Composition::integrationSheet()
{
    if (!m_integrationSheet)
        m_integrationSheet = makeBrowserSheet();
    return *m_integrationSheet;
}

// Works in two steps: the server is asked for the page to show, then the sheet shows it and its
// result becomes the outcome. Errors of the first step are turned into a Failed outcome instead of
// reaching the caller.
QCoro::Task<IntegrationConnectOutcome> Composition::connectIntegration(QString slug, std::optional<QString> label,
    std::optional<QString> replacing)
{
    QPointer guard(this);
    QUrl page;
    try {
        auto asking = IntegrationClient(transport()).connect(slug, label, replacing);
        page = co_await asking;
    } catch (const IntegrationError& error) {
        // An integration error keeps its own reason; any other standard exception is reported as
        // Unreachable below. This clause has to stay ahead of the broader one.
        co_return IntegrationConnectOutcome { IntegrationConnectOutcome::Failed { error.reason() } };
    } catch (const std::exception&) {
        co_return IntegrationConnectOutcome { IntegrationConnectOutcome::Failed { IntegrationError::Reason::Unreachable } };
    }
    // The root went away while the server was answering, so the page is dropped and no panel or
    // sheet is opened.
    if (!guard)
        co_return IntegrationConnectOutcome { IntegrationConnectOutcome::NotConnected {} };
    systemPanel(true);
    auto showing = integrationSheet().open(page);
    const WebSheetResult result = co_await showing;
    if (guard)
        systemPanel(false);
    // Uses only the sheet's result, so it works even when the root went away while the sheet was
    // open.
    co_return IntegrationClient::outcome(result);
}

} // namespace velkin
