/*
 * Turns growth of a counter into a timed sideways offset, with MotionStamp's frames telling
 * bindings to read it again.
 */
#include "SettingsPages/ShakeOffset.h"

#include "Core/Settings/SettingsMotion.h"

namespace velkin {

ShakeOffset::ShakeOffset(QObject* parent)
    : QObject(parent)
{
    connect(&m_motion, &MotionStamp::frame, this, &ShakeOffset::offsetChanged);
}

void ShakeOffset::setClock(FrameClock* clock)
{
    if (clock == m_motion.clock())
        return;
    m_motion.setClock(clock);
    Q_EMIT clockChanged();
}

void ShakeOffset::setCount(int count)
{
    // The first call passes even with 0, the default, so that m_set is recorded. Starting at 5 is
    // still; 6 then shakes, and a drop to 2 doesn't.
    if (m_set && count == m_count)
        return;
    // The count a view starts with is history, not a refusal.
    const bool grew = m_set && count > m_count;
    m_count = count;
    m_set = true;
    Q_EMIT countChanged();
    if (grew)
        m_motion.start(SettingsMotion::shakeSeconds);
}

double ShakeOffset::offset() const
{
    return m_motion.isMoving() ? SettingsMotion::shakeOffset(m_motion.elapsed()) : 0;
}

} // namespace velkin
