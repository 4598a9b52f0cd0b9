#include "Core/Chats/ChatBubbles.h"

#include "Core/Chats/ChatText.h"

#include <QSet>

#include <algorithm>
#include <iterator>

namespace velkin::ChatBubbles {

namespace {

constexpr int groupSpacing = 14;
constexpr int rowSpacing = 3;

// An assistant reply that has not received any text yet has nothing to show.
bool isPendingReply(const ConversationMessage& message)
{
    return message.role == ConversationMessage::Role::Assistant && message.text.isEmpty()
        && !message.work.has_value();
}

QList<ChatBubbleItem> rows(QList<ConversationMessage>::const_iterator begin,
    QList<ConversationMessage>::const_iterator end)
{
    QList<ConversationMessage> shown;
    std::copy_if(begin, end, std::back_inserter(shown),
        [](const ConversationMessage& message) { return !isPendingReply(message); });

    const QList<qsizetype> dividerList = ChatText::dividerIndices(shown);
    const QSet<qsizetype> dividers(dividerList.cbegin(), dividerList.cend());

    const auto startsGroup = [&](qsizetype i) {
        if (i == 0 || dividers.contains(i))
            return true;
        const ConversationMessage& previous = shown[i - 1];
        const ConversationMessage& current = shown[i];
        return previous.isSystemLine || current.isSystemLine || previous.role != current.role;
    };

    QList<ChatBubbleItem> items;
    items.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const bool isLast = i + 1 == shown.size() || startsGroup(i + 1);
        const int spacing = i == 0 ? 0 : startsGroup(i) ? groupSpacing : rowSpacing;
        items.append({shown[i], dividers.contains(i), isLast, spacing});
    }
    return items;
}

} // namespace

QList<ChatBubbleItem> items(const QList<ConversationMessage>& messages, qsizetype from)
{
    if (from <= 0)
        return rows(messages.cbegin(), messages.cend());
    if (from >= messages.size())
        return {};

    // Build from the message before the page as context, then drop its row:
    // when it has a row at all, that row is the first one.
    const ConversationMessage& context = messages[from - 1];
    QList<ChatBubbleItem> result = rows(messages.cbegin() + (from - 1), messages.cend());
    if (!isPendingReply(context))
        result.removeFirst();
    return result;
}

} // namespace velkin::ChatBubbles
