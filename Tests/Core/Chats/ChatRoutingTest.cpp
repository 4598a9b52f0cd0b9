#include "Core/Chats/ChatRouting.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include "HomePrinters.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using fixture::at;

// A plain chat whose last message is `secondsIn` after the fixture start.
Chat plainAt(qint64 secondsIn)
{
    return fixture::plainChat({ fixture::userMessage(QStringLiteral("hi"), secondsIn) });
}

Chat archived(Chat chat)
{
    chat.archivedAt = at(0);
    return chat;
}

TEST(ChatRoutingTest, NoChatsGoToANewChat)
{
    EXPECT_TRUE(ChatRouting::target(HomePage::empty(), HomePage::empty(), false, {}, at(0)).isNewChat());
    EXPECT_TRUE(ChatRouting::noteTarget(HomePage::empty(), HomePage::empty(), {}).isNewChat());
}

TEST(ChatRoutingTest, WithTheHomeWindowOpenTheChatInViewTakesTheTurn)
{
    const Chat older = plainAt(0);
    const Chat recent = plainAt(600);
    const Chat agent = fixture::agentChat();
    const Chat gone = archived(plainAt(0));
    const QList<Chat> chats { recent, older, agent, gone };
    const QDateTime now = at(660);
    struct Case {
        const char* name;
        HomePage page;
        HomePage beforeSettings;
        ChatTurnTarget expected;
    };
    const Case cases[] {
        { "chat page", HomePage::chat(older.id), HomePage::empty(), ChatTurnTarget::chat(older.id) },
        { "agent chat page", HomePage::chat(agent.id), HomePage::empty(), ChatTurnTarget::chat(agent.id) },
        { "settings over a chat", HomePage::settings(), HomePage::chat(older.id), ChatTurnTarget::chat(older.id) },
        { "archived chat page", HomePage::chat(gone.id), HomePage::empty(), ChatTurnTarget::newChat() },
        { "deleted chat page", HomePage::chat(QUuid::createUuid()), HomePage::empty(), ChatTurnTarget::newChat() },
        { "empty page", HomePage::empty(), HomePage::empty(), ChatTurnTarget::newChat() },
        { "suggestions", HomePage::suggestions(), HomePage::chat(older.id), ChatTurnTarget::newChat() },
        { "settings over nothing", HomePage::settings(), HomePage::empty(), ChatTurnTarget::newChat() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChatRouting::target(c.page, c.beforeSettings, true, chats, now), c.expected) << c.name;
}

TEST(ChatRoutingTest, WithTheHomeWindowClosedARecentPlainChatTakesTheTurn)
{
    const Chat latest = plainAt(1000);
    const Chat older = plainAt(10);
    const QList<Chat> chats { older, latest };
    struct Case {
        qint64 now;
        ChatTurnTarget expected;
    };
    const Case cases[] {
        { 1000 + 1799, ChatTurnTarget::chat(latest.id) },
        { 1000 + 1800, ChatTurnTarget::newChat() },
        // A last activity in the future counts as recent.
        { 0, ChatTurnTarget::chat(latest.id) },
    };
    for (const Case& c : cases) {
        // The page is ignored while the window is closed.
        EXPECT_EQ(ChatRouting::target(HomePage::chat(older.id), HomePage::empty(), false, chats, at(c.now)), c.expected)
            << c.now;
    }
}

TEST(ChatRoutingTest, AgentAndArchivedChatsNeverTakeATurnOrNoteByRecency)
{
    const Chat plain = plainAt(0);
    Chat agent = fixture::agentChat({ fixture::userMessage(QStringLiteral("go"), 500) });
    const QList<Chat> chats { agent, archived(plainAt(600)), plain };
    EXPECT_EQ(ChatRouting::target(HomePage::empty(), HomePage::empty(), false, chats, at(700)), ChatTurnTarget::chat(plain.id));
    EXPECT_EQ(ChatRouting::noteTarget(HomePage::empty(), HomePage::empty(), chats), ChatTurnTarget::chat(plain.id));
    EXPECT_TRUE(ChatRouting::target(HomePage::empty(), HomePage::empty(), false, { agent }, at(700)).isNewChat());
}

TEST(ChatRoutingTest, TiesGoToTheEarlierChatAndAnEmptyChatCountsFromItsCreation)
{
    const Chat first = plainAt(100);
    const Chat second = plainAt(100);
    EXPECT_EQ(ChatRouting::target(HomePage::empty(), HomePage::empty(), false, { first, second }, at(200)),
              ChatTurnTarget::chat(first.id));
    const Chat empty = fixture::plainChat({}, 300);
    EXPECT_EQ(ChatRouting::noteTarget(HomePage::empty(), HomePage::empty(), { first, empty }), ChatTurnTarget::chat(empty.id));
}

TEST(ChatRoutingTest, ANoteGoesToTheChatInViewOrTheLatestPlainChatHoweverOld)
{
    const Chat old = plainAt(0);
    const Chat shown = plainAt(-100);
    const QList<Chat> chats { old, shown };
    // The note rule does not look at whether the window is open.
    EXPECT_EQ(ChatRouting::noteTarget(HomePage::chat(shown.id), HomePage::empty(), chats), ChatTurnTarget::chat(shown.id));
    EXPECT_EQ(ChatRouting::noteTarget(HomePage::settings(), HomePage::chat(shown.id), chats), ChatTurnTarget::chat(shown.id));
    EXPECT_EQ(ChatRouting::noteTarget(HomePage::chat(QUuid::createUuid()), HomePage::empty(), chats), ChatTurnTarget::chat(old.id));
    EXPECT_EQ(ChatRouting::noteTarget(HomePage::empty(), HomePage::empty(), { old }), ChatTurnTarget::chat(old.id));
    // Three days later with the window closed, a turn starts anew but a note still lands there.
    EXPECT_TRUE(ChatRouting::target(HomePage::empty(), HomePage::empty(), false, { old }, at(3 * 86400)).isNewChat());
}

} // namespace
} // namespace velkin
