#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velkin {

// The status of one server integration (or one of its accounts) as the
// server reports it; other status strings are left out by the reader.
enum class IntegrationStatus { Ready, Connecting, Reconnect };

// "ready", "connecting", "reconnect".
QString toString(IntegrationStatus status);
// Exact raw values only.
std::optional<IntegrationStatus> integrationStatusFromString(QStringView text);

} // namespace velkin
