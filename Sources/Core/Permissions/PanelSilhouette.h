#pragma once

#include "Core/Motion/ShapePath.h"

#include <QRectF>

// The permission panel's outline (y down): the top edge spans the whole
// width, flaring down and inward into a body inset by `ear` on both sides,
// whose lower corners are rounded by `bottomRadius`. Both are held to what
// the rectangle allows, so a panel growing from nothing never turns inside out.
namespace velkin::PanelSilhouette {

inline constexpr double ear = 6;
inline constexpr double bottomRadius = 16;

ShapePath path(const QRectF& rect, double ear = PanelSilhouette::ear,
    double bottomRadius = PanelSilhouette::bottomRadius);

} // namespace velkin::PanelSilhouette
