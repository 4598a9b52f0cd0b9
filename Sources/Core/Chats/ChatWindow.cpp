#include "Core/Chats/ChatWindow.h"

#include <algorithm>

namespace velkin::ChatWindow {

namespace {

// Loaded windows lie at the end of a chat, so the search starts there and
// costs what the window does, however long the chat.
std::optional<qsizetype> position(const QUuid& id, const QList<ConversationMessage>& messages)
{
    const auto found = std::find_if(messages.crbegin(), messages.crend(),
        [&](const ConversationMessage& message) { return message.id == id; });
    if (found == messages.crend())
        return std::nullopt;
    return messages.crend() - found - 1;
}

} // namespace

qsizetype start(const QList<ConversationMessage>& messages, const std::optional<QUuid>& oldestLoaded)
{
    if (!oldestLoaded)
        return std::max<qsizetype>(messages.size() - pageSize, 0);
    return position(*oldestLoaded, messages).value_or(0);
}

qsizetype olderStart(qsizetype from)
{
    return std::max<qsizetype>(from - pageSize, 0);
}

qsizetype start(const QUuid& including, const QList<ConversationMessage>& messages, qsizetype current)
{
    const std::optional<qsizetype> found = position(including, messages);
    return found ? std::min(*found, current) : current;
}

qreal anchorY(qreal rowMinY, qreal rowHeight, qreal viewport)
{
    const qreal room = viewport - rowHeight;
    return room > 1 ? rowMinY / room : 0;
}

std::optional<QUuid> topVisibleRow(const QHash<QUuid, QRectF>& rowFrames)
{
    std::optional<QUuid> top;
    qreal topY = 0;
    for (auto it = rowFrames.cbegin(); it != rowFrames.cend(); ++it) {
        const QRectF& frame = it.value();
        if (frame.bottom() <= 0)
            continue;
        if (!top || frame.top() < topY) {
            top = it.key();
            topY = frame.top();
        }
    }
    return top;
}

} // namespace velkin::ChatWindow
