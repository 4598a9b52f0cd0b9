#pragma once

#include <QRegion>

// A region of a window's own logical pixels (Qt's units) in the device pixels
// the X server counts, at the window's device pixel ratio.
namespace velkin::DeviceRegion {

// Each rectangle grown outward to whole device pixels: at a fractional ratio
// an edge that falls inside a device pixel takes that pixel, so nothing drawn
// is left out, and two rectangles that meet still meet (their shared edge
// maps to the same pixel from both sides).
QRegion of(const QRegion& logical, qreal ratio);

} // namespace velkin::DeviceRegion
