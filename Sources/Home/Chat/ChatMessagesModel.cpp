/*
 * Turns the loaded window of the current chat into message rows for QML. On a change of the store
 * or the window, refresh() takes the bubble items from the window's start on, makes a row of each
 * and replaces the list through setRows(). Scrolling runs the other way: topMovedTo() reports to
 * the state, a queued loadOlderNow() widens the window there, and the state's signal brings the
 * new rows back through refresh(). The model keeps the shown chat's ID but no pointer to the chat,
 * which is looked up anew each time.
 */
#include "Home/Chat/ChatMessagesModel.h"

#include "Core/Chats/ChatBubbles.h"
#include "Home/NotchState.h"

#include <algorithm>
#include <utility>

namespace velkin {

ChatMessagesModel::ChatMessagesModel(Dependencies dependencies, QObject* parent)
    : RowListModel(parent)
    , m_dependencies(std::move(dependencies))
{
    // The parameter is already moved from here; only the member is valid.
    NotchState& state = m_dependencies.state;
    for (const auto change : { &NotchState::storeChanged, &NotchState::chatOldestLoadedChanged })
        connect(&state, change, this, &ChatMessagesModel::refresh);
    refresh();
}

QHash<int, QByteArray> ChatMessagesModel::roleNames() const
{
    return {
        { MessageIDRole, "messageID" },
        { IsUserRole, "isUser" },
        { TextRole, "text" },
        { TimestampRole, "timestamp" },
        { DividerAboveRole, "dividerAbove" },
        { DividerLabelRole, "dividerLabel" },
        { IsLastInGroupRole, "isLastInGroup" },
        { SpacingAboveRole, "spacingAbove" },
        { IsNoteRole, "isNote" },
        { IsSystemLineRole, "isSystemLine" },
        { IsRunRecordRole, "isRunRecord" },
        { ThumbsUpAtRole, "thumbsUpAt" },
    };
}

QVariant ChatMessagesModel::value(const MessageRow& row, int role) const
{
    switch (Role(role)) {
    case MessageIDRole:
        return row.messageID;
    case IsUserRole:
        return row.isUser;
    case TextRole:
        return row.text;
    case TimestampRole:
        return row.timestamp;
    case DividerAboveRole:
        return row.dividerAbove;
    case DividerLabelRole:
        return row.dividerLabel;
    case IsLastInGroupRole:
        return row.isLastInGroup;
    case SpacingAboveRole:
        return row.spacingAbove;
    case IsNoteRole:
        return row.isNote;
    case IsSystemLineRole:
        return row.isSystemLine;
    case IsRunRecordRole:
        return row.isRunRecord;
    case ThumbsUpAtRole:
        return row.thumbsUpAt;
    }
    return {};
}

void ChatMessagesModel::topMovedTo(double top)
{
    NotchState& state = m_dependencies.state;
    // The state is given the position before it is asked whether a page is due, so that it judges
    // by the new one.
    state.setTopSentinelY(top);
    const Chat* chat = state.currentChat();
    if (!chat || !state.shouldLoadOlder(*chat))
        return;
    // Set before the load is queued, so that further reports in the same turn do not queue a
    // second page.
    state.setLoadingOlder(true);
    // Queued with this object as its context, so the call is dropped if the model is destroyed
    // first.
    QMetaObject::invokeMethod(this, &ChatMessagesModel::loadOlderNow, Qt::QueuedConnection);
}

// The chat shown by then: the page may have changed meanwhile. The state
// tells of the wider window, and the rows follow.
void ChatMessagesModel::loadOlderNow()
{
    if (const Chat* chat = m_dependencies.state.currentChat())
        m_dependencies.state.loadOlderMessages(*chat);
    // Queued even when no chat is open any more; otherwise the flag would stay set and hold back
    // later pages. A report in one turn thus loads in a later one and is cleared in one after
    // that.
    QMetaObject::invokeMethod(
        this, [this] { m_dependencies.state.setLoadingOlder(false); }, Qt::QueuedConnection);
}

int ChatMessagesModel::rowOf(const QString& messageID) const
{
    const QList<MessageRow>& all = rows();
    const auto found = std::find_if(all.cbegin(), all.cend(), [&](const MessageRow& row) { return row.messageID == messageID; });
    // A message older than the loaded window has no row, so it gives -1 like an unknown ID.
    return found == all.cend() ? -1 : int(found - all.cbegin());
}

void ChatMessagesModel::refresh()
{
    const Chat* chat = m_dependencies.state.currentChat();
    QList<MessageRow> rows;
    if (chat) {
        const QDateTime now = m_dependencies.clock.now();
        // With no current chat this is skipped, and the empty list below clears the rows.
        const QList<ChatBubbleItem> items = ChatBubbles::items(chat->messages, m_dependencies.state.windowStart(*chat));
        rows.reserve(items.size());
        for (const ChatBubbleItem& item : items)
            rows.append(MessageRow::make(item, now, m_dependencies.calendar));
    }
    // The rows' chat is known while they change, and told of once they have.
    const QString chatID = chat ? chat->id.toString(QUuid::WithoutBraces) : QString();
    // The exchange stores the new ID and returns the old one, so going from chat A to B compares A
    // with B and gives true.
    const bool otherChat = std::exchange(m_chatID, chatID) != chatID;
    setRows(std::move(rows));
    if (otherChat)
        Q_EMIT chatIDChanged();
}

} // namespace velkin
