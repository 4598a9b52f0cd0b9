#pragma once

#include "Core/Support/Error.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace velkin {

// The one failure of an MCP session, whatever transport carried it. It holds
// only payload texts: the connector management decides the words the user
// sees and whether to retry, so callers compare cases rather than messages.
class MCPError : public Error {
public:
    // HTTP 401; the protected-resource metadata address the server named.
    struct Unauthorized {
        std::optional<QUrl> resourceMetadata;
        bool operator==(const Unauthorized&) const = default;
    };
    // The local command is gone: launch failure or its last error line.
    struct Stopped {
        std::optional<QString> text;
        bool operator==(const Stopped&) const = default;
    };
    // The message never left this machine, so sending it again is safe.
    struct NotSent {
        std::optional<QString> text;
        bool operator==(const NotSent&) const = default;
    };
    // The server answered with a JSON-RPC error object.
    struct Rpc {
        qint64 code = 0;
        QString message;
        bool operator==(const Rpc&) const = default;
    };
    // "HTTP <status>" or the network failure's description.
    struct Unreachable {
        QString text;
        bool operator==(const Unreachable&) const = default;
    };
    struct SessionExpired {
        bool operator==(const SessionExpired&) const = default;
    };
    struct NotStreamable {
        bool operator==(const NotStreamable&) const = default;
    };
    struct TimedOut {
        bool operator==(const TimedOut&) const = default;
    };
    struct BadResponse {
        bool operator==(const BadResponse&) const = default;
    };
    struct Forbidden {
        bool operator==(const Forbidden&) const = default;
    };

    using Case = std::variant<Unauthorized, Stopped, NotSent, Rpc, Unreachable,
        SessionExpired, NotStreamable, TimedOut, BadResponse, Forbidden>;

    MCPError(Case failure);

    const Case& failure() const { return m_case; }

    template<typename T>
    bool is() const { return std::holds_alternative<T>(m_case); }

    template<typename T>
    const T* as() const { return std::get_if<T>(&m_case); }

    bool operator==(const MCPError& other) const { return m_case == other.m_case; }

private:
    Case m_case;
};

} // namespace velkin
