/*
 * Works out what one display's highlight layer draws at a given moment from recorded samples,
 * start and end times, and a click. Nothing is kept between calls, so the caller supplies the
 * whole state each time. Trail strength is rounded to tenths so that neighbouring segments can be
 * joined into longer runs, while the ring opacities stay continuous.
 */
#include "Core/Overlay/HighlightLayerRules.h"

#include <algorithm>
#include <cmath>

namespace velkin::HighlightLayerRules {

namespace {

double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return double(from.msecsTo(to)) / 1000;
}

// Opacity in whole tenths, taken from the later sample's age: an opacity of 0.26 gives 2.6, which
// rounds to level 3.
int level(const HighlightSample& later, const QDateTime& now)
{
    return int(std::round(HighlightTrail::segmentOpacity(secondsBetween(later.time, now)) * 10));
}

// The first sample of the pairs that can still be seen: a segment whose later
// sample is older than the hold and the fade is drawn at no strength, and the
// samples are recorded in time order, so a long trail costs only its visible
// end on every frame.
qsizetype firstVisible(const QList<HighlightSample>& samples, const QDateTime& now)
{
    // Walks back from the newest sample and stops on the first expired one, which is still needed
    // as the start of the oldest visible segment. An empty list gives -1, which `runs` raises to
    // 0.
    qsizetype first = samples.size() - 1;
    while (first > 0 && secondsBetween(samples[first].time, now) < HighlightTrail::hold + HighlightTrail::fade)
        --first;
    return first;
}

} // namespace

QList<HighlightRun> runs(const QList<HighlightSample>& samples, quint32 displayID, const QDateTime& now)
{
    QList<HighlightRun> closed;
    std::optional<HighlightRun> open;
    int openLevel = 0;
    // A level 0 run is dropped here rather than when it is opened. The reset matters because a
    // moved-from optional still holds a value.
    const auto close = [&] {
        if (open && openLevel > 0) {
            open->strength = openLevel / 10.0;
            closed.append(std::move(*open));
        }
        open.reset();
    };

    for (qsizetype i = std::max<qsizetype>(firstVisible(samples, now), 0); i + 1 < samples.size(); ++i) {
        const HighlightSample& earlier = samples[i];
        const HighlightSample& later = samples[i + 1];
        if (earlier.displayID != displayID || later.displayID != displayID) {
            close();
            continue;
        }
        const int pairLevel = level(later, now);
        if (open && openLevel == pairLevel) {
            open->points.append(later.point);
            continue;
        }
        // The new run begins at the earlier point, which the previous run ended on, so a change of
        // strength leaves no gap in the line.
        close();
        open = HighlightRun { .points = { earlier.point, later.point } };
        openLevel = pairLevel;
    }
    close();
    return closed;
}

double releaseFade(const std::optional<QDateTime>& endedAt, const QDateTime& now)
{
    if (!endedAt)
        return 1;
    return std::max(0.0, 1 - secondsBetween(*endedAt, now) / HighlightTrail::release);
}

std::optional<double> pointerRingOpacity(bool isHighlighting, const std::optional<QDateTime>& startedAt,
                                         const std::optional<QDateTime>& endedAt,
                                         std::optional<quint32> cursorDisplayID, quint32 displayID,
                                         const QDateTime& now)
{
    // An absent cursor display compares unequal to any number, so it also means no ring.
    if (cursorDisplayID != displayID)
        return std::nullopt;
    if (isHighlighting)
        return startedAt ? std::min(secondsBetween(*startedAt, now) / pointerRingFadeIn, 1.0) : 1.0;
    // `releaseFade` gives 1 when there is no end time, so `endedAt` has to be tested separately
    // before a highlight that is not running may draw a ring.
    const double fade = releaseFade(endedAt, now);
    if (!endedAt || fade <= 0)
        return std::nullopt;
    return fade;
}

std::optional<double> clickRingOpacity(const std::optional<ClickRing>& ring, quint32 displayID, const QDateTime& now)
{
    if (!ring || ring->displayID != displayID)
        return std::nullopt;
    const double age = secondsBetween(ring->at, now);
    if (!(age < clickRingSeconds))
        return std::nullopt;
    return 1 - age / clickRingSeconds;
}

// No time is passed in, so an end time or click ring counts as moving until the caller clears it,
// even after its fade is over.
bool isAnimating(bool isHighlighting, const std::optional<QDateTime>& endedAt, const std::optional<ClickRing>& ring)
{
    return isHighlighting || endedAt || ring;
}

} // namespace velkin::HighlightLayerRules
