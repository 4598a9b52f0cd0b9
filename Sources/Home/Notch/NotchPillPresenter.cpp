/*
 * Gathers five values of a NotchState into one NotchPillChange, which the header's getters and
 * settledAt read. Any of the followed signals rebuilds the whole change, and setChange emits only
 * when it differs.
 */
#include "Home/Notch/NotchPillPresenter.h"

#include "Home/NotchState.h"
#include "Home/NotchStateLink.h"

namespace velkin {

NotchPillPresenter::NotchPillPresenter(QObject* parent)
    : QObject(parent)
{
}

NotchState* NotchPillPresenter::state() const
{
    return m_state;
}

void NotchPillPresenter::setState(NotchState* state)
{
    if (!NotchStateLink::follow(*this, m_state, state,
            { &NotchState::pillStyleChanged, &NotchState::previousPillStyleChanged, &NotchState::pillMotionChanged,
              &NotchState::pillChangedAtChanged, &NotchState::audioLevelChanged },
            [this] { refresh(); }))
        return;
    Q_EMIT stateChanged();
    refresh();
}

void NotchPillPresenter::setChange(const NotchPillChange& change)
{
    if (change == m_change)
        return;
    m_change = change;
    Q_EMIT pillChanged();
}

QDateTime NotchPillPresenter::settledAt() const
{
    // No settling time gives an invalid date, the same case in which moves() is true. The cast
    // cuts to whole milliseconds: 1/60 s would add 16 + 1 = 17.
    const std::optional<QDateTime> settles = NotchPillCurve::settlesAt(m_change);
    // One frame past the settling, so that the settled picture is drawn.
    return settles ? settles->addMSecs(qint64(NotchPillCurve::frameInterval * 1000) + 1) : QDateTime();
}

void NotchPillPresenter::refresh()
{
    // Without a state the last change stays, so one set by hand is kept.
    if (!m_state)
        return;
    setChange({ m_state->pillStyle(), m_state->previousPillStyle(), m_state->pillMotion(),
        m_state->pillChangedAt().value_or(QDateTime()), m_state->audioLevel() });
}

} // namespace velkin
