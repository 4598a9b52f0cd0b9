#include "Core/Contracts/AgentTaskPurpose.h"

#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

constexpr EnumText<AgentTaskPurpose, 3> rawText({ {
    { AgentTaskPurpose::Normal, u"normal" },
    { AgentTaskPurpose::Onboarding, u"onboarding" },
    { AgentTaskPurpose::Routine, u"routine" },
} });

} // namespace

QString toString(AgentTaskPurpose purpose)
{
    return rawText.toString(purpose);
}

std::optional<AgentTaskPurpose> agentTaskPurposeFromString(QStringView text)
{
    return rawText.fromString(text);
}

} // namespace velkin
