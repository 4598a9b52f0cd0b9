#include "Core/Stores/ChatStore.h"

#include "Core/Presence/WozzleOrder.h"
#include "Core/Support/ProcessHeap.h"

#include <QSet>

#include <algorithm>

namespace velkin {

ChatStore::ChatStore(Dependencies dependencies, Config config, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_config(config)
    , m_pendingSave(m_dependencies.sleeper, m_config.saveDebounce,
          [this] { m_dependencies.archive->save(chatsToSave()); }, this)
    , m_saves({ SavedData::Chats, [this] { m_dependencies.archive->save(chatsToSave()); }, &m_dependencies.sleeper })
    , m_routineNotes([](const QUuid&) { return QStringList(); })
{
    if (m_dependencies.archive)
        m_dependencies.archive->setOnSaved(
            [saves = &m_saves](const DataFile::WriteResult& result) { saves->settle(result); });
}

ChatStore::~ChatStore()
{
    // The archive may write on a thread of its own: it tells nothing more
    // once the outcomes' receiver goes.
    if (m_dependencies.archive)
        m_dependencies.archive->setOnSaved({});
}

std::optional<Chat> ChatStore::chat(const QUuid& id) const
{
    const Chat* found = findChat(id);
    return found ? std::optional(*found) : std::nullopt;
}

void ChatStore::setPage(const HomePage& page)
{
    const HomePage old = std::exchange(m_page, page);
    if (page == old)
        return;
    Q_EMIT pageChanged();
    if (page.isSettings())
        setPageBeforeSettings(old);
    markShownChatRead();
}

void ChatStore::setHomeOpen(bool open)
{
    if (std::exchange(m_isHomeOpen, open) != open)
        Q_EMIT isHomeOpenChanged();
    markShownChatRead();
}

void ChatStore::setRoutineNotes(RoutineNotes notes)
{
    m_routineNotes = std::move(notes);
    Q_EMIT routineNotesChanged();
}

void ChatStore::setFollowUpChatID(const std::optional<QUuid>& id)
{
    if (std::exchange(m_followUpChatID, id) != id)
        Q_EMIT followUpChatIDChanged();
}

void ChatStore::setDefaultCharacter(WozzleCharacter character)
{
    if (std::exchange(m_defaultCharacter, character) != character)
        Q_EMIT defaultCharacterChanged();
}

void ChatStore::loadFromArchive()
{
    if (!m_dependencies.archive)
        return;
    QList<Chat> loaded = m_dependencies.archive->load();
    // The file is outside input: ids are made unique again here, so that one
    // operation never reaches two chats (a later twin gets a fresh id and
    // keeps everything else).
    QSet<QUuid> seen;
    for (Chat& chat : loaded) {
        if (chat.messages.size() > maximumMessagesPerChat)
            chat.messages.remove(0, chat.messages.size() - maximumMessagesPerChat);
        if (seen.contains(chat.id))
            chat.id = m_config.newID();
        seen.insert(chat.id);
    }
    setChats(WozzleOrder::sorted(loaded));
    loaded.clear();
    // Loading a long chat decodes the whole file and then drops its oldest
    // messages and every JSON value read on the way: tens of megabytes free
    // that the heap would keep for the process's whole life.
    ProcessHeap::returnFreedMemory();
}

void ChatStore::saveNow()
{
    m_pendingSave.cancel();
    if (m_dependencies.archive) {
        m_dependencies.archive->save(chatsToSave());
        m_dependencies.archive->flush();
    }
}

const Chat* ChatStore::findChat(const QUuid& id) const
{
    const auto found = std::find_if(m_chats.cbegin(), m_chats.cend(), [&](const Chat& chat) { return chat.id == id; });
    return found == m_chats.cend() ? nullptr : &*found;
}

bool ChatStore::changeChat(const QUuid& id, const std::function<void(Chat&)>& change)
{
    const auto found = std::find_if(m_chats.begin(), m_chats.end(), [&](const Chat& chat) { return chat.id == id; });
    if (found == m_chats.end())
        return false;
    const Chat before = *found;
    change(*found);
    if (*found != before)
        Q_EMIT chatsChanged();
    return true;
}

void ChatStore::setChats(QList<Chat> chats)
{
    if (chats == m_chats)
        return;
    m_chats = std::move(chats);
    Q_EMIT chatsChanged();
}

void ChatStore::sortChats()
{
    setChats(WozzleOrder::sorted(m_chats));
}

void ChatStore::setPageBeforeSettings(const HomePage& page)
{
    if (std::exchange(m_pageBeforeSettings, page) != page)
        Q_EMIT pageBeforeSettingsChanged();
}

void ChatStore::setTurnChatID(const std::optional<QUuid>& id)
{
    if (std::exchange(m_turnChatID, id) != id)
        Q_EMIT turnChatIDChanged();
}

void ChatStore::markShownChatRead()
{
    // Settings covering a chat does not show it.
    const auto id = m_page.chatID();
    if (!m_isHomeOpen || !id)
        return;
    const Chat* shown = findChat(*id);
    if (!shown || !shown->hasUnread)
        return;
    changeChat(*id, [](Chat& chat) { chat.hasUnread = false; });
    scheduleSave();
}

void ChatStore::scheduleSave()
{
    if (m_dependencies.archive)
        m_pendingSave.schedule();
}

} // namespace velkin
