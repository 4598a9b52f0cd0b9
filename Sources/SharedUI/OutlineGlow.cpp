/*
 * Builds a glow from overlapping translucent strokes, whose colour builds up towards the shape's
 * edge.
 */
#include "SharedUI/OutlineGlow.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace velkin::OutlineGlow {

void paint(QPainter& painter, const QPainterPath& path, const QColor& color, double radius, double lineWidth)
{
    if (!(radius > 0) || color.alpha() == 0 || path.isEmpty())
        return;
    // Radius 6 gives six strokes, from 12 down to 2 wide at line width 0; half of each lies
    // outside the edge, so the widest reaches 6.
    const int layers = std::clamp(int(std::ceil(radius)), 2, 8);
    QColor layer = color;
    layer.setAlphaF(float(color.alphaF() / layers));
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (int i = layers; i >= 1; --i) {
        QPen pen(layer, lineWidth + 2 * radius * i / layers, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.strokePath(path, pen);
    }
    painter.restore();
}

} // namespace velkin::OutlineGlow
