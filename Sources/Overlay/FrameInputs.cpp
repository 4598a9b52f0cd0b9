/*
 * Holds the inputs of a drawing, ignores writes of an equal value, and moves its one change
 * connection along with the state.
 */
#include "Overlay/FrameInputs.h"

namespace velkin {

FrameInputs::FrameInputs(QObject& owner, std::function<void()> refresh)
    : m_owner(owner)
    , m_refresh(std::move(refresh))
{
}

bool FrameInputs::setState(BuddyState* state)
{
    if (m_state == state)
        return false;
    // Otherwise the old state's changes would go on calling the refresh after the swap.
    QObject::disconnect(m_stateChanges);
    m_state = state;
    if (state)
        m_stateChanges = QObject::connect(state, &BuddyState::changed, &m_owner, [this] { m_refresh(); });
    return true;
}

bool FrameInputs::setDisplayID(double displayID)
{
    if (m_displayID == displayID)
        return false;
    m_displayID = displayID;
    return true;
}

bool FrameInputs::setNow(const QDateTime& now)
{
    if (m_now == now)
        return false;
    m_now = now;
    return true;
}

} // namespace velkin
