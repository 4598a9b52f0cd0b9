/*
 * Keeps the dock's state and turns pointer, typing and outside events into changes of it. The card
 * shown is not stored but worked out from the listening, typing and hovered ids on each call. Most
 * changes go through `write`, which notifies field by field, so one operation can run `changed`
 * several times with its later fields still old. `m_hover` decides which card the pointer opens
 * and `m_hoveredID` is the copy the rest reads, so the two must be moved together. Requests to the
 * application leave through `callbacks`, after the dock's own state is settled where a card closes
 * or a draft ends.
 */
#include "Core/Presence/WozzleDock.h"

#include <algorithm>

namespace velkin {

namespace {

// The two packs are deduced separately, so the arguments need only convert to the callback's
// parameter types, not match them exactly.
template <typename... Args, typename... Given> void call(const std::function<void(Args...)>& callback, Given&&... args)
{
    if (callback)
        callback(std::forward<Given>(args)...);
}

} // namespace

template <typename T> void WozzleDock::write(T& field, const T& value)
{
    if (field == value)
        return;
    // Stored before notifying, because a listener may read the dock from inside `changed`.
    field = value;
    notify();
}

void WozzleDock::notify()
{
    if (changed)
        changed();
}

void WozzleDock::update(const QList<Chat>& faces)
{
    // Written first, since the checks below look their ids up in the new list. Drafts of agents
    // that left are not removed.
    write(m_faces, faces);
    if (m_typingCardID && !indexOf(*m_typingCardID))
        write(m_typingCardID, std::optional<QUuid>());
    // The listening id is not cleared here, only reported; until `setListeningChatID` replaces it,
    // it still comes first in `shownChatID` but finds no face, so no card shows.
    if (m_listeningChatID && !indexOf(*m_listeningChatID))
        call(callbacks.listeningCardGone, *m_listeningChatID);
    if (m_hover.shownID && !indexOf(*m_hover.shownID))
        closeCard();
    if (m_faces.size() < 2)
        write(m_isCollapsed, false);
}

void WozzleDock::setSpeakingChatID(const std::optional<QUuid>& id) { write(m_speakingChatID, id); }

void WozzleDock::setListeningChatID(const std::optional<QUuid>& id) { write(m_listeningChatID, id); }

void WozzleDock::setAudioLevel(double level) { write(m_audioLevel, level); }

void WozzleDock::setVisibleFrame(const QRectF& frame) { write(m_visibleFrame, frame); }

void WozzleDock::setLocked(bool locked)
{
    write(m_isLocked, locked);
    if (locked)
        closeCard();
}

WozzleDockLayout WozzleDock::layout() const
{
    return { m_visibleFrame, int(m_faces.size()), m_isCollapsed };
}

std::optional<QUuid> WozzleDock::shownChatID() const
{
    if (m_listeningChatID)
        return m_listeningChatID;
    if (m_typingCardID)
        return m_typingCardID;
    return m_hoveredID;
}

std::optional<int> WozzleDock::indexOf(const QUuid& chatID) const
{
    const auto found = std::find_if(m_faces.cbegin(), m_faces.cend(), [&](const Chat& chat) { return chat.id == chatID; });
    if (found == m_faces.cend())
        return std::nullopt;
    return int(found - m_faces.cbegin());
}

std::optional<int> WozzleDock::shownIndex() const
{
    const std::optional<QUuid> id = shownChatID();
    return id ? indexOf(*id) : std::nullopt;
}

const Chat* WozzleDock::shownChat() const
{
    const std::optional<int> index = shownIndex();
    return index ? &m_faces[*index] : nullptr;
}

std::optional<WozzleDockCard> WozzleDock::shownCard() const
{
    const Chat* chat = shownChat();
    return chat ? WozzleDockModel::card(*chat) : std::nullopt;
}

QList<WozzleHistoryRow> WozzleDock::shownHistory() const
{
    const Chat* chat = shownChat();
    return chat ? WozzleDockModel::history(*chat) : QList<WozzleHistoryRow>();
}

WozzleDock::CardLook WozzleDock::cardLook() const
{
    const std::optional<QUuid> id = shownChatID();
    // The test of `id` is needed because two empty optionals compare equal: with no card shown and
    // nobody listening, the look would otherwise count as listening.
    return { shownCard(), shownHistory(), m_isHistoryOpen, id && id == m_listeningChatID,
        id ? m_drafts.value(*id) : QString() };
}

std::optional<QUuid> WozzleDock::followUpTarget() const
{
    const std::optional<WozzleDockCard> card = shownCard();
    if (card && card->canFollowUp)
        return card->chatID;
    return std::nullopt;
}

void WozzleDock::pointerMoved(const QPointF& point, bool isOverCard, const QDateTime& now)
{
    if (m_isLocked)
        return;
    std::optional<QUuid> face;
    if (!isOverCard) {
        const std::optional<WozzleDockLayout::Hit> hit = layout().hit(point);
        const auto* onFace = hit ? std::get_if<WozzleDockLayout::Face>(&*hit) : nullptr;
        // A face still arriving does not open its card, and neither does the pill, which is no
        // `Face` hit.
        if (onFace && onFace->index >= 0 && onFace->index < m_faces.size()
            && !m_arriving.contains(m_faces[onFace->index].id))
            face = m_faces[onFace->index].id;
    }
    const std::optional<QUuid> before = m_hover.shownID;
    m_hover.update(face, isOverCard, now);
    // While the same card stays open nothing is written, so its history is left as the user set
    // it; a change of card folds the history.
    if (m_hover.shownID == before)
        return;
    write(m_hoveredID, m_hover.shownID);
    write(m_isHistoryOpen, false);
}

void WozzleDock::openCard(const QUuid& chatID)
{
    // Asking for the card the hover already holds is dropped too, which keeps its open history
    // from folding.
    if (m_isLocked || m_isCollapsed || !indexOf(chatID) || m_arriving.contains(chatID) || m_hover.shownID == chatID)
        return;
    m_hover.open(chatID);
    write(m_hoveredID, m_hover.shownID);
    write(m_isHistoryOpen, false);
}

void WozzleDock::closeCard(const QUuid& chatID)
{
    // A card shown because it listens stays open, as the private `closeCard` leaves
    // `m_listeningChatID` alone.
    if (shownChatID() == chatID)
        closeCard();
}

void WozzleDock::togglePill()
{
    if (m_isLocked)
        return;
    write(m_isCollapsed, !m_isCollapsed);
    // Closed before the callback runs, so the application lays out the new fold with no hovered or
    // typed-in card left.
    closeCard();
    call(callbacks.layoutChange);
}

void WozzleDock::toggleHistory() { write(m_isHistoryOpen, !m_isHistoryOpen); }

std::optional<QPointF> WozzleDock::slotCenter(const QUuid& chatID) const
{
    const std::optional<int> index = indexOf(chatID);
    return index ? std::optional(layout().faceCentre(*index)) : std::nullopt;
}

void WozzleDock::setArriving(const QUuid& chatID, bool arriving)
{
    // Setting the state a face already has is silent; the set is changed in place, so this check
    // stands in for the one in `write`.
    if (m_arriving.contains(chatID) == arriving)
        return;
    if (arriving)
        m_arriving.insert(chatID);
    else
        m_arriving.remove(chatID);
    notify();
}

WozzleMood WozzleDock::mood(const Chat& chat, const QDateTime& now) const
{
    return WozzleMoodRules::mood(chat, std::nullopt, m_speakingChatID, now);
}

void WozzleDock::typing(const QString& text, const QUuid& chatID)
{
    // `value` gives an empty string for an unknown chat, so `contains` is asked as well and an
    // empty first text still makes an entry.
    if (!m_drafts.contains(chatID) || m_drafts.value(chatID) != text) {
        m_drafts.insert(chatID, text);
        notify();
    }
    write(m_typingCardID, std::optional(chatID));
}

void WozzleDock::endTyping(const QUuid& chatID)
{
    if (m_drafts.remove(chatID) > 0)
        notify();
    if (m_typingCardID == chatID)
        write(m_typingCardID, std::optional<QUuid>());
    // Runs even when there was no draft and no typing card, so each way out of typing through here
    // releases the keyboard.
    call(callbacks.keyboardDone);
}

bool WozzleDock::sendDraft(const QUuid& chatID)
{
    // Read before `endTyping`, which removes the draft. A draft of "  ok " is sent as "ok".
    const QString text = m_drafts.value(chatID).trimmed();
    endTyping(chatID);
    if (text.isEmpty())
        return false;
    call(callbacks.send, text, chatID);
    return true;
}

void WozzleDock::micTapped(const QUuid& chatID) { call(callbacks.mic, chatID); }

void WozzleDock::escape(const QUuid& chatID)
{
    endTyping(chatID);
    call(callbacks.escape, chatID);
}

void WozzleDock::dismiss(const QUuid& chatID)
{
    closeCard();
    call(callbacks.dismiss, chatID);
}

void WozzleDock::send(const QString& text, const QUuid& chatID) { call(callbacks.send, text, chatID); }

void WozzleDock::showMe(const QUuid& chatID)
{
    closeCard();
    call(callbacks.showMe, chatID);
}

void WozzleDock::openFile(const QUrl& file) { call(callbacks.openFile, file); }

void WozzleDock::closeCard()
{
    write(m_typingCardID, std::optional<QUuid>());
    // Resets the hover itself, not just its copy; otherwise the next pointer step would compare
    // against a card that is already closed.
    m_hover.close();
    write(m_hoveredID, std::optional<QUuid>());
    write(m_isHistoryOpen, false);
}

} // namespace velkin
