#include "Core/Presence/WozzleNews.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(WozzleNewsTest, CountsUnarchivedAgentsWithNews)
{
    Chat undocked = fixture::agentChat();
    undocked.hasUnread = true;
    Chat docked = undocked;
    docked.dockedAt = fixture::at(0);
    Chat archived = undocked;
    archived.archivedAt = fixture::at(0);
    Chat read = fixture::agentChat();
    Chat plain = fixture::plainChat();
    plain.hasUnread = true;
    EXPECT_EQ(WozzleNews::count({ undocked, docked, archived, read, plain }), 2);
    EXPECT_EQ(WozzleNews::count({}), 0);
}

TEST(WozzleNewsTest, BadgeAndLabel)
{
    EXPECT_EQ(WozzleNews::badgeText(0), QStringLiteral("0"));
    EXPECT_EQ(WozzleNews::badgeText(99), QStringLiteral("99"));
    EXPECT_EQ(WozzleNews::badgeText(100), QStringLiteral("99+"));
    EXPECT_EQ(WozzleNews::label(0), QStringLiteral("0 Velkins have news"));
    EXPECT_EQ(WozzleNews::label(1), QStringLiteral("1 Velkin has news"));
    EXPECT_EQ(WozzleNews::label(2), QStringLiteral("2 Velkins have news"));
}

} // namespace
} // namespace velkin
