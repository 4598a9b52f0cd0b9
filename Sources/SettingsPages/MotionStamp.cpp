/*
 * Times one motion against a frame clock: start() notes the clock's time and demands frames, each
 * tick is passed on as frame(), and the first tick past the length gives the demand back.
 */
#include "SettingsPages/MotionStamp.h"

#include <limits>

namespace velkin {

namespace {

constexpr double frameInterval = 1.0 / 60;

} // namespace

MotionStamp::MotionStamp(QObject* parent)
    : QObject(parent)
{
}

MotionStamp::~MotionStamp()
{
    if (m_clock)
        m_clock->release(this);
}

void MotionStamp::setClock(FrameClock* clock)
{
    if (m_clock == clock)
        return;
    // Releases the demand on the old clock while m_clock still points to it.
    end();
    m_clock = clock;
}

void MotionStamp::start(double length)
{
    if (!m_clock) {
        m_start.reset();
        Q_EMIT frame();
        return;
    }
    // The clock is read afresh: its `now` rests while nothing moves.
    m_clock->tick();
    m_start = m_clock->now();
    m_length = length;
    if (!m_ticks)
        m_ticks = connect(m_clock, &FrameClock::nowChanged, this, &MotionStamp::ticked);
    // The extra millisecond puts the deadline past the length: 0.25 seconds asks for 251 ms.
    m_clock->demand(this, false, m_start->addMSecs(qint64(length * 1000) + 1), frameInterval);
    Q_EMIT frame();
}

double MotionStamp::elapsed() const
{
    if (!m_start || !m_clock)
        return std::numeric_limits<double>::infinity();
    return double(m_start->msecsTo(m_clock->now())) / 1000;
}

bool MotionStamp::isMoving() const
{
    return elapsed() < m_length;
}

void MotionStamp::ticked()
{
    Q_EMIT frame();
    // Asked after the signal, so a motion restarted by a listener keeps its frames.
    if (!isMoving())
        end();
}

void MotionStamp::end()
{
    disconnect(m_ticks);
    m_ticks = {};
    if (m_clock)
        m_clock->release(this);
}

} // namespace velkin
