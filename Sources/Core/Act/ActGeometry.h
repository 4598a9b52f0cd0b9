#pragma once

#include "Core/Computer/ComputerState.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QtGlobal>

#include <optional>

namespace velkin {

// Where the companion flies before a step: a point in global overlay
// coordinates (bottom-left origin of the main display, y up) and the display
// that holds it.
struct ActFlight {
    QPointF point;
    quint32 displayID = 0;

    bool operator==(const ActFlight&) const = default;
};

// From a screenshot pixel of a reading to the screen point and display of
// the companion's flight.
namespace ActGeometry {

// What the flight needs of a display: its identifier and its frame in
// global overlay coordinates (the main display's origin is (0, 0)).
struct Display {
    quint32 displayID = 0;
    QRectF displayFrame;
    bool operator==(const Display&) const = default;
};

// The global screen point (top-left origin) of a screenshot pixel, scaled by
// the first element with a usable width; nothing without one.
std::optional<QPointF> screenPoint(qint64 x, qint64 y, const ComputerState& reading);

// The flipped point and the display that contains it; nothing without a main
// display or a display containing the point.
std::optional<ActFlight> overlayTarget(const QPointF& point, const QList<Display>& displays);

} // namespace ActGeometry

} // namespace velkin
