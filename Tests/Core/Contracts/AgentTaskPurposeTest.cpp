#include "Core/Contracts/AgentTaskPurpose.h"

#include <gtest/gtest.h>

using namespace velkin;

// Sent with each admission and read back only by exact spelling.
TEST(AgentTaskPurposeTest, RawValues)
{
    for (const auto purpose : { AgentTaskPurpose::Normal, AgentTaskPurpose::Onboarding, AgentTaskPurpose::Routine })
        EXPECT_EQ(agentTaskPurposeFromString(toString(purpose)), purpose);
    EXPECT_EQ(toString(AgentTaskPurpose::Routine), QStringLiteral("routine"));
    EXPECT_EQ(agentTaskPurposeFromString(u"Routine"), std::nullopt);
}
