#pragma once

#include "Connectors/ConnectorSecretValues.h"
#include "Connectors/MCPClient.h"
#include "Connectors/MCPConnecting.h"
#include "Connectors/MCPError.h"
#include "Connectors/MCPOAuth.h"
#include "Connectors/StreamableHTTPTransport.h"
#include "Core/Integrations/CustomConnector.h"
#include "Core/Support/Clock.h"
#include "Core/Support/SharedTask.h"
#include "Core/Support/Sleeper.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace velkin {

// The running link to one custom connector: makes the MCP client (and its
// transport: the command's standard streams, or streamable HTTP) on first
// use, remakes it once when its way broke, gives a remote server its API key
// or OAuth access token, refreshes that token shortly before it expires or
// once after the server refused it (one refresh at a time, shared by every
// request that needs it), and keeps the refreshed state through its access.
// A request is tried at most twice. Closing is final. Main thread only;
// several calls may wait at once.
class LiveConnection final : public QObject, public MCPConnecting {
    Q_OBJECT
public:
    // The connector's secrets in the connector store.
    struct Access {
        std::function<QCoro::Task<ConnectorSecretValues>()> secrets;
        // Replaces the stored sign-in; nothing removes it.
        std::function<QCoro::Task<void>(std::optional<OAuthState>)> saveOAuth;
    };

    using MakeTransport = std::function<std::shared_ptr<MCPTransport>(
        QMap<QString, QString> environment, StreamableHTTPTransport::Authorization authorization)>;

    struct Dependencies {
        Access access;
        MCPOAuth oauth;
        const Clock& clock;
        MakeTransport makeTransport;
    };

    // What the transports of live() need, each outliving the connection.
    struct Environment {
        HTTPLoading& loader;
        Sleeper& sleeper;
        const Clock& clock;
        // The program that runs a command line.
        QString shell;
    };

    // The outcome of one token refresh.
    struct Fresh {
        OAuthTokens tokens;
    };
    // The token endpoint refused the refresh token; the tokens are forgotten.
    struct Rejected { };
    // No usable answer; nothing was saved.
    struct Unanswered { };
    using Refresh = std::variant<Fresh, Rejected, Unanswered>;

    explicit LiveConnection(Dependencies dependencies, QObject* parent = nullptr);

    // The connection of a connector: its command with the stored
    // environment, or its address with a bearer token. Starts nothing.
    static std::shared_ptr<LiveConnection> live(const CustomConnector& connector, Access access, Environment environment);

    QCoro::Task<std::vector<JSONValue>> listTools() override;
    QCoro::Task<JSONValue> callTool(QString name, JSONValue::Object arguments) override;
    QCoro::Task<void> close() override;

    // The bearer value for the next request: the API key, else the access
    // token (refreshed first when less than a minute is left), else nothing.
    // Never fails.
    QCoro::Task<std::optional<QString>> token();

private:
    template<typename T>
    using Body = std::function<QCoro::Task<T>(std::shared_ptr<MCPClient>)>;
    using Broken = bool (*)(const MCPError&);

    QCoro::Task<std::shared_ptr<MCPClient>> current();
    template<typename T>
    QCoro::Task<T> withRecovery(Broken broken, Body<T> body);
    QCoro::Task<Refresh> refreshOnce(OAuthTokens tokens, OAuthClient client);
    QCoro::Task<bool> refreshAfterRejection();

    Dependencies m_dependencies;
    std::shared_ptr<MCPClient> m_client;
    bool m_isClosed = false;
    std::optional<SharedTask<Refresh>> m_refreshing;
};

} // namespace velkin
