#pragma once

#include "Core/Computer/ComputerReply.h"
#include "Core/JSON/JSONValue.h"
#include "Core/ToolServer/MCPToolset.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velkin {

// The protocol core of the MCP tool server: one JSON-RPC line in, at most one
// line out. It answers initialize, ping, tools/list and tools/call, checks
// each call's arguments itself and forwards only usable calls. Stateless, so
// many lines may be handled at once.
class ComputerMCPServer {
public:
    // Sends a usable call, under its wire name, to the application. Called
    // for several lines at once.
    using Forward = std::function<QCoro::Task<ComputerReply>(QString wireName, JSONValue::Object arguments)>;

    ComputerMCPServer(MCPToolset toolset, Forward forward);

    static const QStringList& supportedVersions();
    static QString defaultVersion();

    const MCPToolset& toolset() const { return m_toolset; }

    // `line` is one input line without its line feed; the reply comes
    // without one, or nothing for a line that needs no reply. Never fails.
    // The server must outlive the task.
    QCoro::Task<std::optional<QByteArray>> handle(QByteArray line) const;

    // The reply to a line that is not a JSON object, also given for an input
    // line too long to read.
    static QByteArray parseError();

private:
    JSONValue initializeResult(const JSONValue::Object& params) const;
    JSONValue toolsListResult() const;

    MCPToolset m_toolset;
    Forward m_forward;
};

} // namespace velkin
