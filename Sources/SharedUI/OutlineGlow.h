#pragma once

#include <QColor>
#include <QPainterPath>

class QPainter;

// A soft glow around any shape, like a blurred shadow of the shape in one
// colour: strokes of the shape's outline, widest and faintest first, so it
// looks the same in every renderer and costs a few strokes per paint, with
// no image to keep (for shapes that change every frame; Glow blurs an
// ellipse once and keeps it).
namespace velkin::OutlineGlow {

// The glow reaches `radius` points beyond the shape's edge. A path that is
// itself drawn as a line of `lineWidth` glows around that line.
void paint(QPainter& painter, const QPainterPath& path, const QColor& color, double radius, double lineWidth = 0);

} // namespace velkin::OutlineGlow
