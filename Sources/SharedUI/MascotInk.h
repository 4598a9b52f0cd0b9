#pragma once

#include <QColor>
#include <QPen>

// The one dark ink of the mascots: every outline, pupil and mouth.
namespace velkin::MascotInk {

const QColor& outline();
// The puff pal's face and the agents' paws.
const QColor& skin();

// A stroke of the ink: centred on the edge, butt caps, mitred joins.
QPen pen(double width);

} // namespace velkin::MascotInk
