/*
 * Passes the sidebar's clicks and menu choices on to the followed state, and works out what its
 * rows and logo look like at a given time. Chat ids arrive as text and go through idOf first, so a
 * malformed id or a missing state makes an action do nothing. The time-based answers are plain
 * functions of the times passed in, so the caller must ask again as time moves. Separately,
 * refresh compares the state's page and mascot style with the last ones seen and acts only on a
 * difference.
 */
#include "Home/Chat/HomeSidebarPresenter.h"

#include "Core/HomeLayout/BlinkSchedule.h"
#include "Core/HomeLayout/ChatRowMenu.h"
#include "Core/HomeLayout/HomeTiming.h"
#include "Core/HomeLayout/RowInsertCurve.h"
#include "Core/HomeLayout/ScreenReaderNotes.h"
#include "Core/Notch/NotchCopy.h"
#include "Core/Settings/SettingsWords.h"
#include "Home/NotchState.h"

#include <algorithm>

namespace velkin {

namespace {

// Every opening of home blinks the logo in the same pattern.
constexpr quint64 logoSeed = 1;

} // namespace

HomeSidebarPresenter::HomeSidebarPresenter(QObject* parent)
    : QObject(parent)
{
}

NotchState* HomeSidebarPresenter::state() const
{
    return m_state;
}

void HomeSidebarPresenter::setState(NotchState* state)
{
    if (!NotchStateLink::follow(
            *this, m_state, state,
            { &NotchState::homePageChanged, &NotchState::storeChanged, &NotchState::buddyStyleChanged },
            [this] { refresh(); }))
        return;
    // Recorded before refresh runs, so that pageMayHaveChanged finds no difference: taking on a
    // state does not count as going to a page and leaves its search alone.
    m_page = m_state ? std::optional(m_state->page()) : std::nullopt;
    Q_EMIT stateChanged();
    refresh();
}

void HomeSidebarPresenter::refresh()
{
    pageMayHaveChanged();
    // Without a state the style falls back to the same one the member starts with.
    const auto style = m_state ? MascotEnums::Style(m_state->buddyStyle()) : MascotEnums::Style::DreamyCloud;
    if (style == m_mascotStyle)
        return;
    m_mascotStyle = style;
    Q_EMIT mascotStyleChanged();
}

void HomeSidebarPresenter::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    Q_EMIT reduceMotionChanged();
}

bool HomeSidebarPresenter::isLogoFlat(const QDateTime& now) const
{
    if (!m_state || !now.isValid())
        return false;
    // With no opening recorded the count starts at now, so the pattern is read at 0 seconds. An
    // opening 1500 ms ago reads it at 1.5.
    const QDateTime start = m_state->homeOpenedAt().value_or(now);
    return BlinkSchedule::logo(logoSeed).isClosed(start.msecsTo(now) / 1000.0);
}

void HomeSidebarPresenter::pageMayHaveChanged()
{
    if (!m_state)
        return;
    const HomePage page = m_state->page();
    if (m_page == page)
        return;
    // Stored before the call below: should that call raise a signal that leads back here, the
    // pages already match and it ends at once.
    m_page = page;
    m_state->clearSearchIfHidingPage();
}

QString HomeSidebarPresenter::searchPrompt()
{
    return QStringLiteral("Search");
}

QString HomeSidebarPresenter::newChatTip()
{
    return QStringLiteral("New chat");
}

QString HomeSidebarPresenter::appsLabel()
{
    return NotchCopy::apps();
}

QString HomeSidebarPresenter::shortcutsTip()
{
    return QStringLiteral("Shortcuts");
}

QString HomeSidebarPresenter::settingsTip()
{
    return QStringLiteral("Settings");
}

QString HomeSidebarPresenter::quitTip()
{
    return QStringLiteral("Quit Velkin");
}

QString HomeSidebarPresenter::unarchiveLabel()
{
    return ChatRowMenu::label(ChatRowMenu::Action::Unarchive);
}

QString HomeSidebarPresenter::unarchiveName(const QString& title)
{
    return SettingsWords::labelFor(unarchiveLabel(), title);
}

QString HomeSidebarPresenter::chatsName()
{
    return QStringLiteral("Chats");
}

void HomeSidebarPresenter::logoClicked()
{
    if (m_state)
        m_state->showEmptyState();
}

void HomeSidebarPresenter::newChatClicked()
{
    // Unlike the logo, this does nothing while the tour runs, so the two handlers can't be merged.
    if (m_state && !m_state->isHomeTourRunning())
        m_state->showEmptyState();
}

void HomeSidebarPresenter::openApps()
{
    if (m_state)
        m_state->openSettings(SettingsPage::Integrations);
}

void HomeSidebarPresenter::openSettings()
{
    if (m_state)
        m_state->openSettings(SettingsPage::General);
}

std::optional<QUuid> HomeSidebarPresenter::idOf(const QString& chatID)
{
    // QUuid::fromString gives the null id for text it can't parse, so the null id itself also
    // counts as no chat.
    const QUuid id = QUuid::fromString(chatID);
    if (id.isNull())
        return std::nullopt;
    return id;
}

void HomeSidebarPresenter::openChat(const QString& chatID, const QString& title)
{
    const auto id = idOf(chatID);
    if (!id || !m_state)
        return;
    m_state->openChat(*id);
    // The title is the caller's and is not checked against the chat with that id.
    Q_EMIT noted(ScreenReaderNotes::chatOpened(title));
}

void HomeSidebarPresenter::hoverChat(const QString& chatID, bool entered)
{
    const auto id = idOf(chatID);
    if (!id || !m_state)
        return;
    // The order of events between two rows doesn't matter: if B is entered before A is left, the
    // hovered id is already B's and A's leaving changes nothing.
    if (entered)
        m_state->setHoveredChatID(id);
    else if (m_state->hoveredChatID() == id)
        m_state->setHoveredChatID(std::nullopt);
}

void HomeSidebarPresenter::unarchive(const QString& chatID)
{
    if (const auto id = idOf(chatID); id && m_state)
        m_state->unarchiveChat(*id);
}

QString HomeSidebarPresenter::rowDescription(const QString& time, const QString& preview) const
{
    QStringList parts { time, preview };
    // Without this an empty time would leave a stray separator: "" and "Hello" would read ",
    // Hello" where "Hello" is wanted.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

// chooseFromMenu finds an action by its position in this same list, so labels must stay one for
// one with ChatRowMenu::actions.
QStringList HomeSidebarPresenter::menu(bool isArchived, bool isPinned, bool hasUnread) const
{
    QStringList labels;
    for (const ChatRowMenu::Action action : ChatRowMenu::actions(isArchived, isPinned, hasUnread))
        labels.append(ChatRowMenu::label(action));
    return labels;
}

void HomeSidebarPresenter::chooseFromMenu(
    const QString& chatID, bool isArchived, bool isPinned, bool hasUnread, int index)
{
    const auto id = idOf(chatID);
    // The list is built again from the flags, so the caller must pass those the menu was shown
    // with. Other flags could put a different action at the same index.
    const QList<ChatRowMenu::Action> actions = ChatRowMenu::actions(isArchived, isPinned, hasUnread);
    // QList does not tolerate an index out of range, so one below 0 or equal to the size ends
    // here.
    if (!id || !m_state || index < 0 || index >= actions.size())
        return;
    using Action = ChatRowMenu::Action;
    const Action action = actions[index];
    switch (action) {
    case Action::Pin:
        m_state->pinChat(*id);
        break;
    case Action::Unpin:
        m_state->unpinChat(*id);
        break;
    case Action::MarkRead:
        m_state->markChatRead(*id);
        break;
    case Action::MarkUnread:
        m_state->markChatUnread(*id);
        break;
    case Action::Rename:
        m_state->beginRename(*id, NotchState::RenameSite::Row);
        break;
    case Action::Archive:
        m_state->archiveChat(*id);
        break;
    case Action::Unarchive:
        m_state->unarchiveChat(*id);
        break;
    case Action::Delete:
        m_state->requestDelete(*id);
        break;
    }
    // An empty text means there is nothing to announce for this action.
    if (const QString done = ScreenReaderNotes::menuActionDone(action); !done.isEmpty())
        Q_EMIT noted(done);
}

double HomeSidebarPresenter::elapsed(const QDateTime& createdAt, const QDateTime& now) const
{
    // With a time missing the full length of the arrival is returned, so the row counts as having
    // arrived and does not start its animation.
    if (!createdAt.isValid() || !now.isValid())
        return HomeTiming::rowInsert;
    // A chat created after now, say by 200 ms, gives 0 and not -0.2, which holds the row at the
    // start of its arrival.
    return std::max(createdAt.msecsTo(now) / 1000.0, 0.0);
}

double HomeSidebarPresenter::arrivalOpacity(const QDateTime& createdAt, const QDateTime& now) const
{
    return RowInsertCurve::opacity(elapsed(createdAt, now), m_reduceMotion);
}

double HomeSidebarPresenter::arrivalOffset(const QDateTime& createdAt, const QDateTime& now) const
{
    return RowInsertCurve::offsetY(elapsed(createdAt, now), m_reduceMotion);
}

QDateTime HomeSidebarPresenter::arrivalEnds(const QDateTime& createdAt) const
{
    // Seconds become whole milliseconds, rounded because a product just under a whole number would
    // otherwise lose one. A length of 0.25 would add 250.
    return createdAt.addMSecs(qRound64(HomeTiming::rowInsert * 1000));
}

} // namespace velkin
