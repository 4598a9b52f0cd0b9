#pragma once

#include "Core/Annotations/UserStroke.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QtGlobal>

namespace velkin {

// One pointer sample of a circle-to-ask gesture.
struct HighlightSample {
    quint32 displayID = 0;
    // Overlay-local point of that display.
    QPointF point;
    QDateTime time;

    bool operator==(const HighlightSample&) const = default;
};

// The pointer samples recorded while the user holds the talk keys and
// circles something, turned into the strokes drawn onto the screenshots.
class HighlightTrail {
public:
    // How the overlay draws the trail.
    static constexpr double lineWidth = 8;
    static constexpr double opacity = 0.4;
    static constexpr double ringDiameter = 80;
    // Seconds a drawn segment stays at full strength, then takes to fade.
    static constexpr double hold = 1;
    static constexpr double fade = 0.5;
    // Seconds the overlay takes to release the trail when the user lets go.
    static constexpr double release = 0.25;
    // A sample closer than this to the previous one on its display is not
    // recorded.
    static constexpr double minimumMove = 0.5;
    // A stroke narrower and lower than this is dropped.
    static constexpr double minimumExtent = 24;

    const QList<HighlightSample>& samples() const { return m_samples; }

    // Records the sample unless it is too close to the previous one on the
    // same display; whether it was recorded.
    bool add(QPointF point, quint32 displayID, const QDateTime& time);

    // The opacity factor (0 to 1) of a segment `age` seconds old.
    static double segmentOpacity(double age);

    // The samples grouped by display into strokes, in order; a pause does
    // not split a stroke, and strokes that are too small are dropped.
    QList<UserStroke> strokes() const;

private:
    QList<HighlightSample> m_samples;
};

} // namespace velkin
