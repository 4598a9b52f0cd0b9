#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velkin {

// Why an agent task is asked for; sent with its admission.
enum class AgentTaskPurpose { Normal, Onboarding, Routine };

// "normal", "onboarding", "routine".
QString toString(AgentTaskPurpose purpose);
// Exact raw values only.
std::optional<AgentTaskPurpose> agentTaskPurposeFromString(QStringView text);

} // namespace velkin
