#include "Core/Annotations/HighlightTrail.h"

#include <algorithm>
#include <cmath>

namespace velkin {

bool HighlightTrail::add(QPointF point, quint32 displayID, const QDateTime& time)
{
    if (!m_samples.isEmpty()) {
        const HighlightSample& last = m_samples.last();
        const QPointF step = point - last.point;
        if (last.displayID == displayID && std::hypot(step.x(), step.y()) < minimumMove)
            return false;
    }
    m_samples.append(HighlightSample { .displayID = displayID, .point = point, .time = time });
    return true;
}

double HighlightTrail::segmentOpacity(double age)
{
    if (age <= hold)
        return 1;
    return std::max(0.0, 1 - (age - hold) / fade);
}

QList<UserStroke> HighlightTrail::strokes() const
{
    QList<UserStroke> grouped;
    for (const HighlightSample& sample : m_samples) {
        if (grouped.isEmpty() || grouped.last().displayID != sample.displayID)
            grouped.append(UserStroke { .displayID = sample.displayID });
        grouped.last().points.append(sample.point);
    }

    const auto isLargeEnough = [](const UserStroke& stroke) {
        if (stroke.points.size() < 2)
            return false;
        const auto [minX, maxX] = std::minmax_element(stroke.points.begin(), stroke.points.end(),
                                                      [](QPointF a, QPointF b) { return a.x() < b.x(); });
        const auto [minY, maxY] = std::minmax_element(stroke.points.begin(), stroke.points.end(),
                                                      [](QPointF a, QPointF b) { return a.y() < b.y(); });
        return maxX->x() - minX->x() >= minimumExtent || maxY->y() - minY->y() >= minimumExtent;
    };
    QList<UserStroke> kept;
    std::copy_if(grouped.begin(), grouped.end(), std::back_inserter(kept), isLargeEnough);
    return kept;
}

} // namespace velkin
