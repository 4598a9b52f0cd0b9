/*
 * Paints the eye as a round-ended white stroke along an arc path fitted to a centred box.
 */
#include "SharedUI/SleepyEye.h"

#include "SharedUI/CentredBox.h"
#include "SharedUI/MascotShapes.h"

#include <QPen>

namespace velkin {

QSizeF SleepyEye::size() const
{
    return { width, 0.45 * width };
}

void SleepyEye::paint(QPainter& painter, const QPointF& centre) const
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // At width 8 the stroke is 2.4 thick, reaching 1.2 past its path.
    painter.setPen(QPen(Qt::white, 0.3 * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(EyeArc { openness }.path(centredBox(centre, size())));
    painter.restore();
}

void SleepyEye::paintPair(QPainter& painter, const QPointF& rowCentre, double gap) const
{
    // Gap 4 and width 8 put the centres 6 either side.
    const QPointF apart((gap + width) / 2, 0);
    paint(painter, rowCentre - apart);
    paint(painter, rowCentre + apart);
}

} // namespace velkin
