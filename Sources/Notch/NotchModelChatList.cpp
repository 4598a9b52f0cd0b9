// The sidebar's chat list: the page shown, search, and the actions on one
// chat. Lasting changes go to the chat store; the model keeps only the
// list's short-lived state.
#include "Notch/NotchModel.h"

#include "Core/Wozzles/WozzleCopy.h"

#include <algorithm>

namespace velkin {

void NotchModel::setSearchText(const QString& text)
{
    assign(m_searchText, text, &NotchModel::searchTextChanged);
}

void NotchModel::setHoveredChatID(const std::optional<QUuid>& chatID)
{
    assign(m_hoveredChatID, chatID, &NotchModel::hoveredChatIDChanged);
}

void NotchModel::setRenamingChatID(const std::optional<QUuid>& chatID)
{
    assign(m_renamingChatID, chatID, &NotchModel::renamingChatIDChanged);
}

void NotchModel::setPendingDeleteChatID(const std::optional<QUuid>& chatID)
{
    assign(m_pendingDeleteChatID, chatID, &NotchModel::pendingDeleteChatIDChanged);
}

void NotchModel::setArchivedListOpen(bool open)
{
    assign(m_isArchivedListOpen, open, &NotchModel::isArchivedListOpenChanged);
}

// Without a store this is the empty page, so callers need no check of their own.
HomePage NotchModel::page() const
{
    return m_store ? m_store->page() : HomePage::empty();
}

QList<Chat> NotchModel::visibleChats() const
{
    return m_store ? m_store->search(m_searchText) : QList<Chat>();
}

QString NotchModel::deleteQuestion() const
{
    // No pending id, no store, a chat the store doesn't find and a chat without a wozzle all lead
    // to the plain question, so there is a text in every case.
    const auto chat = m_pendingDeleteChatID && m_store ? m_store->chat(*m_pendingDeleteChatID) : std::nullopt;
    if (!chat || !chat->wozzle)
        return QStringLiteral("Delete this chat?");
    return WozzleCopy::deleteQuestion(chat->wozzle->name, chat->wozzle->folderPath);
}

// Another page shows the talk pill and none of the panel's overlays.
void NotchModel::resetChatViews()
{
    setComposerMode(ComposerMode::Voice);
    setShortcutsOpen(false);
    setWozzleProfileOpen(false);
    setSidePanelExpanded(false);
}

void NotchModel::openChat(const QUuid& chatID)
{
    // Reset before the page changes, so that whatever reacts to the store's new page doesn't find
    // the last page's overlays.
    resetChatViews();
    if (m_store)
        m_store->setPage(HomePage::chat(chatID));
    forgetMissingSidePanelFile();
}

void NotchModel::showEmptyState()
{
    resetChatViews();
    if (m_store)
        m_store->setPage(HomePage::empty());
}

// Goes to the same page as showEmptyState(), but leaves the composer mode, the overlays and the
// side panel as they are.
void NotchModel::newChat()
{
    if (m_store)
        m_store->setPage(HomePage::empty());
}

void NotchModel::pinChat(const QUuid& chatID)
{
    if (m_store)
        m_store->setPinned(true, chatID);
}

void NotchModel::unpinChat(const QUuid& chatID)
{
    if (m_store)
        m_store->setPinned(false, chatID);
}

void NotchModel::markChatRead(const QUuid& chatID)
{
    if (m_store)
        m_store->markRead(chatID);
}

void NotchModel::markChatUnread(const QUuid& chatID)
{
    if (m_store)
        m_store->markUnread(chatID);
}

void NotchModel::beginRename(const QUuid& chatID, RenameSite site)
{
    // The site first, so that a view reacting to the chat finds it.
    assign(m_renameSite, site, &NotchModel::renameSiteChanged);
    setRenamingChatID(chatID);
}

bool NotchModel::isRenaming(const QUuid& chatID, RenameSite site) const
{
    // The site must match too, so that a chat shown in two places is edited only where the rename
    // began. With no rename under way the empty id equals no chat's.
    return m_renamingChatID == chatID && m_renameSite == site;
}

void NotchModel::commitRename(const QString& text)
{
    const auto chatID = m_renamingChatID;
    if (!chatID)
        return;
    // Cleared before the store is written, so that a second commit arriving while the editor
    // closes finds no id and returns. The local copy keeps the id for the store.
    setRenamingChatID(std::nullopt);
    if (m_store)
        m_store->rename(*chatID, text);
}

void NotchModel::cancelRename()
{
    setRenamingChatID(std::nullopt);
}

// The submitter can cancel only its current turn, whichever chat that is in; without the
// comparison, archiving chat A would stop a turn running in chat B. It is held weakly, and when it
// is gone nothing is cancelled.
void NotchModel::cancelTurnIn(const QUuid& chatID)
{
    if (!m_store || m_store->turnChatID() != chatID)
        return;
    if (const auto submitter = m_services.submitter.lock())
        submitter->cancelCurrentTurn();
}

void NotchModel::archiveChat(const QUuid& chatID)
{
    // The turn is cancelled before the store archives the chat. The callback below runs even
    // without a store.
    cancelTurnIn(chatID);
    if (m_store)
        m_store->archive(chatID);
    if (m_callbacks.onArchived)
        m_callbacks.onArchived(chatID);
}

void NotchModel::unarchiveChat(const QUuid& chatID)
{
    if (m_store)
        m_store->unarchive(chatID);
}

// Only marks the chat; confirmDelete() does the deleting. A request for another chat replaces this
// one.
void NotchModel::requestDelete(const QUuid& chatID)
{
    setPendingDeleteChatID(chatID);
}

void NotchModel::confirmDelete()
{
    const auto chatID = m_pendingDeleteChatID;
    if (!chatID)
        return;
    // Cleared first, so that a repeated confirmation finds nothing pending and deletes nothing
    // twice.
    setPendingDeleteChatID(std::nullopt);
    cancelTurnIn(*chatID);
    // Drafts live in this model, not in the store, so deleting the chat there would leave its
    // draft behind.
    m_drafts.remove(DraftKey::chat(*chatID));
    Q_EMIT draftsChanged();
    if (m_store) {
        // Looked up while the store still has the chat, because whether there is an agent to stop
        // is read from it.
        const auto chat = m_store->chat(*chatID);
        // The agent stops before its chat goes; its folder stays on disk.
        if (chat && chat->wozzle) {
            if (const auto dispatcher = m_services.wozzleDispatcher.lock())
                dispatcher->stop(*chatID);
        }
        m_store->deleteChat(*chatID);
    }
    if (m_callbacks.onDeleted)
        m_callbacks.onDeleted(*chatID);
}

void NotchModel::cancelDelete()
{
    setPendingDeleteChatID(std::nullopt);
}

// Empties the search when its results leave out the open chat. With chats A and B and a search
// that finds only A, the text is cleared if B is open and stays if A is. On a page without a chat
// the search is kept.
void NotchModel::clearSearchIfHidingPage()
{
    const auto chatID = page().chatID();
    if (!chatID)
        return;
    const QList<Chat> listed = visibleChats();
    const bool isListed
        = std::any_of(listed.cbegin(), listed.cend(), [&](const Chat& chat) { return chat.id == *chatID; });
    if (!isListed)
        setSearchText({});
}

} // namespace velkin
