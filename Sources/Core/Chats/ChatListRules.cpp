#include "Core/Chats/ChatListRules.h"

#include "Core/Support/Text.h"

#include <algorithm>

namespace velkin::ChatListRules {

namespace {

bool matches(const Chat& chat, const QString& foldedQuery)
{
    if (Text::withoutAccentsAndCase(chat.title()).contains(foldedQuery))
        return true;
    return std::any_of(chat.messages.cbegin(), chat.messages.cend(),
        [&](const ConversationMessage& message) { return Text::withoutAccentsAndCase(message.text).contains(foldedQuery); });
}

} // namespace

QList<Chat> search(const QList<Chat>& chats, QStringView query)
{
    const QString trimmed = Text::trimmedWhitespaceAndNewlines(query);
    QList<Chat> result;
    if (trimmed.isEmpty()) {
        std::copy_if(chats.cbegin(), chats.cend(), std::back_inserter(result), [](const Chat& chat) { return !chat.archivedAt; });
        return result;
    }
    const QString foldedQuery = Text::withoutAccentsAndCase(trimmed);
    std::copy_if(chats.cbegin(), chats.cend(), std::back_inserter(result),
        [&](const Chat& chat) { return matches(chat, foldedQuery); });
    return result;
}

QList<Chat> archived(const QList<Chat>& chats)
{
    QList<Chat> result;
    std::copy_if(chats.cbegin(), chats.cend(), std::back_inserter(result), [](const Chat& chat) { return chat.archivedAt.has_value(); });
    std::stable_sort(result.begin(), result.end(), [](const Chat& a, const Chat& b) { return *a.archivedAt > *b.archivedAt; });
    return result;
}

} // namespace velkin::ChatListRules
