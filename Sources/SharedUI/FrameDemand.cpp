/*
 * Holds one view's wishes for frames and hands them to its clock as a whole. Each setter that
 * changes a value ends in update, which replaces the clock's earlier entry for this object. The
 * clock's nowChanged is passed on as this object's own, so bindings to now follow its ticks.
 */
#include "SharedUI/FrameDemand.h"

namespace velkin {

FrameDemand::FrameDemand(QObject* parent)
    : QObject(parent)
{
}

FrameDemand::~FrameDemand()
{
    // The pointer clears itself when the clock is destroyed first.
    if (m_clock)
        m_clock->release(this);
}

void FrameDemand::setClock(FrameClock* clock)
{
    if (m_clock == clock)
        return;
    if (m_clock) {
        m_clock->release(this);
        disconnect(m_ticks);
    }
    m_clock = clock;
    if (m_clock)
        m_ticks = connect(m_clock, &FrameClock::nowChanged, this, &FrameDemand::nowChanged);
    Q_EMIT clockChanged();
    update();
}

void FrameDemand::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
    update();
}

void FrameDemand::setUntil(const QDateTime& until)
{
    // In UTC, like the clock's time, which it is compared with at every frame.
    const QDateTime utc = until.toUTC();
    if (m_until == utc)
        return;
    m_until = utc;
    Q_EMIT untilChanged();
    update();
}

void FrameDemand::setInterval(double seconds)
{
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (m_interval == seconds || !(seconds > 0))
        return;
    m_interval = seconds;
    Q_EMIT intervalChanged();
    update();
}

void FrameDemand::setAt(const QDateTime& at)
{
    const QDateTime utc = at.toUTC();
    if (m_at == utc)
        return;
    m_at = utc;
    Q_EMIT atChanged();
    update();
}

QDateTime FrameDemand::now() const
{
    return m_clock ? m_clock->now() : QDateTime();
}

void FrameDemand::update()
{
    // Without a clock nothing ticks, so bindings are told here that now has become invalid.
    if (m_clock)
        m_clock->demand(this, m_running, m_until, m_interval, m_at);
    else
        Q_EMIT nowChanged();
}

} // namespace velkin
