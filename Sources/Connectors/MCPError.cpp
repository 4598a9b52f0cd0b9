#include "Connectors/MCPError.h"

namespace velkin {

namespace {

QString withDetail(const char* summary, const std::optional<QString>& detail)
{
    const QString text = QString::fromLatin1(summary);
    return detail && !detail->isEmpty() ? QStringLiteral("%1 (%2)").arg(text, *detail) : text;
}

// A plain account of the case for logs and for callers that show the error
// as it is; the connector management words the cases for the user itself.
QString describe(const MCPError::Case& failure)
{
    return std::visit([](const auto& value) -> QString {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, MCPError::Unauthorized>)
            return QStringLiteral("The connector's server asked for authorization.");
        else if constexpr (std::is_same_v<T, MCPError::Stopped>)
            return withDetail("The connector's command stopped.", value.text);
        else if constexpr (std::is_same_v<T, MCPError::NotSent>)
            return withDetail("The message could not be sent to the connector.", value.text);
        else if constexpr (std::is_same_v<T, MCPError::Rpc>)
            return QStringLiteral("The connector refused the request (%1: %2).").arg(value.code).arg(value.message);
        else if constexpr (std::is_same_v<T, MCPError::Unreachable>)
            return withDetail("The connector's server could not be reached.", value.text);
        else if constexpr (std::is_same_v<T, MCPError::SessionExpired>)
            return QStringLiteral("The connector's session expired.");
        else if constexpr (std::is_same_v<T, MCPError::NotStreamable>)
            return QStringLiteral("The address does not speak streamable HTTP.");
        else if constexpr (std::is_same_v<T, MCPError::TimedOut>)
            return QStringLiteral("The connector did not answer in time.");
        else if constexpr (std::is_same_v<T, MCPError::BadResponse>)
            return QStringLiteral("The connector's answer could not be used.");
        else
            return QStringLiteral("The connector's server refused access.");
    }, failure);
}

} // namespace

MCPError::MCPError(Case failure)
    : Error(describe(failure))
    , m_case(std::move(failure))
{
}

} // namespace velkin
