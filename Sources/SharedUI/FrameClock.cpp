#include "SharedUI/FrameClock.h"

#include <cmath>

namespace velkin {

FrameClock::FrameClock(const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_now(clock.now())
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrameClock::tick);
}

void FrameClock::demand(const QObject* view, bool running, const QDateTime& until, double interval)
{
    m_demands.insert(view, Demand { running, until, interval > 0 ? interval : 1.0 / 60 });
    tick();
}

void FrameClock::release(const QObject* view)
{
    if (m_demands.remove(view))
        schedule();
}

void FrameClock::tick()
{
    m_now = m_clock.now();
    Q_EMIT nowChanged();
    schedule();
}

void FrameClock::schedule()
{
    double interval = 0;
    for (const Demand& demand : std::as_const(m_demands)) {
        const bool ticks = demand.running || (demand.until.isValid() && m_now < demand.until);
        if (ticks && (interval == 0 || demand.interval < interval))
            interval = demand.interval;
    }
    if (interval == 0) {
        m_timer.stop();
        return;
    }
    m_timer.setInterval(std::max(1, int(std::lround(interval * 1000))));
    if (!m_timer.isActive())
        m_timer.start();
}

} // namespace velkin
