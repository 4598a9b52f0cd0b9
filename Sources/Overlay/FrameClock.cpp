/*
 * Refreshes the current time with a precise timer, only while something needs it. Changes of
 * `running` or `until` go through tick() like a timeout does: it takes the time, then schedule()
 * starts, keeps or stops the timer.
 */
#include "Overlay/FrameClock.h"

#include <cmath>

namespace velkin {

FrameClock::FrameClock(QObject* parent)
    : QObject(parent)
    , m_now(QDateTime::currentDateTimeUtc())
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrameClock::tick);
}

void FrameClock::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
    tick();
}

void FrameClock::setUntil(const QDateTime& until)
{
    if (m_until == until)
        return;
    m_until = until;
    Q_EMIT untilChanged();
    tick();
}

void FrameClock::setInterval(double seconds)
{
    // Written this way round, the test also refuses NaN.
    if (m_interval == seconds || !(seconds > 0))
        return;
    m_interval = seconds;
    Q_EMIT intervalChanged();
    schedule();
}

void FrameClock::tick()
{
    m_now = QDateTime::currentDateTimeUtc();
    Q_EMIT nowChanged();
    schedule();
}

void FrameClock::schedule()
{
    // The tick that first reaches `until` has already been announced when the timer stops here.
    const bool ticks = m_running || (m_until.isValid() && m_now < m_until);
    if (!ticks) {
        m_timer.stop();
        return;
    }
    m_timer.setInterval(std::max(1, int(std::lround(m_interval * 1000))));
    if (!m_timer.isActive())
        m_timer.start();
}

} // namespace velkin
