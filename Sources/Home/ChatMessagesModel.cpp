/*
 * Keeps the list rows of the chat on the store's current page and rebuilds them all in refresh
 * when the store or the loaded window changes. When a view wants older messages, fetchMore queues
 * loadOlder, which asks the state to widen the window.
 */
#include "Home/ChatMessagesModel.h"

#include "Core/Chats/ChatBubbles.h"
#include "Home/NotchState.h"

#include <algorithm>

namespace velkin {

ChatMessagesModel::ChatMessagesModel(Dependencies dependencies, QObject* parent)
    : RowListModel(parent)
    , m_dependencies(std::move(dependencies))
{
    // The state is used by reference without a check, so it must outlive the model.
    NotchState& state = m_dependencies.state;
    for (const auto change : { &NotchState::storeChanged, &NotchState::chatOldestLoadedChanged })
        connect(&state, change, this, &ChatMessagesModel::refresh);
    // Fills the rows at once, without waiting for a first signal.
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
    // A role outside the enum gives an empty value.
    return {};
}

// Null without a store, without a chat on the page, or when the store's list lacks that chat. The
// pointer leads into that list, so look it up again for each use and do not keep it.
const Chat* ChatMessagesModel::shownChat() const
{
    const std::shared_ptr<ChatStore>& store = m_dependencies.state.store();
    const auto chatID = store ? store->page().chatID() : std::nullopt;
    if (!chatID)
        return nullptr;
    const QList<Chat>& chats = store->chats();
    const auto found = std::find_if(chats.cbegin(), chats.cend(), [&](const Chat& chat) { return chat.id == *chatID; });
    return found == chats.cend() ? nullptr : &*found;
}

bool ChatMessagesModel::canFetchMore(const QModelIndex& parent) const
{
    const Chat* chat = shownChat();
    // A window that starts at 0 already reaches the first message. While a load is queued the
    // answer is no.
    return !parent.isValid() && !m_isFetching && chat && m_dependencies.state.windowStart(*chat) > 0;
}

void ChatMessagesModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // The flag keeps repeated calls from queuing a second load. The queued call lets the view
    // finish its own work before the rows change.
    m_isFetching = true;
    QMetaObject::invokeMethod(this, &ChatMessagesModel::loadOlder, Qt::QueuedConnection);
}

// The chat shown by then: the page may have changed meanwhile. The state
// tells of the wider window, and the rows follow.
void ChatMessagesModel::loadOlder()
{
    // Cleared even when no chat is shown any more; otherwise later fetches would stay blocked.
    m_isFetching = false;
    if (const Chat* chat = shownChat())
        m_dependencies.state.loadOlderMessages(*chat);
}

void ChatMessagesModel::refresh()
{
    const Chat* chat = shownChat();
    QList<MessageRow> rows;
    if (chat) {
        // Read once, so that all rows are made against the same moment.
        const QDateTime now = m_dependencies.clock.now();
        const QList<ChatBubbleItem> items = ChatBubbles::items(chat->messages, m_dependencies.state.windowStart(*chat));
        rows.reserve(items.size());
        for (const ChatBubbleItem& item : items)
            rows.append(MessageRow::make(item, now, m_dependencies.calendar));
    }
    const QString chatID = chat ? chat->id.toString(QUuid::WithoutBraces) : QString();
    // The rows are replaced before the ID is announced, so a listener to chatIDChanged already
    // finds the new chat's rows. Without a chat both are empty.
    setRows(std::move(rows));
    if (chatID != m_chatID) {
        m_chatID = chatID;
        Q_EMIT chatIDChanged();
    }
}

} // namespace velkin
