#include "Core/Chats/ChatHistory.h"

#include "MessageFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A chat written as one letter per message: u user, a assistant reply,
// n assistant note. Each message's text is its letter and position ("u0").
QList<ConversationMessage> chat(const QString& letters)
{
    using Role = ConversationMessage::Role;
    QList<ConversationMessage> messages;
    for (const QChar letter : letters) {
        const QString text = letter + QString::number(messages.size());
        ConversationMessage message = fixture::message(letter == u'u' ? Role::User : Role::Assistant, text);
        message.isNote = letter == u'n';
        messages.append(message);
    }
    return messages;
}

ConversationTurn turn(const char* user, const char* assistant)
{
    return {QString::fromUtf8(user), QString::fromUtf8(assistant)};
}

TEST(ChatHistoryTurns, PairsEachUserMessageWithTheReplyRightAfterIt)
{
    const struct {
        const char* letters;
        qsizetype limit;
        QList<ConversationTurn> expected;
    } cases[] = {
        {"uaua", 20, {turn("u0", "a1"), turn("u2", "a3")}},
        {"uaua", 1, {turn("u2", "a3")}},
        {"uaua", 0, {}},
        {"una", 20, {}},
        {"unua", 20, {turn("u2", "a3")}},
        {"uua", 20, {turn("u1", "a2")}},
        {"aau", 20, {}},
        {"", 20, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatHistory::turns(chat(QString::fromUtf8(c.letters)), c.limit), c.expected)
            << c.letters << " limit " << c.limit;
}

TEST(ChatHistoryTurns, KeepsTextsAsStoredAndSkipsSystemLines)
{
    QList<ConversationMessage> messages = chat(QStringLiteral("uaun"));
    messages[0].text = QStringLiteral("  what is this?\n");
    messages[3].isSystemLine = true;
    EXPECT_EQ(ChatHistory::turns(messages, 20),
        (QList<ConversationTurn>{{QStringLiteral("  what is this?\n"), QStringLiteral("a1")}}));
}

} // namespace
} // namespace velkin
