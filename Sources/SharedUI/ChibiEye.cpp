/*
 * Paints the eye as circles stacked from the dark disc up to the white highlights. `disc` places
 * each one in fractions of the shorter side `s`, measured from the centre.
 */
#include "SharedUI/ChibiEye.h"

#include "SharedUI/CentredBox.h"
#include "SharedUI/MascotInk.h"

#include <algorithm>

namespace velkin {

void ChibiEye::paint(QPainter& painter, const QRectF& area) const
{
    const double s = std::min(area.width(), area.height());
    const QPointF centre = area.center();
    const auto disc = [&](double diameter, const QPointF& offset) {
        return centredBox(centre + offset * s, QSizeF(diameter * s, diameter * s));
    };

    painter.save();
    // Moving the origin to the centre and back makes the squash close the eye towards its middle;
    // scaling alone would also shift it up or down the area.
    painter.translate(centre);
    painter.scale(1, std::max(openness, 0.1));
    painter.translate(-centre);

    painter.setPen(Qt::NoPen);
    painter.setBrush(MascotInk::outline());
    painter.drawEllipse(disc(1, {}));
    // A ring from 0.34·s to 0.44·s: dark pupil inside, dark rim outside.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(iris, 0.1 * s));
    painter.drawEllipse(disc(0.78, {}));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(disc(0.30, QPointF(-0.14, -0.15)));
    painter.drawEllipse(disc(0.12, QPointF(0.16, 0.14)));
    painter.restore();
}

} // namespace velkin
