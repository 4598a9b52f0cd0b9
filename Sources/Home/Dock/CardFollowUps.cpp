#include "Home/Dock/CardFollowUps.h"

#include "Core/Presence/WozzleDock.h"
#include "Core/Stores/ChatStore.h"

namespace velkin {

CardFollowUps::CardFollowUps(ChatStore& store, WozzleDock& dock, Hooks hooks)
    : m_store(store)
    , m_dock(dock)
    , m_hooks(std::move(hooks))
{
    if (!m_hooks.pressMic)
        m_hooks.pressMic = m_hooks.press;
}

bool CardFollowUps::isListening() const { return m_dock.listeningChatID().has_value(); }

void CardFollowUps::hotkeyPressed() { press(m_dock.followUpTarget(), m_hooks.press); }

void CardFollowUps::micTapped(const QUuid& chatID)
{
    if (m_dock.listeningChatID() == chatID) {
        // The card stops listening once the companion leaves listening.
        m_hooks.release();
        return;
    }
    if (m_hooks.canUseMic())
        press(chatID, m_hooks.pressMic);
}

void CardFollowUps::drop(const std::optional<QUuid>& chatID)
{
    const std::optional<QUuid>& listening = m_dock.listeningChatID();
    if (!listening || (chatID && chatID != listening))
        return;
    m_hooks.cancel();
    setListening(std::nullopt);
}

void CardFollowUps::activityChanged(const BuddyMode& mode)
{
    if (mode != BuddyMode::listening())
        setListening(std::nullopt);
}

void CardFollowUps::audioLevel(double level)
{
    if (isListening())
        m_dock.setAudioLevel(level);
}

// The follow-up chat is set only while the press runs: the turn the press
// starts reads it, and a press that started none leaves nothing behind to
// steer a later turn.
void CardFollowUps::press(const std::optional<QUuid>& target, const std::function<void()>& hook)
{
    m_store.setFollowUpChatID(target);
    hook();
    m_store.setFollowUpChatID(std::nullopt);
    setListening(target && m_hooks.isListening() ? target : std::nullopt);
}

void CardFollowUps::setListening(const std::optional<QUuid>& chatID)
{
    if (m_dock.listeningChatID() == chatID)
        return;
    m_dock.setListeningChatID(chatID);
    if (!chatID)
        m_dock.setAudioLevel(0);
    if (onListeningChanged)
        onListeningChanged();
}

} // namespace velkin
