// The sidebar's chat list: the page shown, search, and the actions on one
// chat. Lasting changes go to the chat store; the model keeps only the
// list's short-lived state.
#include "Home/NotchState.h"

#include "Core/Wozzles/WozzleCopy.h"

#include <algorithm>

namespace velkin {

void NotchState::setSearchText(const QString& text)
{
    assign(m_searchText, text, &NotchState::searchTextChanged);
}

void NotchState::setHoveredChatID(const std::optional<QUuid>& chatID)
{
    assign(m_hoveredChatID, chatID, &NotchState::hoveredChatIDChanged);
}

void NotchState::setRenamingChatID(const std::optional<QUuid>& chatID)
{
    assign(m_renamingChatID, chatID, &NotchState::renamingChatIDChanged);
}

void NotchState::setPendingDeleteChatID(const std::optional<QUuid>& chatID)
{
    assign(m_pendingDeleteChatID, chatID, &NotchState::pendingDeleteChatIDChanged);
}

void NotchState::setArchivedListOpen(bool open)
{
    assign(m_isArchivedListOpen, open, &NotchState::isArchivedListOpenChanged);
}

HomePage NotchState::page() const
{
    // Without a store the model still answers with the empty page, so callers such as
    // clearSearchIfHidingPage need no store check of their own.
    return m_store ? m_store->page() : HomePage::empty();
}

QList<Chat> NotchState::visibleChats() const
{
    // Searched afresh on each call and kept nowhere in the model, so the result follows both the
    // search text and the store.
    return m_store ? m_store->search(m_searchText) : QList<Chat>();
}

QString NotchState::deleteQuestion() const
{
    // Stays empty when no delete is pending, when there is no store, or when the store finds no
    // such chat. All three get the plain question below, as does a chat without a wozzle.
    const auto chat = m_pendingDeleteChatID && m_store ? m_store->chat(*m_pendingDeleteChatID) : std::nullopt;
    if (!chat || !chat->wozzle)
        return QStringLiteral("Delete this chat?");
    return WozzleCopy::deleteQuestion(chat->wozzle->name, chat->wozzle->folderPath);
}

// Another page shows the talk pill and none of the panel's overlays.
void NotchState::resetChatViews()
{
    setComposerMode(ComposerMode::Voice);
    setShortcutsOpen(false);
    setWozzleProfileOpen(false);
    setSidePanelExpanded(false);
}

void NotchState::openChat(const QUuid& chatID)
{
    resetChatViews();
    if (m_store)
        m_store->setPage(HomePage::chat(chatID));
    forgetMissingSidePanelFile();
}

void NotchState::showEmptyState()
{
    resetChatViews();
    if (m_store)
        m_store->setPage(HomePage::empty());
}

void NotchState::newChat()
{
    if (m_store)
        m_store->setPage(HomePage::empty());
}

void NotchState::pinChat(const QUuid& chatID)
{
    if (m_store)
        m_store->setPinned(true, chatID);
}

void NotchState::unpinChat(const QUuid& chatID)
{
    if (m_store)
        m_store->setPinned(false, chatID);
}

void NotchState::markChatRead(const QUuid& chatID)
{
    if (m_store)
        m_store->markRead(chatID);
}

void NotchState::markChatUnread(const QUuid& chatID)
{
    if (m_store)
        m_store->markUnread(chatID);
}

void NotchState::beginRename(const QUuid& chatID, RenameSite site)
{
    // The site first, so that a view reacting to the chat finds it.
    assign(m_renameSite, site, &NotchState::renameSiteChanged);
    // Starting on a second chat replaces the first one's ID, and nothing typed for the first is
    // committed here.
    setRenamingChatID(chatID);
}

bool NotchState::isRenaming(const QUuid& chatID, RenameSite site) const
{
    // An empty optional never equals an ID, so the site left over from a finished rename matches
    // nothing.
    return m_renamingChatID == chatID && m_renameSite == site;
}

void NotchState::commitRename(const QString& text)
{
    // A copy, because the member is cleared before the ID is used for the store.
    const auto chatID = m_renamingChatID;
    if (!chatID)
        return;
    // Rename mode ends even without a store, and a repeated commit then stops at the check above.
    setRenamingChatID(std::nullopt);
    if (m_store)
        m_store->rename(*chatID, text);
}

void NotchState::cancelRename()
{
    setRenamingChatID(std::nullopt);
}

void NotchState::cancelTurnIn(const QUuid& chatID)
{
    // The cancel call below names no chat, so this check is what keeps a turn running in another
    // chat. With no turn, the empty ID differs from chatID and the method returns.
    if (!m_store || m_store->turnChatID() != chatID)
        return;
    if (const auto submitter = m_services.submitter.lock())
        submitter->cancelCurrentTurn();
}

void NotchState::archiveChat(const QUuid& chatID)
{
    cancelTurnIn(chatID);
    if (m_store)
        m_store->archive(chatID);
    // Runs after the store call, and also when there is no store.
    if (m_callbacks.onArchived)
        m_callbacks.onArchived(chatID);
}

void NotchState::unarchiveChat(const QUuid& chatID)
{
    if (m_store)
        m_store->unarchive(chatID);
}

void NotchState::requestDelete(const QUuid& chatID)
{
    setPendingDeleteChatID(chatID);
}

void NotchState::confirmDelete()
{
    // Copied because the pending ID is cleared before the steps below, which all still need it.
    const auto chatID = m_pendingDeleteChatID;
    if (!chatID)
        return;
    setPendingDeleteChatID(std::nullopt);
    cancelTurnIn(*chatID);
    m_drafts.remove(DraftKey::chat(*chatID));
    Q_EMIT draftsChanged();
    if (m_store) {
        // Looked up before deleteChat, while the store can still tell whether the chat has a
        // wozzle to stop.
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

void NotchState::cancelDelete()
{
    setPendingDeleteChatID(std::nullopt);
}

// Drops a search that would leave the open chat out of the list. If chat A is open and the search
// finds only B and C, the text is cleared; if A is among the results, it stays.
void NotchState::clearSearchIfHidingPage()
{
    const auto chatID = page().chatID();
    // The empty page has no row to hide, so the search is kept.
    if (!chatID)
        return;
    const QList<Chat> listed = visibleChats();
    const bool isListed
        = std::any_of(listed.cbegin(), listed.cend(), [&](const Chat& chat) { return chat.id == *chatID; });
    if (!isListed)
        setSearchText({});
}

} // namespace velkin
