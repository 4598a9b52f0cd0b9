#include "SharedUI/FrameClock.h"

#include <cmath>
#include <limits>
#include <utility>

namespace velkin {

FrameClock::FrameClock(const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_now(clock.now())
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrameClock::tick);
}

void FrameClock::demand(
    const QObject* view, bool running, const QDateTime& until, double interval, const QDateTime& at)
{
    m_demands.insert(view, Demand { running, until, interval > 0 ? interval : 1.0 / 60, at });
    // A view that starts as a frame is told (made by a loader, shown by a
    // change of that frame) takes the time just told; read again at once,
    // a newer time would reach views still taking in the last one, a binding
    // loop to QML. Its next frames come once the telling is over.
    if (m_telling)
        return;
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
    const bool telling = std::exchange(m_telling, true);
    Q_EMIT nowChanged();
    m_telling = telling;
    schedule();
}

void FrameClock::schedule()
{
    double interval = 0;
    QDateTime wake;
    for (const Demand& demand : std::as_const(m_demands)) {
        const bool ticks = demand.running || (demand.until.isValid() && m_now < demand.until);
        if (ticks && (interval == 0 || demand.interval < interval))
            interval = demand.interval;
        if (demand.at.isValid() && m_now < demand.at && (!wake.isValid() || demand.at < wake))
            wake = demand.at;
    }
    int milliseconds = interval > 0 ? std::max(1, int(std::lround(interval * 1000))) : 0;
    if (wake.isValid()) {
        // Rounded up, so that the frame is never drawn just before the moment.
        const auto untilWake = int(std::min<qint64>(m_now.msecsTo(wake) + 1, std::numeric_limits<int>::max()));
        milliseconds = milliseconds > 0 ? std::min(milliseconds, untilWake) : untilWake;
    }
    if (milliseconds == 0) {
        m_timer.stop();
        return;
    }
    m_timer.start(milliseconds);
}

} // namespace velkin
