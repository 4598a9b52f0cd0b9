#pragma once

#include <QPainterPath>
#include <QRectF>

#include <optional>

// The outline of the tour's chips: a rounded body with a small pointed notch
// in the middle of its top edge, whose flanks leave the edge tangentially.
namespace velkin::ChipShape {

// The body is `rect` without its top `notch` points; the notch is twice
// `notch` wide and reaches the top of `rect`. The corner radius is held to
// half the body's height, which is also the default.
QPainterPath path(const QRectF& rect, double notch, std::optional<double> radius = std::nullopt);

} // namespace velkin::ChipShape
