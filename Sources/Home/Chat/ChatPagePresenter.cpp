/*
 * Presents the open chat to its page: title, renaming, links, scroll position and newly arrived
 * messages. It keeps a row snapshot of the chat, which refresh() remakes when the state changes,
 * and most other methods find their chat through that snapshot's ID. The list places itself
 * between beginPositioning() and positioned(); until then scroll requests wait and scrolling is
 * not noted as reading. Lasting facts, such as the reading position, live in the notch state,
 * while the last message seen and the last reply noted are remembered here.
 */
#include "Home/Chat/ChatPagePresenter.h"

#include "Core/HomeLayout/ChatRowMenu.h"
#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/LinkedText.h"
#include "Core/HomeLayout/TypingDots.h"
#include "Home/Chat/MessageLink.h"
#include "Home/NotchState.h"

#include <algorithm>

namespace velkin {

ChatPagePresenter::ChatPagePresenter(QObject* parent)
    : QObject(parent)
{
}

ChatPagePresenter::~ChatPagePresenter()
{
    // Tells the state that the page is gone, which takes both a state and a chat to name.
    if (const auto id = chatID(); id && m_state)
        m_state->chatViewDisappeared(*id);
}

NotchState* ChatPagePresenter::state() const
{
    return m_state;
}

void ChatPagePresenter::setState(NotchState* state)
{
    // Nothing further is connected or announced unless follow() returns true. The connections
    // below use m_state, so they have to come after it.
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::storeChanged, &NotchState::homePageChanged, &NotchState::buddyStyleChanged },
            [this] { refresh(); }))
        return;
    if (m_state) {
        connect(m_state, &NotchState::renamingChatIDChanged, this, &ChatPagePresenter::renamingChanged);
        connect(m_state, &NotchState::renameSiteChanged, this, &ChatPagePresenter::renamingChanged);
        connect(m_state, &NotchState::jumpRingStartedAtChanged, this, &ChatPagePresenter::jumpRingStartedAtChanged);
        connect(m_state, &NotchState::scrollToMessageIDChanged, this, &ChatPagePresenter::takeScrollRequest);
        connect(m_state, &NotchState::chatActivityChanged, this, [this] {
            // Activity may change before refresh() has taken up a newly opened chat. Without the
            // ID check, an old reply there could be noted as new.
            if (const Chat* chat = m_state->currentChat(); chat && chatID() == chat->id)
                noteReply(*chat);
        });
    }
    Q_EMIT stateChanged();
    refresh();
    // refresh() emits this only when the chat differs, but a new state can change the answer for
    // the same chat.
    Q_EMIT renamingChanged();
    Q_EMIT jumpRingStartedAtChanged();
}

std::optional<QUuid> ChatPagePresenter::chatID() const
{
    if (m_chat.chatID.isEmpty())
        return std::nullopt;
    return QUuid::fromString(m_chat.chatID);
}

QString ChatPagePresenter::titleTooltip() const
{
    return m_chat.isWozzle ? QStringLiteral("Details") : QStringLiteral("Rename");
}

bool ChatPagePresenter::isRenamingTitle() const
{
    const auto id = chatID();
    return m_state && id && m_state->isRenaming(*id, NotchState::RenameSite::Header);
}

QDateTime ChatPagePresenter::jumpRingStartedAt() const
{
    // A null date stands for no ring, with or without a state.
    return m_state ? m_state->jumpRingStartedAt().value_or(QDateTime()) : QDateTime();
}

QString ChatPagePresenter::archivedLabel()
{
    return QStringLiteral("Archived");
}

QString ChatPagePresenter::messagesName()
{
    return QStringLiteral("Messages");
}

QString ChatPagePresenter::jumpName()
{
    return QStringLiteral("Jump to bottom");
}

QString ChatPagePresenter::unarchiveLabel()
{
    return ChatRowMenu::label(ChatRowMenu::Action::Unarchive);
}

QString ChatPagePresenter::shownText(const QString& text) const
{
    // Laying out a message of a megabyte would stall the window for minutes;
    // the row shows its start and the store keeps the whole of it.
    return text.size() > HomeLayout::bubbleTextLimit ? text.left(HomeLayout::bubbleTextLimit) + QChar(0x2026) : text;
}

QString ChatPagePresenter::richText(const QString& text, bool isUser) const
{
    return LinkedText::html(shownText(text), (isUser ? HomeInk::userLink : HomeInk::agentLink).toString());
}

QVariantList ChatPagePresenter::links(const QString& text) const
{
    // Links are found in the shortened text that richText() also shows, so their start and length
    // fit what is on screen.
    const QString shown = shownText(text);
    QVariantList links;
    for (const LinkedText::Link& link : LinkedText::links(shown)) {
        links.append(QVariant::fromValue(MessageLink { int(link.start), int(link.length), shown.mid(link.start, link.length),
            QString::fromUtf8(link.url.toEncoded()) }));
    }
    return links;
}

void ChatPagePresenter::openLink(const QString& link)
{
    if (m_state)
        m_state->openLink(link);
}

void ChatPagePresenter::titleClicked()
{
    const auto id = chatID();
    if (!m_state || !id)
        return;
    // Clicking a Wozzle's title opens or closes the profile; any other chat's title starts a
    // rename in the header.
    if (!m_chat.isWozzle)
        m_state->beginRename(*id, NotchState::RenameSite::Header);
    else if (m_state->isWozzleProfileOpen())
        m_state->closeProfile();
    else
        m_state->openProfile();
}

void ChatPagePresenter::unarchive()
{
    if (const auto id = chatID(); m_state && id && m_state->store())
        m_state->store()->unarchive(*id);
}

bool ChatPagePresenter::isPositioned() const
{
    const auto id = chatID();
    // The state holds the one positioned chat, so after a switch this stays false until the new
    // chat has been placed.
    return m_state && id && m_state->chatPositioned() == id;
}

void ChatPagePresenter::beginPositioning()
{
    // The list may hear of a new chat before this presenter does.
    refresh();
    // Cleared after the refresh above, so that from here on chatID() names the new chat and its
    // first jumps are not taken for reading.
    if (m_state)
        m_state->setChatPositioned(std::nullopt);
}

QString ChatPagePresenter::takeScrollTarget()
{
    // Without a chat the target is not taken, so it stays in the state for later.
    const auto target = m_state && chatID() ? m_state->takeScrollTarget() : std::nullopt;
    return target ? target->toString(QUuid::WithoutBraces) : QString();
}

QString ChatPagePresenter::restoreReadingPosition()
{
    const auto id = chatID();
    const auto reading = m_state && id ? m_state->restoreReadingPosition(*id) : std::nullopt;
    return reading ? reading->toString(QUuid::WithoutBraces) : QString();
}

void ChatPagePresenter::positioned()
{
    const auto id = chatID();
    if (!m_state || !id)
        return;
    m_state->setChatPositioned(*id);
    // Must follow the line above, since a request is only passed on once the chat is positioned.
    // This picks up one that came in during positioning.
    takeScrollRequest();
}

void ChatPagePresenter::takeScrollRequest()
{
    // Before the list has its first place, that place is the request.
    if (!isPositioned() || !m_state->scrollToMessageID())
        return;
    Q_EMIT scrollRequested(takeScrollTarget());
}

void ChatPagePresenter::scrolled(const QString& rowsChatID, double distanceFromBottom, const QString& topMessageID)
{
    const auto id = chatID();
    // A report about another chat's rows, as can come during a switch, is dropped rather than
    // stored under the chat now shown.
    if (!m_state || !id || rowsChatID != m_chat.chatID)
        return;
    // A distance exactly at the threshold still counts as being at the bottom.
    const bool scrolledUp = distanceFromBottom > HomeLayout::scrolledUpThreshold;
    m_state->setChatScrolledUp(scrolledUp, *id);
    // The jumps of the first positioning are not the user reading.
    if (!isPositioned())
        return;
    const QUuid top = QUuid::fromString(topMessageID);
    // At the bottom, or when the top row's ID does not parse, no message is passed as the reading
    // position.
    m_state->noteReading(*id, scrolledUp && !top.isNull() ? std::optional(top) : std::nullopt);
}

double ChatPagePresenter::typingDotOpacity(int dot, const QDateTime& now) const
{
    // The dots pulse on the wall clock, so a page rebuilt keeps their beat.
    return TypingDots::opacity(dot, double(now.toMSecsSinceEpoch() % 3'600'000) / 1000);
}

void ChatPagePresenter::noteLastMessage(const Chat& chat)
{
    const auto last = chat.messages.isEmpty() ? std::nullopt : std::optional(chat.messages.constLast().id);
    // IDs are compared, not text, so a reply that grows within one message lands once. In a chat
    // that was empty, the first message differs from no ID and counts as landed.
    const bool landed = last && m_lastMessageID != last;
    // Stored before the state is told, so that a refresh set off by that call does not report the
    // message again.
    m_lastMessageID = last;
    if (landed)
        m_state->chatMessageLanded(chat.messages.constLast().role);
}

void ChatPagePresenter::noteReply(const Chat& chat)
{
    // A reply still being written is not noted. The chatActivityChanged connection calls this
    // again when the activity changes, so the finished text can be noted then.
    if (chat.messages.isEmpty() || m_state->isBusyHere())
        return;
    const ConversationMessage& last = chat.messages.constLast();
    if (last.role != ConversationMessage::Role::Assistant || last.isNote || last.text.isEmpty()
        || m_notedReplyID == last.id)
        return;
    // Marked only once there is text to give, so an empty reply still gets its turn when its text
    // arrives. Later refreshes then find the ID and stay silent.
    m_notedReplyID = last.id;
    Q_EMIT noted(last.text);
}

void ChatPagePresenter::refresh()
{
    if (!m_state)
        return;
    ChatRow row;
    if (const Chat* chat = m_state->currentChat()) {
        // A null date is passed instead of the current time, so that time passing does not by
        // itself make the row differ from the snapshot.
        row = ChatRow::make(*chat, m_state->mood(*chat), QDateTime(), Calendar(QTimeZone::utc()));
        if (row.chatID == m_chat.chatID) {
            noteLastMessage(*chat);
            noteReply(*chat);
        } else {
            // For a newly opened chat the last message is only remembered, so that its history is
            // neither landed nor noted as if it had just arrived.
            m_lastMessageID = chat->messages.isEmpty() ? std::nullopt : std::optional(chat->messages.constLast().id);
            m_notedReplyID = m_lastMessageID;
        }
    }
    const auto style = MascotEnums::Style(m_state->buddyStyle());
    // This comes after the messages are looked at, since one may arrive without changing the row
    // or the style.
    if (row == m_chat && style == m_mascotStyle)
        return;
    // Compared before the snapshot is overwritten; afterwards the two IDs would always match.
    const bool otherChat = row.chatID != m_chat.chatID;
    m_chat = row;
    m_mascotStyle = style;
    Q_EMIT chatChanged();
    // Whether the title is being renamed depends on the chat's ID, so another chat can change it
    // without any rename signal from the state.
    if (otherChat)
        Q_EMIT renamingChanged();
}

} // namespace velkin
