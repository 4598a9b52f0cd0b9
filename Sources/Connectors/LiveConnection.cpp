#include "Connectors/LiveConnection.h"

#include "Connectors/OAuthError.h"
#include "Connectors/StdioTransport.h"
#include "Core/Support/Log.h"
#include "Core/Support/Overloaded.h"

namespace velkin {

namespace {

// A listing changes nothing on the server, so it is tried again whenever
// the way to the server broke; a call only when its request never left.
bool listingBroke(const MCPError& error)
{
    return error.is<MCPError::Stopped>() || error.is<MCPError::NotSent>() || error.is<MCPError::Unreachable>()
        || error.is<MCPError::BadResponse>();
}

bool callBroke(const MCPError& error)
{
    return error.is<MCPError::NotSent>();
}

MCPError stopped()
{
    return MCPError(MCPError::Stopped {});
}

// The bearer value of a connection that may be gone by the time a transport
// asks.
QCoro::Task<std::optional<QString>> bearer(QPointer<LiveConnection> connection)
{
    if (!connection)
        co_return std::nullopt;
    auto asking = connection->token();
    co_return co_await asking;
}

// One refresh, holding no connection: it runs to its end and keeps its
// outcome even when the connection closes meanwhile.
QCoro::Task<LiveConnection::Refresh> runRefresh(MCPOAuth oauth, LiveConnection::Access access, QDateTime now,
                                             OAuthTokens tokens, OAuthClient client)
{
    std::optional<OAuthTokens> fresh;
    bool rejected = false;
    try {
        auto asking = oauth.refresh(tokens, client, now);
        fresh = co_await asking;
    } catch (const OAuthError& error) {
        rejected = error.is<OAuthError::Rejected>();
    } catch (const std::exception&) {
        // Unanswered: the old token is used once more.
    }
    if (fresh) {
        auto saving = access.saveOAuth(OAuthState { client, fresh });
        co_await saving;
        co_return LiveConnection::Fresh { *fresh };
    }
    if (!rejected)
        co_return LiveConnection::Unanswered {};
    // The registration stays for the next sign-in; the tokens are no use.
    auto saving = access.saveOAuth(OAuthState { client, std::nullopt });
    co_await saving;
    co_return LiveConnection::Rejected {};
}

} // namespace

LiveConnection::LiveConnection(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
}

std::shared_ptr<LiveConnection> LiveConnection::live(const CustomConnector& connector, Access access,
                                                     Environment environment)
{
    MakeTransport makeTransport;
    if (const auto* command = std::get_if<CustomConnector::Command>(&connector.kind)) {
        // A local command never gets a bearer token.
        makeTransport = [line = command->line, shell = environment.shell, sleeper = &environment.sleeper](
                            QMap<QString, QString> variables, StreamableHTTPTransport::Authorization) {
            return std::make_shared<StdioTransport>(line, std::move(variables), shell, StdioTransport::Dependencies { *sleeper });
        };
    } else {
        makeTransport = [url = std::get<CustomConnector::Url>(connector.kind).url, loader = &environment.loader,
                            sleeper = &environment.sleeper](QMap<QString, QString>, StreamableHTTPTransport::Authorization authorization) {
            return std::make_shared<StreamableHTTPTransport>(url,
                StreamableHTTPTransport::Dependencies { *loader, *sleeper, std::move(authorization) });
        };
    }
    return std::make_shared<LiveConnection>(Dependencies {
        .access = std::move(access),
        .oauth = MCPOAuth(environment.loader),
        .clock = environment.clock,
        .makeTransport = std::move(makeTransport),
    });
}

QCoro::Task<std::vector<JSONValue>> LiveConnection::listTools()
{
    auto listing = withRecovery<std::vector<JSONValue>>(&listingBroke,
        [](std::shared_ptr<MCPClient> client) { return client->listTools(); });
    co_return co_await listing;
}

QCoro::Task<JSONValue> LiveConnection::callTool(QString name, JSONValue::Object arguments)
{
    auto calling = withRecovery<JSONValue>(&callBroke,
        [name, arguments](std::shared_ptr<MCPClient> client) { return client->callTool(name, arguments); });
    co_return co_await calling;
}

QCoro::Task<void> LiveConnection::close()
{
    m_isClosed = true;
    if (const std::shared_ptr<MCPClient> client = std::exchange(m_client, nullptr))
        co_await client->close();
}

QCoro::Task<std::shared_ptr<MCPClient>> LiveConnection::current()
{
    if (m_isClosed)
        throw stopped();
    // Copies: co_return moves from what it is given.
    if (m_client)
        co_return std::shared_ptr<MCPClient>(m_client);
    QPointer guard(this);
    auto reading = m_dependencies.access.secrets();
    const ConnectorSecretValues secrets = co_await reading;
    if (!guard || m_isClosed)
        throw stopped();
    // Another request made one meanwhile.
    if (m_client)
        co_return std::shared_ptr<MCPClient>(m_client);
    auto authorization = [connection = QPointer(this)] { return bearer(connection); };
    m_client = std::make_shared<MCPClient>(m_dependencies.makeTransport(secrets.environment, std::move(authorization)));
    co_return std::shared_ptr<MCPClient>(m_client);
}

template<typename T>
QCoro::Task<T> LiveConnection::withRecovery(Broken broken, Body<T> body)
{
    QPointer guard(this);
    std::optional<MCPError> failure;
    try {
        auto getting = current();
        // Held here, so that the client outlives a recovery made meanwhile.
        const std::shared_ptr<MCPClient> client = co_await getting;
        auto running = body(client);
        co_return co_await running;
    } catch (const MCPError& error) {
        failure = error;
    }
    if (!guard || m_isClosed)
        throw *failure;

    if (const auto* refused = failure->as<MCPError::Unauthorized>()) {
        const MCPError unauthorized(MCPError::Unauthorized { refused->resourceMetadata });
        auto refreshing = refreshAfterRejection();
        const bool refreshed = co_await refreshing;
        if (!guard || !refreshed || m_isClosed)
            throw unauthorized;
        // The same client: its transport asks for the new token itself.
        auto getting = current();
        const std::shared_ptr<MCPClient> client = co_await getting;
        auto running = body(client);
        co_return co_await running;
    }

    if (!broken(*failure))
        throw *failure;
    qCInfo(Log::agents()).noquote() << QStringLiteral("A connector's way broke; making it again");
    if (const std::shared_ptr<MCPClient> old = std::exchange(m_client, nullptr)) {
        co_await old->close();
        if (!guard)
            throw stopped();
    }
    auto getting = current();
    const std::shared_ptr<MCPClient> client = co_await getting;
    auto running = body(client);
    co_return co_await running;
}

QCoro::Task<std::optional<QString>> LiveConnection::token()
{
    QPointer guard(this);
    auto reading = m_dependencies.access.secrets();
    const ConnectorSecretValues secrets = co_await reading;
    if (!guard)
        co_return std::nullopt;
    // A key always wins over a sign-in.
    if (secrets.apiKey)
        co_return secrets.apiKey;
    if (!secrets.oauth || !secrets.oauth->tokens)
        co_return std::nullopt;
    const OAuthTokens tokens = *secrets.oauth->tokens;
    if (!MCPOAuth::needsRefresh(tokens, m_dependencies.clock.now()) || !secrets.oauth->client || !tokens.refreshToken)
        co_return tokens.accessToken;
    auto refreshing = refreshOnce(tokens, *secrets.oauth->client);
    const Refresh outcome = co_await refreshing;
    co_return std::visit(Overloaded {
                             [](const Fresh& fresh) -> std::optional<QString> { return fresh.tokens.accessToken; },
                             [](const Rejected&) -> std::optional<QString> { return std::nullopt; },
                             [&tokens](const Unanswered&) -> std::optional<QString> { return tokens.accessToken; },
                         },
        outcome);
}

QCoro::Task<LiveConnection::Refresh> LiveConnection::refreshOnce(OAuthTokens tokens, OAuthClient client)
{
    if (m_refreshing) {
        const SharedTask<Refresh> running = *m_refreshing;
        co_return co_await running;
    }
    const SharedTask<Refresh> running = SharedTask<Refresh>::start(
        [oauth = m_dependencies.oauth, access = m_dependencies.access, now = m_dependencies.clock.now(), tokens, client] {
            return runRefresh(oauth, access, now, tokens, client);
        });
    m_refreshing = running;
    QPointer guard(this);
    const Refresh outcome = co_await running;
    if (guard)
        m_refreshing.reset();
    co_return outcome;
}

QCoro::Task<bool> LiveConnection::refreshAfterRejection()
{
    QPointer guard(this);
    auto reading = m_dependencies.access.secrets();
    const ConnectorSecretValues secrets = co_await reading;
    // A refused key is not refreshed.
    if (!guard || secrets.apiKey || !secrets.oauth || !secrets.oauth->client || !secrets.oauth->tokens)
        co_return false;
    const OAuthTokens& tokens = *secrets.oauth->tokens;
    if (tokens.refreshToken) {
        auto refreshing = refreshOnce(tokens, *secrets.oauth->client);
        co_return std::holds_alternative<Fresh>(co_await refreshing);
    }
    // The refused token is forgotten, so that the next check asks for a
    // sign-in; the registration stays for it.
    auto saving = m_dependencies.access.saveOAuth(OAuthState { secrets.oauth->client, std::nullopt });
    co_await saving;
    co_return false;
}

} // namespace velkin
