#include "Core/Routines/WallClock.h"

#include <QList>

#include <algorithm>

namespace velkin::WallClock {

namespace {

// No zone is further than a day from UTC, so the transitions within two days
// either side of the wall time are all that can bear on it.
constexpr qint64 searchWindow = 2 * 86400;

QDateTime utcAt(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

} // namespace

std::optional<QDateTime> instant(QDate day, QTime time, const QTimeZone& zone)
{
    const QDateTime wallAsUtc(day, time, Qt::UTC);
    if (!wallAsUtc.isValid() || !zone.isValid())
        return std::nullopt;
    const qint64 wall = wallAsUtc.toSecsSinceEpoch();

    const QDateTime from = utcAt(wall - searchWindow);
    const int offsetBefore = zone.offsetFromUtc(from);
    const auto transitions = zone.hasTransitions() ? zone.transitions(from, utcAt(wall + searchWindow))
                                                   : QTimeZone::OffsetDataList();

    // Every offset in force near the wall time that actually maps it back to
    // itself gives one occurrence; the earliest is the first.
    QList<int> offsets { offsetBefore };
    for (const auto& transition : transitions)
        offsets.append(transition.offsetFromUtc);
    std::optional<qint64> earliest;
    for (const int offset : offsets) {
        const qint64 candidate = wall - offset;
        if (zone.offsetFromUtc(utcAt(candidate)) == offset)
            earliest = earliest ? std::min(*earliest, candidate) : candidate;
    }
    if (earliest)
        return utcAt(*earliest);

    // The time was skipped: the next time that exists is the transition
    // whose forward jump passes over it.
    int previous = offsetBefore;
    for (const auto& transition : transitions) {
        const qint64 at = transition.atUtc.toSecsSinceEpoch();
        if (transition.offsetFromUtc > previous && wall >= at + previous && wall < at + transition.offsetFromUtc)
            return utcAt(at);
        previous = transition.offsetFromUtc;
    }
    return std::nullopt;
}

} // namespace velkin::WallClock
