/*
 * Samples a flight path against the clock, one sleep per frame, until the path's duration has
 * passed. Each run() holds its own token, so cancel() or a newer run() stops an older loop when
 * its sleep ends, before it hands out another sample.
 */
#include "Overlay/FlightDriver.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace velkin {

FlightDriver::FlightDriver(const Clock& clock, Sleeper& sleeper, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_sleeper(sleeper)
{
}

QCoro::Task<void> FlightDriver::run(FlightPath path, double frameInterval,
                                    std::function<void(const FlightSample&)> onSample)
{
    cancel();
    const CancelToken flight;
    m_current = flight;
    m_isFlying = true;
    const QDateTime start = m_clock.now();
    const double interval = std::isfinite(frameInterval) && frameInterval > 0 ? frameInterval : 1.0 / 60;
    // 1/60 s rounds to 17 ms; the floor of 1 ms keeps a tiny interval from spinning the loop.
    const std::chrono::milliseconds frame(std::max(1L, std::lround(interval * 1000)));
    QPointer guard(this);
    while (true) {
        co_await m_sleeper.sleep(frame, flight);
        // The driver may have been destroyed during the sleep, so this comes before a member is
        // touched.
        if (!guard || flight.isCancelled())
            co_return;
        const double elapsed = double(start.msecsTo(m_clock.now())) / 1000;
        // A duration that is not a number ends the flight on its first frame.
        const bool isOver = !(elapsed < path.duration());
        onSample(path.sample(isOver ? path.duration() : elapsed));
        if (isOver) {
            m_isFlying = false;
            co_return;
        }
    }
}

void FlightDriver::cancel()
{
    m_current.cancel();
    m_isFlying = false;
}

} // namespace velkin
