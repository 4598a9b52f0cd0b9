#include "Connectors/MCPClient.h"

#include "Connectors/MCPError.h"

#include <QPointer>

namespace velkin {

const QString MCPClient::protocolVersion = QStringLiteral("2025-06-18");

namespace {

MCPError closed()
{
    return MCPError(MCPError::Stopped {});
}

// Messages are built outside the coroutines: GCC 12 cannot compile string
// literals inside braced lists in a coroutine body.
JSONValue requestMessage(qint64 id, QString method, JSONValue::Object params)
{
    return JSONValue::object({
        { QStringLiteral("jsonrpc"), QStringLiteral("2.0") },
        { QStringLiteral("id"), id },
        { QStringLiteral("method"), std::move(method) },
        { QStringLiteral("params"), std::move(params) },
    });
}

JSONValue::Object initializeParams()
{
    return {
        { QStringLiteral("protocolVersion"), MCPClient::protocolVersion },
        { QStringLiteral("capabilities"), JSONValue::Object() },
        { QStringLiteral("clientInfo"), JSONValue::object({
            { QStringLiteral("name"), QStringLiteral("Velkin") },
            { QStringLiteral("version"), QStringLiteral("1.0") },
        }) },
    };
}

JSONValue initializedNotification()
{
    return JSONValue::object({
        { QStringLiteral("jsonrpc"), QStringLiteral("2.0") },
        { QStringLiteral("method"), QStringLiteral("notifications/initialized") },
    });
}

JSONValue::Object callParams(QString name, JSONValue::Object arguments)
{
    return {
        { QStringLiteral("name"), std::move(name) },
        { QStringLiteral("arguments"), std::move(arguments) },
    };
}

JSONValue::Object cursorParams(const QString& cursor)
{
    return { { QStringLiteral("cursor"), cursor } };
}

} // namespace

MCPClient::MCPClient(std::shared_ptr<MCPTransport> transport, QObject* parent)
    : QObject(parent)
    , m_transport(std::move(transport))
{
}

QCoro::Task<JSONValue> MCPClient::send(QString method, JSONValue::Object params, std::chrono::milliseconds timeout)
{
    const qint64 id = m_nextID++;
    const auto transport = m_transport;
    const JSONValue response = co_await transport->request(requestMessage(id, std::move(method), std::move(params)), id, timeout);

    if (const JSONValue* error = response.member(u"error")) {
        const JSONValue* code = error->member(u"code");
        const JSONValue* text = error->member(u"message");
        throw MCPError(MCPError::Rpc {
            .code = code ? code->toInt().value_or(0) : 0,
            .message = text && text->string() ? *text->string() : QStringLiteral("The server refused that."),
        });
    }
    if (const JSONValue* result = response.member(u"result"))
        co_return *result;
    throw MCPError(MCPError::BadResponse {});
}

QCoro::Task<void> MCPClient::ensureInitialized()
{
    if (m_isInitialized)
        co_return;
    // A handshake that ended without leaving the session initialized (it
    // failed, or the session was closed or expired since) is started afresh.
    if (!m_initializing || m_initializing->isFinished()) {
        m_initializing = SharedTask<void>::start([guard = QPointer(this)]() -> QCoro::Task<void> {
            if (!guard)
                throw closed();
            co_await guard->initialize();
        });
    }
    const SharedTask<void> handshake = *m_initializing;
    co_await handshake;
}

QCoro::Task<void> MCPClient::initialize()
{
    QPointer guard(this);
    const JSONValue result = co_await send(QStringLiteral("initialize"), initializeParams(), listTimeout);
    if (!guard)
        throw closed();
    const JSONValue* offered = result.member(u"protocolVersion");
    const QString version = offered && offered->string() ? *offered->string() : protocolVersion;
    const auto transport = m_transport;
    transport->setProtocolVersion(version);
    co_await transport->notify(initializedNotification());
    if (!guard)
        throw closed();
    m_isInitialized = true;
}

QCoro::Task<std::vector<JSONValue>> MCPClient::listAll()
{
    QPointer guard(this);
    co_await ensureInitialized();
    std::vector<JSONValue> tools;
    JSONValue::Object params;
    for (int page = 1;; ++page) {
        if (!guard)
            throw closed();
        const JSONValue result = co_await send(QStringLiteral("tools/list"), params, listTimeout);
        if (const JSONValue* list = result.member(u"tools"); list && list->array())
            tools.insert(tools.end(), list->array()->begin(), list->array()->end());
        const JSONValue* cursor = result.member(u"nextCursor");
        const auto next = cursor ? cursor->string() : std::nullopt;
        if (!next || next->isEmpty() || page >= pageLimit)
            co_return tools;
        params = cursorParams(*next);
    }
}

QCoro::Task<JSONValue> MCPClient::call(QString name, JSONValue::Object arguments)
{
    QPointer guard(this);
    co_await ensureInitialized();
    if (!guard)
        throw closed();
    co_return co_await send(QStringLiteral("tools/call"), callParams(std::move(name), std::move(arguments)), callTimeout);
}

QCoro::Task<std::vector<JSONValue>> MCPClient::listTools()
{
    QPointer guard(this);
    try {
        co_return co_await listAll();
    } catch (const MCPError& error) {
        if (!error.is<MCPError::SessionExpired>())
            throw;
    }
    if (!guard)
        throw closed();
    m_isInitialized = false;
    co_return co_await listAll();
}

QCoro::Task<JSONValue> MCPClient::callTool(QString name, JSONValue::Object arguments)
{
    QPointer guard(this);
    try {
        co_return co_await call(name, arguments);
    } catch (const MCPError& error) {
        if (!error.is<MCPError::SessionExpired>())
            throw;
    }
    if (!guard)
        throw closed();
    m_isInitialized = false;
    co_return co_await call(std::move(name), std::move(arguments));
}

QCoro::Task<void> MCPClient::close()
{
    m_isInitialized = false;
    const auto transport = m_transport;
    co_await transport->close();
}

} // namespace velkin
