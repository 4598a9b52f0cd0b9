#include "Core/Integrations/IntegrationStatus.h"

#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

constexpr EnumText<IntegrationStatus, 3> statusText({ {
    { IntegrationStatus::Ready, u"ready" },
    { IntegrationStatus::Connecting, u"connecting" },
    { IntegrationStatus::Reconnect, u"reconnect" },
} });

} // namespace

QString toString(IntegrationStatus status)
{
    return statusText.toString(status);
}

std::optional<IntegrationStatus> integrationStatusFromString(QStringView text)
{
    return statusText.fromString(text);
}

} // namespace velkin
