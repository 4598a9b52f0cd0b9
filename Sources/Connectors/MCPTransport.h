#pragma once

#include "Core/JSON/JSONValue.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>

namespace velkin {

// Moves whole JSON-RPC messages between an MCPClient and one server. An
// implementation serialises its own work and lets several requests wait at
// once, each matched to its response by id.
class MCPTransport {
public:
    virtual ~MCPTransport() = default;

    // Sends a complete request and yields the server's whole response object
    // whose id equals `id`. Fails with MCPError (TimedOut when no answer
    // comes within `timeout`), or passes on unchanged a failure of a function
    // that the transport's owner gave it.
    virtual QCoro::Task<JSONValue> request(JSONValue message, qint64 id, std::chrono::milliseconds timeout) = 0;

    // Sends a complete notification; no answer is expected.
    virtual QCoro::Task<void> notify(JSONValue message) = 0;

    // The version agreed in the handshake; never fails.
    virtual void setProtocolVersion(QString version) = 0;

    // Ends the transport's session and releases what it holds; never fails.
    virtual QCoro::Task<void> close() = 0;
};

} // namespace velkin
