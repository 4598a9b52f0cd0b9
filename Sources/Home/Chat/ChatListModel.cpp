/*
 * Builds the sidebar's rows from the notch state and serves them to QML by role. A change signal
 * from the state runs refresh(), which has entries() make the list afresh and hands it to
 * setRows(). The view pages through canFetchMore() and fetchMore(), which raise the row limit and
 * take the same path. The limit and the flag for left-out rows are the only paging state, and
 * entries() sets that flag as a side effect of building.
 */
#include "Home/Chat/ChatListModel.h"

#include "Core/Chats/ChatText.h"
#include "Core/Support/Text.h"
#include "Home/NotchState.h"

namespace velkin {

ChatListModel::ChatListModel(Dependencies dependencies, QObject* parent)
    : RowListModel(parent)
    , m_dependencies(std::move(dependencies))
{
    // The parameter has been moved from by now, so the state is read from the member.
    NotchState& state = m_dependencies.state;
    for (const auto change : { &NotchState::storeChanged, &NotchState::searchTextChanged,
             &NotchState::suggestionsPageChanged, &NotchState::isArchivedListOpenChanged,
             &NotchState::hoveredChatIDChanged, &NotchState::renamingChatIDChanged, &NotchState::renameSiteChanged,
             &NotchState::speakingWozzleChatIDChanged, &NotchState::chatActivityChanged })
        connect(&state, change, this, &ChatListModel::refresh);
    refresh();
}

QHash<int, QByteArray> ChatListModel::roleNames() const
{
    return {
        { KindRole, "kind" },
        { TextRole, "text" },
        { IsOpenRole, "isOpen" },
        { ChatIDRole, "chatID" },
        { TitleRole, "title" },
        { PreviewRole, "preview" },
        { TimeRole, "time" },
        { CreatedAtRole, "createdAt" },
        { HasUnreadRole, "hasUnread" },
        { IsPinnedRole, "isPinned" },
        { IsArchivedRole, "isArchived" },
        { IsWozzleRole, "isWozzle" },
        { MoodRole, "mood" },
        { HairRole, "hair" },
        { HairStyleRole, "hairStyle" },
        { BackgroundRole, "background" },
        { CharacterRole, "character" },
        { IsSelectedRole, "isSelected" },
        { IsHoveredRole, "isHovered" },
        { IsRenamingRole, "isRenaming" },
        { ShowsSeparatorRole, "showsSeparator" },
        { IsInArchivedSectionRole, "isInArchivedSection" },
    };
}

QVariant ChatListModel::value(const ChatListEntry& entry, int role) const
{
    const ChatRow& chat = entry.chat;
    switch (Role(role)) {
    case KindRole:
        // A scoped enum does not convert to QVariant by itself, so enum values are wrapped
        // explicitly.
        return QVariant::fromValue(entry.kind);
    case TextRole:
        return entry.text;
    case IsOpenRole:
        return entry.isOpen;
    case ChatIDRole:
        return chat.chatID;
    case TitleRole:
        return chat.title;
    case PreviewRole:
        return chat.preview;
    case TimeRole:
        return chat.time;
    case CreatedAtRole:
        return chat.createdAt;
    case HasUnreadRole:
        return chat.hasUnread;
    case IsPinnedRole:
        return chat.isPinned;
    case IsArchivedRole:
        return chat.isArchived;
    case IsWozzleRole:
        return chat.isWozzle;
    case MoodRole:
        return QVariant::fromValue(chat.mood);
    case HairRole:
        return chat.hair;
    case HairStyleRole:
        return QVariant::fromValue(chat.hairStyle);
    case BackgroundRole:
        return chat.background;
    case CharacterRole:
        return QVariant::fromValue(chat.character);
    case IsSelectedRole:
        return entry.isSelected;
    case IsHoveredRole:
        return entry.isHovered;
    case IsRenamingRole:
        return entry.isRenaming;
    case ShowsSeparatorRole:
        return entry.showsSeparator;
    case IsInArchivedSectionRole:
        return entry.isInArchivedSection;
    }
    return {};
}

bool ChatListModel::canFetchMore(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children to fetch.
    return !parent.isValid() && m_hasMore;
}

void ChatListModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // The limit goes from 100 to 200 and so on and is not lowered again, so rows already paged in
    // stay within it when the list is rebuilt.
    m_limit += pageSize;
    refresh();
}

void ChatListModel::refresh()
{
    setRows(entries());
}

QList<ChatListEntry> ChatListModel::entries()
{
    using Kind = ChatListItem::Kind;
    const NotchState& state = m_dependencies.state;
    // Read once for the whole pass, so that all row times are measured from the same moment.
    const QDateTime now = m_dependencies.clock.now();
    const HomePage page = state.page();
    const auto chatEntry = [&](const Chat& chat) {
        ChatListEntry entry { .kind = Kind::Chat,
            .chat = ChatRow::make(chat, state.mood(chat), now, m_dependencies.calendar) };
        entry.isSelected = page.isChat(chat.id);
        entry.isHovered = state.hoveredChatID() == chat.id;
        // Only a rename begun in the row counts; one begun in the chat page's header leaves the
        // row as it is.
        entry.isRenaming = state.isRenaming(chat.id, NotchState::RenameSite::Row);
        return entry;
    };

    QList<ChatListEntry> rows;
    // Cleared before each pass, because full() only ever turns it on.
    m_hasMore = false;
    // Rows past the limit are not made at all: a list of thousands of chats
    // costs what its first pages do.
    const auto full = [&] {
        // Ask this only when another row is waiting to be added, since a yes also records that
        // rows were left out. With a limit of 100, exactly 100 chats and nothing else end with the
        // flag off; a suggestions row before them makes the hundredth chat find 100 rows and turns
        // it on.
        m_hasMore = m_hasMore || rows.size() >= m_limit;
        return m_hasMore;
    };
    if (state.showsSuggestionsRow())
        rows.append(ChatListEntry { .kind = Kind::Suggestions });
    // Only spaces and tabs make a search blank here.
    const bool searching = !Text::trimmedWhitespace(state.searchText()).isEmpty();
    const QList<Chat> listed = state.visibleChats();
    if (listed.isEmpty() && searching)
        rows.append(ChatListEntry { .kind = Kind::NoChatsFound, .text = ChatText::noChatsFound.toString() });
    for (qsizetype i = 0; i < listed.size(); ++i) {
        if (full())
            return rows;
        ChatListEntry entry = chatEntry(listed[i]);
        const bool isLast = i + 1 == listed.size();
        // Testing isLast first keeps listed[i + 1] in range. With four chats and the second open,
        // only the third gets a separator: the first is above the open one, the second is open and
        // the fourth is last. The whole list decides this, not the page, so a row at a page's end
        // keeps its separator when more rows load.
        entry.showsSeparator = !isLast && !entry.isSelected && !page.isChat(listed[i + 1].id);
        rows.append(entry);
    }

    const std::shared_ptr<ChatStore>& store = state.store();
    const QList<Chat> archived = store && !searching ? store->archivedChats() : QList<Chat>();
    // The empty test must come first: asking full() with nothing left to add would announce a
    // further page that does not exist.
    if (archived.isEmpty() || full())
        return rows;
    // The header counts all archived chats, including those that the row limit leaves out.
    rows.append(ChatListEntry { .kind = Kind::ArchivedHeader,
        .text = ChatText::archivedHeader(archived.size()),
        .isOpen = state.isArchivedListOpen() });
    if (!state.isArchivedListOpen())
        return rows;
    for (const Chat& chat : archived) {
        if (full())
            return rows;
        ChatListEntry entry = chatEntry(chat);
        // This also changes the row's key from the "chat:" to the "archived:" prefix, which keeps
        // it apart from a row of the same chat in the search results.
        entry.isInArchivedSection = true;
        rows.append(entry);
    }
    return rows;
}

} // namespace velkin
