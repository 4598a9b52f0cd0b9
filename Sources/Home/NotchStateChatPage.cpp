// The chat page: which chat it shows, the typing bubble, the window of a
// long chat that is drawn, where the user was reading, the one-time scroll
// target and the ring around the jump-to-latest button. The chat view
// writes the unobserved scroll state as often as it likes; decisions read it
// when they are taken.
#include "Home/NotchState.h"

#include "Core/Chats/ChatWindow.h"

#include <algorithm>

namespace velkin {

const Chat* NotchState::currentChat() const
{
    const auto chatID = m_store ? m_store->page().chatID() : std::nullopt;
    if (!chatID)
        return nullptr;
    const QList<Chat>& chats = m_store->chats();
    const auto found = std::find_if(chats.cbegin(), chats.cend(), [&](const Chat& chat) { return chat.id == *chatID; });
    return found == chats.cend() ? nullptr : &*found;
}

bool NotchState::showsTypingBubble() const
{
    if (m_activity != BuddyMode::thinking())
        return false;
    const Chat* chat = currentChat();
    if (!chat || m_store->turnChatID() != chat->id || chat->messages.isEmpty())
        return false;
    // The reply has not produced a word yet.
    const ConversationMessage& last = chat->messages.constLast();
    return last.role == ConversationMessage::Role::User || last.text.isEmpty();
}

qsizetype NotchState::windowStart(const Chat& chat) const
{
    const auto oldest = m_chatOldestLoaded.constFind(chat.id);
    return ChatWindow::start(chat.messages,
        oldest == m_chatOldestLoaded.cend() ? std::nullopt : std::optional(oldest.value()));
}

// Loads the chat from `start` on: an in-place edit that always notifies.
void NotchState::loadFrom(const Chat& chat, qsizetype start)
{
    m_chatOldestLoaded.insert(chat.id, chat.messages.at(start).id);
    Q_EMIT chatOldestLoadedChanged();
}

void NotchState::reachBack(const Chat& chat, const QUuid& messageID)
{
    const qsizetype current = windowStart(chat);
    const qsizetype start = ChatWindow::start(messageID, chat.messages, current);
    if (start < current)
        loadFrom(chat, start);
}

void NotchState::setChatScrolledUp(bool scrolledUp, const QUuid& chatID)
{
    assign(m_isChatScrolledUp, scrolledUp, &NotchState::isChatScrolledUpChanged);
    // Back at the bottom there is no place to come back to.
    if (!scrolledUp && m_chatPositioned == chatID)
        m_chatReadingAt.remove(chatID);
}

void NotchState::noteReading(const QUuid& chatID, const std::optional<QUuid>& messageID)
{
    if (messageID)
        m_chatReadingAt.insert(chatID, *messageID);
    else
        m_chatReadingAt.remove(chatID);
}

void NotchState::chatViewDisappeared(const QUuid& chatID)
{
    if (m_chatPositioned == chatID)
        m_chatPositioned.reset();
}

void NotchState::setScrollToMessageID(const std::optional<QUuid>& messageID)
{
    assign(m_scrollToMessageID, messageID, &NotchState::scrollToMessageIDChanged);
}

std::optional<QUuid> NotchState::takeScrollTarget()
{
    const auto target = m_scrollToMessageID;
    setScrollToMessageID(std::nullopt);
    return target;
}

void NotchState::chatMessageLanded(ConversationMessage::Role role)
{
    if (role != ConversationMessage::Role::User || !m_isChatScrolledUp)
        return;
    ++m_jumpRingSweeps;
    Q_EMIT jumpRingSweepsChanged();
    assign(m_jumpRingStartedAt, std::optional(m_dependencies.clock.now()), &NotchState::jumpRingStartedAtChanged);
}

std::optional<QUuid> NotchState::readingPosition(const QUuid& chatID) const
{
    const auto reading = m_chatReadingAt.constFind(chatID);
    if (reading == m_chatReadingAt.cend() || !m_store)
        return std::nullopt;
    const auto chat = m_store->chat(chatID);
    if (!chat)
        return std::nullopt;
    const bool stillThere = std::any_of(chat->messages.cbegin(), chat->messages.cend(),
        [&](const ConversationMessage& message) { return message.id == reading.value(); });
    return stillThere ? std::optional(reading.value()) : std::nullopt;
}

std::optional<QUuid> NotchState::restoreReadingPosition(const QUuid& chatID)
{
    const auto reading = readingPosition(chatID);
    const auto chat = m_store && reading ? m_store->chat(chatID) : std::nullopt;
    if (!chat)
        return std::nullopt;
    reachBack(*chat, *reading);
    return reading;
}

bool NotchState::shouldLoadOlder(const Chat& chat) const
{
    return m_chatPositioned == chat.id && !m_isLoadingOlder && m_topSentinelY && *m_topSentinelY > -loadOlderMargin
        && windowStart(chat) > 0;
}

void NotchState::loadOlderMessages(const Chat& chat)
{
    const qsizetype start = windowStart(chat);
    if (start == 0)
        return;
    loadFrom(chat, ChatWindow::olderStart(start));
}

void NotchState::openLink(const QString& link)
{
    if (m_callbacks.onOpenLink)
        m_callbacks.onOpenLink(QUrl(link, QUrl::StrictMode));
}

} // namespace velkin
