/*
 * Translates the model's status pill into plain values for QML. Nothing is cached: each getter
 * reads the state when asked, and the state's own signals are passed on as `pillChanged` so that
 * bindings read again.
 */
#include "Home/NotchPillPresenter.h"

#include "Home/NotchState.h"
#include "SharedUI/Colors.h"

namespace velkin {

NotchPillPresenter::NotchPillPresenter(QObject* parent)
    : QObject(parent)
{
}

void NotchPillPresenter::setState(NotchState* state)
{
    if (m_state == state)
        return;
    // Without this, changes of the former state would still be announced here.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state) {
        connect(m_state, &NotchState::pillStyleChanged, this, &NotchPillPresenter::pillChanged);
        connect(m_state, &NotchState::statusPillShownChanged, this, &NotchPillPresenter::pillChanged);
    }
    Q_EMIT stateChanged();
    Q_EMIT pillChanged();
}

bool NotchPillPresenter::showsPill() const
{
    // The other getters ask this first. It covers a missing or destroyed state, and they then
    // dereference the style, so a state that reports a shown pill must have one.
    return m_state && m_state->isShowingStatusPill();
}

QString NotchPillPresenter::label() const
{
    return showsPill() ? m_state->pillStyle()->label : QString();
}

QColor NotchPillPresenter::glowColor() const
{
    return showsPill() ? Colors::fromHexOrBlue(m_state->pillStyle()->glowHex) : QColor(Qt::transparent);
}

QColor NotchPillPresenter::iconColor() const
{
    return showsPill() ? Colors::fromHexOrBlue(m_state->pillStyle()->iconHex) : QColor(Qt::transparent);
}

} // namespace velkin
