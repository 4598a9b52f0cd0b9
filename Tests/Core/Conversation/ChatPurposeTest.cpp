#include "Core/Conversation/ChatPurpose.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using velkin::ChatPurpose;

TEST(ChatPurposeTest, NewIdsAre32UpperCaseHexDigitsAndDiffer)
{
    const QString first = ChatPurpose::newID();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, ChatPurpose::newID());
}

TEST(ChatPurposeTest, HeaderValuesAndEquality)
{
    const ChatPurpose followUp = ChatPurpose::followUp(QStringLiteral("ABC"));
    EXPECT_EQ(followUp.headerValue(), QStringLiteral("followup"));
    EXPECT_EQ(followUp.turnID(), QStringLiteral("ABC"));
    EXPECT_NE(followUp, ChatPurpose::turn(QStringLiteral("ABC")));
    EXPECT_EQ(ChatPurpose::newTurn().headerValue(), QStringLiteral("turn"));
    EXPECT_EQ(ChatPurpose::newOnboarding().headerValue(), QStringLiteral("onboarding"));
}
