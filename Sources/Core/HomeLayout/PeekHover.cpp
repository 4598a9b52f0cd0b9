/*
 * Runs the peek through four phases. Pointer events only change the phase and note the time; tick
 * measures the wait and makes the two moves that report a change. Leaving during the dwell, or
 * returning during the grace, cancels the pending move silently.
 */
#include "Core/HomeLayout/PeekHover.h"

namespace velkin {

using Kind = PeekHover::Phase::Kind;

void PeekHover::pointerEntered(const QDateTime& now)
{
    // A second entry keeps the first entry's time.
    if (m_phase.kind == Kind::Idle)
        m_phase = { Kind::Waiting, now };
    else if (m_phase.kind == Kind::Leaving)
        m_phase = { Kind::Open, {} };
}

void PeekHover::pointerLeft(const QDateTime& now)
{
    // A second leave keeps the first leave's time.
    if (m_phase.kind == Kind::Waiting)
        m_phase = {};
    else if (m_phase.kind == Kind::Open)
        m_phase = { Kind::Leaving, now };
}

std::optional<PeekHover::Change> PeekHover::tick(const QDateTime& now)
{
    // `since` is unset in Idle and Open, so this figure counts only after the kind checks below.
    // An entry at 0 ms opens on the first tick at or after 150 ms.
    const auto waited = std::chrono::milliseconds(m_phase.since.msecsTo(now));
    if (m_phase.kind == Kind::Waiting && waited >= dwell) {
        m_phase = { Kind::Open, {} };
        return Change::Open;
    }
    if (m_phase.kind == Kind::Leaving && waited >= grace) {
        m_phase = {};
        return Change::Close;
    }
    return std::nullopt;
}

void PeekHover::reset()
{
    m_phase = {};
}

bool PeekHover::needsTicks() const
{
    return m_phase.kind == Kind::Waiting || m_phase.kind == Kind::Leaving;
}

} // namespace velkin
