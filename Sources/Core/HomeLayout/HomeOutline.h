#pragma once

#include "Core/Motion/ShapePath.h"

#include <QRectF>

// The silhouette of what hangs from the notch on a neck: the home body, a
// notice and the morning greeting. In a rectangle (y down): the body, a
// rectangle with rounded corners below the top `neckHeight`; the neck,
// `neckWidth` wide and centred, reaching one point into the body so that no
// seam shows; and two concave fillets where the neck meets the body's top.
// The figures overlap; fill them with the non-zero rule.
namespace velkin::HomeOutline {

ShapePath path(const QRectF& rect, double neckWidth, double neckHeight);

} // namespace velkin::HomeOutline
