#include "Core/Conversation/ConversationHistory.h"

#include <gtest/gtest.h>

using velkin::ConversationHistory;

TEST(ConversationHistoryTest, KeepsTheNewestTwentyExchanges)
{
    ConversationHistory history;
    for (int i = 1; i <= 25; ++i)
        history.append(QStringLiteral("u%1").arg(i), QStringLiteral("a%1").arg(i));
    ASSERT_EQ(history.turns.size(), 20);
    EXPECT_EQ(history.turns.first().userText, QStringLiteral("u6"));
    EXPECT_EQ(history.turns.last().assistantText, QStringLiteral("a25"));
}
