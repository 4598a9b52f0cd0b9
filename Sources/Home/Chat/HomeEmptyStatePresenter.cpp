/*
 * Turns a followed notch state, the time and the column's height into what the empty home page
 * shows. Changes to the state or the time run through refresh, which rebuilds both texts and
 * signals when either differs. The height takes its own path: blockTop is worked out from it on
 * each read and needs no state.
 */
#include "Home/Chat/HomeEmptyStatePresenter.h"

#include "Core/Chats/ChatText.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/Input/ShortcutHints.h"
#include "Core/Support/Calendar.h"
#include "Home/NotchState.h"

#include <algorithm>

namespace velkin {

HomeEmptyStatePresenter::HomeEmptyStatePresenter(QObject* parent)
    : QObject(parent)
{
}

NotchState* HomeEmptyStatePresenter::state() const
{
    return m_state;
}

void HomeEmptyStatePresenter::setState(NotchState* state)
{
    // A false answer from follow ends the call here, with neither a signal nor a refresh.
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::fullNameChanged, &NotchState::settingsModelChanged },
            [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

void HomeEmptyStatePresenter::setNow(const QDateTime& now)
{
    if (m_now == now)
        return;
    m_now = now;
    Q_EMIT nowChanged();
    refresh();
}

void HomeEmptyStatePresenter::setColumnHeight(double height)
{
    if (m_columnHeight == height)
        return;
    m_columnHeight = height;
    Q_EMIT columnHeightChanged();
}

QString HomeEmptyStatePresenter::pillTitle()
{
    return QStringLiteral("Hi, how can I help ^_^?");
}

double HomeEmptyStatePresenter::blockTop() const
{
    return HomeLayout::emptyStateOffset(m_columnHeight);
}

void HomeEmptyStatePresenter::refresh()
{
    // With no state the last texts stay as they were.
    if (!m_state)
        return;
    // An invalid time gives an empty greeting, while the hint needs no time.
    const QString greeting
        = m_now.isValid() ? ChatText::greeting(m_state->fullName(), m_now, Calendar::system()) : QString();
    const QString hint = ShortcutHints::emptyState(m_state->binding(ShortcutAction::PushToTalk));
    if (greeting == m_greeting && hint == m_hint)
        return;
    m_greeting = greeting;
    m_hint = hint;
    Q_EMIT textsChanged();
}

} // namespace velkin
