/*
 * Blends between two scroll offsets by the motion's elapsed time, passing its frames on as
 * position changes until arrival or stop().
 */
#include "SettingsPages/PageScroll.h"

#include "Core/Settings/SettingsMotion.h"

namespace velkin {

PageScroll::PageScroll(QObject* parent)
    : QObject(parent)
{
    connect(&m_motion, &MotionStamp::frame, this, &PageScroll::moved);
}

void PageScroll::setClock(FrameClock* clock)
{
    if (clock == m_motion.clock())
        return;
    m_motion.setClock(clock);
    Q_EMIT clockChanged();
}

double PageScroll::position() const
{
    if (!m_motion.isMoving())
        return m_to;
    return m_from + (m_to - m_from) * SettingsMotion::scrollTravel(m_motion.elapsed());
}

void PageScroll::scroll(double from, double to)
{
    m_from = from;
    m_to = to;
    // Set before the start, which without a clock emits its only frame at once; moved() would
    // otherwise ignore it.
    m_gliding = true;
    m_motion.start(SettingsMotion::scrollSeconds);
}

void PageScroll::stop()
{
    m_gliding = false;
}

void PageScroll::moved()
{
    if (!m_gliding)
        return;
    Q_EMIT positionChanged();
    if (!m_motion.isMoving()) {
        // Cleared first, so that a handler of arrived() can begin another scroll.
        m_gliding = false;
        Q_EMIT arrived();
    }
}

} // namespace velkin
