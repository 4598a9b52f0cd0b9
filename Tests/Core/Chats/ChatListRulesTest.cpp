#include "Core/Chats/ChatListRules.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using fixture::at;

QList<QUuid> ids(const QList<Chat>& chats)
{
    QList<QUuid> result;
    for (const Chat& chat : chats)
        result.append(chat.id);
    return result;
}

class ChatListRulesSearch : public ::testing::Test {
protected:
    ChatListRulesSearch()
    {
        cafe.messages = { fixture::userMessage(QStringLiteral("Meet at the Café Noël")),
                          fixture::assistantMessage(QStringLiteral("The café opens at nine")) };
        archivedChat.messages = { fixture::userMessage(QStringLiteral("cafe receipts")) };
        archivedChat.archivedAt = at(5);
        titled.customTitle = QStringLiteral("Ünïcode notes");
        chats = { cafe, agent, archivedChat, titled };
    }

    QList<QUuid> search(const QString& query) const { return ids(ChatListRules::search(chats, query)); }

    Chat cafe = fixture::plainChat();
    Chat agent = fixture::agentChat({}, fixture::profile(QStringLiteral("Café Scout")));
    Chat archivedChat = fixture::plainChat();
    Chat titled = fixture::plainChat();
    QList<Chat> chats;
};

TEST_F(ChatListRulesSearch, ABlankQueryListsTheUnarchivedChatsInOrder)
{
    const QList<QUuid> unarchived { cafe.id, agent.id, titled.id };
    EXPECT_EQ(search({}), unarchived);
    EXPECT_EQ(search(QStringLiteral(" \t\n ")), unarchived);
}

TEST_F(ChatListRulesSearch, MatchesTitlesAndMessagesIgnoringCaseAndAccents)
{
    // Each chat once, however many of its texts match; archived chats too.
    EXPECT_EQ(search(QStringLiteral("CAFE")), (QList<QUuid> { cafe.id, agent.id, archivedChat.id }));
    EXPECT_EQ(search(QStringLiteral("  noel ")), QList<QUuid> { cafe.id });
    EXPECT_EQ(search(QStringLiteral("CAFÉ RECEIPTS")), QList<QUuid> { archivedChat.id });
    EXPECT_EQ(search(QStringLiteral("unicode")), QList<QUuid> { titled.id });
    EXPECT_EQ(search(QStringLiteral("scout")), QList<QUuid> { agent.id });
    EXPECT_TRUE(search(QStringLiteral("tea")).isEmpty());
}

TEST(ChatListRulesArchived, ListsTheLatestArchivedFirstKeepingTiesInOrder)
{
    Chat nine = fixture::plainChat();
    nine.archivedAt = at(0);
    Chat ten = fixture::plainChat();
    ten.archivedAt = at(3600);
    Chat alsoTen = ten;
    alsoTen.id = QUuid::createUuid();
    const Chat unarchived = fixture::plainChat();
    EXPECT_EQ(ids(ChatListRules::archived({ nine, unarchived, ten, alsoTen })), (QList<QUuid> { ten.id, alsoTen.id, nine.id }));
}

} // namespace
} // namespace velkin
