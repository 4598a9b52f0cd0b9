#include "Core/Contracts/WozzleHandoff.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

using Destination = WozzleHandoff::Destination;

Chat agentChat(const QString& name, bool archived = false)
{
    Chat chat;
    chat.id = QUuid::createUuid();
    chat.createdAt = QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
    chat.wozzle
        = WozzleProfile { .name = name, .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal) };
    if (archived)
        chat.archivedAt = chat.createdAt;
    return chat;
}

WozzleTarget named(const QString& name)
{
    return { WozzleTarget::Named { name } };
}

Destination existing(const Chat& chat)
{
    return { Destination::Existing { chat.id } };
}

const Destination newWozzle { Destination::New {} };

} // namespace

TEST(WozzleHandoffTest, FindsTheFirstUnarchivedAgentOfThatName)
{
    const Chat archivedRadar = agentChat(QStringLiteral("Daily Radar"), true);
    const Chat radar = agentChat(QStringLiteral("Daily Radar"));
    const Chat secondRadar = agentChat(QStringLiteral("daily radar"));
    // "é" written as "e" and a combining accent.
    const Chat cafe = agentChat(QStringLiteral("Cafe\u0301 Scout"));
    Chat plain;
    plain.id = QUuid::createUuid();
    plain.customTitle = QStringLiteral("Scout");
    const QList<Chat> chats { plain, archivedRadar, radar, secondRadar, cafe };

    EXPECT_EQ(WozzleHandoff::resolve({ WozzleTarget::New {} }, chats), newWozzle);
    EXPECT_EQ(WozzleHandoff::resolve(named(QStringLiteral(" \tDAILY radar\u00A0")), chats), existing(radar));
    EXPECT_EQ(WozzleHandoff::resolve(named(QStringLiteral("Daily Radar\n")), chats), newWozzle);
    EXPECT_EQ(WozzleHandoff::resolve(named(QStringLiteral("caf\u00E9 scout")), chats), existing(cafe));
    EXPECT_EQ(WozzleHandoff::resolve(named(QStringLiteral("Scout")), chats), newWozzle);
    EXPECT_EQ(WozzleHandoff::resolve(named(QStringLiteral("Daily Radar")), { archivedRadar }), newWozzle);
}
