/*
 * Fills the cloud's outline with a diagonal gradient, then lays the pair of eyes over it, so the
 * order of the two steps matters.
 */
#include "SharedUI/CloudPuff.h"

#include "SharedUI/MascotShapes.h"
#include "SharedUI/SleepyEye.h"

#include <QLinearGradient>

namespace velkin {

void CloudPuff::paint(QPainter& painter, const QRectF& area) const
{
    const double w = area.width();
    QLinearGradient fill(area.topLeft(), area.bottomRight());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(CloudShape::path(area));
    painter.restore();

    // The eyes' row is raised by 0.02 of the height.
    SleepyEye { eyeOpenness, 0.17 * w }.paintPair(painter, area.center() + QPointF(0, -0.02 * area.height()), 0.14 * w);
}

} // namespace velkin
