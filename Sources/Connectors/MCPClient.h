#pragma once

#include "Connectors/MCPTransport.h"
#include "Core/JSON/JSONValue.h"
#include "Core/Support/SharedTask.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velkin {

// The client side of one Model Context Protocol session: the initialize
// handshake when first needed, the server's tools (following page cursors)
// and tool calls, as JSON-RPC 2.0 over an MCPTransport. Retries once, after
// a new handshake, when the server no longer knows the session.
class MCPClient final : public QObject {
    Q_OBJECT
public:
    static const QString protocolVersion;
    static constexpr std::chrono::seconds listTimeout { 20 };
    static constexpr std::chrono::seconds callTimeout { 60 };
    static constexpr int pageLimit = 10;

    explicit MCPClient(std::shared_ptr<MCPTransport> transport, QObject* parent = nullptr);

    // The server's tool descriptions as it sent them, pages joined in order.
    QCoro::Task<std::vector<JSONValue>> listTools();

    // The `result` member of the server's answer, unchanged.
    QCoro::Task<JSONValue> callTool(QString name, JSONValue::Object arguments);

    // Marks the session not initialized and closes the transport; a later
    // call starts a new handshake over the same transport. Never fails.
    QCoro::Task<void> close();

private:
    QCoro::Task<JSONValue> send(QString method, JSONValue::Object params, std::chrono::milliseconds timeout);
    QCoro::Task<void> ensureInitialized();
    QCoro::Task<void> initialize();
    QCoro::Task<std::vector<JSONValue>> listAll();
    QCoro::Task<JSONValue> call(QString name, JSONValue::Object arguments);

    // Shared with the requests in flight, which may end after the client.
    std::shared_ptr<MCPTransport> m_transport;
    qint64 m_nextID = 1;
    bool m_isInitialized = false;
    std::optional<SharedTask<void>> m_initializing;
};

} // namespace velkin
