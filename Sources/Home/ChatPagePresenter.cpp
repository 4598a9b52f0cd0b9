/*
 * Keeps a comparable copy of the row for the chat on the current page and notifies QML only when
 * that copy or the mascot style differs. The state's signals lead to refresh(), which rebuilds the
 * row from the store. chatID() reads its id back from the same copy, so a click or a scroll acts
 * on the chat last announced to QML. What the user does is passed on to the state or its store.
 */
#include "Home/ChatPagePresenter.h"

#include "Core/HomeLayout/ChatRowMenu.h"
#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/LinkedText.h"
#include "Home/NotchState.h"

#include <algorithm>

namespace velkin {

ChatPagePresenter::ChatPagePresenter(QObject* parent)
    : QObject(parent)
{
}

ChatPagePresenter::~ChatPagePresenter()
{
    // The state may be gone before this presenter; the QPointer then reads null and nothing is
    // reported.
    if (const auto id = chatID(); id && m_state)
        m_state->chatViewDisappeared(*id);
}

NotchState* ChatPagePresenter::state() const
{
    return m_state;
}

void ChatPagePresenter::setState(NotchState* state)
{
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::storeChanged, &NotchState::homePageChanged, &NotchState::buddyStyleChanged },
            [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

std::optional<QUuid> ChatPagePresenter::chatID() const
{
    // Checked before parsing: an empty string would parse to a null id, and the optional would
    // still count as holding a chat.
    if (m_chat.chatID.isEmpty())
        return std::nullopt;
    return QUuid::fromString(m_chat.chatID);
}

QString ChatPagePresenter::titleTooltip() const
{
    return m_chat.isWozzle ? QStringLiteral("Details") : QStringLiteral("Rename");
}

QString ChatPagePresenter::archivedLabel()
{
    return QStringLiteral("Archived");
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
    // Cuts first and adds the links afterwards, so the limit counts the message's own characters
    // and the cut cannot fall inside a tag.
    return LinkedText::html(shownText(text), (isUser ? HomeInk::userLink : HomeInk::agentLink).toString());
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

void ChatPagePresenter::scrolled(double distanceFromBottom, const QString& topMessageID)
{
    const auto id = chatID();
    if (!m_state || !id)
        return;
    // The comparison is strict: a distance exactly at the threshold still counts as being at the
    // end.
    const bool scrolledUp = distanceFromBottom > HomeLayout::scrolledUpThreshold;
    m_state->setChatPositioned(*id);
    m_state->setChatScrolledUp(scrolledUp, *id);
    const QUuid top = QUuid::fromString(topMessageID);
    // A reading place is given only when scrolled up with a first row whose id parses; at the end
    // of the list, or with an empty id, none is.
    m_state->noteReading(*id, scrolledUp && !top.isNull() ? std::optional(top) : std::nullopt);
}

void ChatPagePresenter::refresh()
{
    if (!m_state)
        return;
    // Stays a default row when the page has no chat, there is no store, or the store no longer
    // holds the id.
    ChatRow row;
    const auto page = m_state->page().chatID();
    if (const auto& store = m_state->store(); store && page) {
        const auto& chats = store->chats();
        const auto chat = std::ranges::find_if(chats, [&](const Chat& c) { return c.id == *page; });
        if (chat != chats.end())
            row = ChatRow::make(*chat, m_state->mood(*chat), QDateTime(), Calendar(QTimeZone::utc()));
    }
    const auto style = MascotEnums::Style(m_state->buddyStyle());
    if (row == m_chat && style == m_mascotStyle)
        return;
    // Both fields are set before the signal, because bindings read the getters again while it is
    // emitted.
    m_chat = row;
    m_mascotStyle = style;
    Q_EMIT chatChanged();
}

} // namespace velkin
