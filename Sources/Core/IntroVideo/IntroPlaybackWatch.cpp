/*
 * Judges playback from timestamps passed in by the caller: before readiness the load timeout runs
 * from the start, afterwards the stall timeout runs from the last progress.
 */
#include "Core/IntroVideo/IntroPlaybackWatch.h"

#include "Core/IntroVideo/IntroVideoTiming.h"

#include <utility>

namespace velkin {

namespace {

double secondsBetween(const QDateTime& from, const QDateTime& to) { return double(from.msecsTo(to)) / 1000; }

} // namespace

IntroPlaybackWatch::IntroPlaybackWatch(QDateTime startedAt) : m_startedAt(std::move(startedAt)) { }

void IntroPlaybackWatch::markReady(const QDateTime& at)
{
    // Readiness counts as the first progress, so the stall clock starts here.
    if (!m_lastProgressAt)
        m_lastProgressAt = at;
}

void IntroPlaybackWatch::observe(double time, const QDateTime& at)
{
    // The negated comparison also turns away NaN. A repeated or earlier time does not restart the
    // stall clock.
    if (!m_lastProgressAt || !(time > m_furthest))
        return;
    m_furthest = time;
    m_lastProgressAt = at;
}

IntroPlaybackWatch::Verdict IntroPlaybackWatch::verdict(const QDateTime& now) const
{
    if (!m_lastProgressAt)
        return secondsBetween(m_startedAt, now) >= IntroVideoTiming::loadTimeout ? Verdict::LoadTimedOut : Verdict::Fine;
    return secondsBetween(*m_lastProgressAt, now) >= IntroVideoTiming::stallTimeout ? Verdict::Stalled : Verdict::Fine;
}

} // namespace velkin
