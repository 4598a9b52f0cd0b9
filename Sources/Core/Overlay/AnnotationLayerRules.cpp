/*
 * Turns trace start times into what the layer draws. The time from elapsed() feeds traceProgress()
 * and captionOpacity(), and a progress from 0 to 1 is the kind of fraction trimmed() cuts the
 * outline by. An outline without a start gets infinity, which both clamp to 1, so it needs no case
 * of its own.
 */
#include "Core/Overlay/AnnotationLayerRules.h"

#include "Core/Support/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velkin::AnnotationLayerRules {

namespace {

double lengthOf(QPointF from, QPointF to)
{
    return std::hypot(to.x() - from.x(), to.y() - from.y());
}

double lengthOf(const OutlinePath::Polyline& line)
{
    double total = 0;
    for (qsizetype i = 1; i < line.size(); ++i)
        total += lengthOf(line[i - 1], line[i]);
    return total;
}

} // namespace

InkStyle style(AnnotationInk ink)
{
    switch (ink) {
    case AnnotationInk::Accent:
        return { .lineWidth = OutlinePath::lineWidth, .glowOpacity = 0.45, .glowRadius = 3 };
    case AnnotationInk::White:
        return { .lineWidth = 2.5, .glowOpacity = 0.6, .glowRadius = 4 };
    }
    return {};
}

double traceProgress(double elapsed)
{
    // NaN is tested first because std::clamp would hand it back unchanged.
    return std::isnan(elapsed) ? 1 : std::clamp(elapsed / traceSeconds, 0.0, 1.0);
}

double captionOpacity(double elapsed)
{
    return std::isnan(elapsed) ? 1 : std::clamp(elapsed / captionFadeIn, 0.0, 1.0);
}

double elapsed(const std::optional<QDateTime>& traceStart, const QDateTime& now)
{
    if (!traceStart)
        return std::numeric_limits<double>::infinity();
    // A start later than now gives a negative time, which the clamps above turn into 0.
    return double(traceStart->msecsTo(now)) / 1000;
}

std::optional<QDateTime> redrawUntil(const QHash<QUuid, QDateTime>& traceStarts)
{
    if (traceStarts.isEmpty())
        return std::nullopt;
    const QDateTime latest = *std::max_element(traceStarts.cbegin(), traceStarts.cend());
    return latest.addMSecs(qint64(redrawSeconds * 1000));
}

QSizeF captionSizeEstimate(const QString& caption)
{
    return { double(Text::characterCount(caption)) * captionCharacterWidth + 2 * captionPadding, captionHeight };
}

QList<OutlinePath::Polyline> trimmed(const QList<OutlinePath::Polyline>& polylines, double fraction)
{
    if (fraction >= 1)
        return polylines;
    double total = 0;
    for (const OutlinePath::Polyline& line : polylines)
        total += lengthOf(line);
    // A negative fraction counts as 0, so the loop below stops at once and nothing is kept.
    double remaining = std::max(fraction, 0.0) * total;

    QList<OutlinePath::Polyline> kept;
    for (const OutlinePath::Polyline& line : polylines) {
        if (line.isEmpty())
            continue;
        if (remaining <= 0)
            break;
        OutlinePath::Polyline part { line.first() };
        for (qsizetype i = 1; i < line.size() && remaining > 0; ++i) {
            const double step = lengthOf(line[i - 1], line[i]);
            // A step of no length always fits, so the division below never sees a zero step.
            if (step <= remaining) {
                part.append(line[i]);
                remaining -= step;
                continue;
            }
            // Two steps of 10 at fraction 0.75 leave 15: the first is kept whole, the second is
            // cut at 5 / 10 of its way.
            part.append(line[i - 1] + (line[i] - line[i - 1]) * (remaining / step));
            remaining = 0;
        }
        kept.append(part);
    }
    return kept;
}

} // namespace velkin::AnnotationLayerRules
