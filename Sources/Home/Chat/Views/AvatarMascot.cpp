/*
 * Clips the base class's picture to a circle: setDisc stores the circle's bounds and asks for a
 * redraw, and paintPicture sets the clip before HomeMascot draws.
 */
#include "Home/Chat/Views/AvatarMascot.h"

#include <QPainter>
#include <QPainterPath>

namespace velkin {

AvatarMascot::AvatarMascot(QQuickItem* parent)
    : HomeMascot(parent)
{
}

void AvatarMascot::setDisc(const QRectF& disc)
{
    if (m_disc == disc)
        return;
    m_disc = disc;
    redraw();
    Q_EMIT discChanged();
}

void AvatarMascot::paintPicture(QPainter& painter)
{
    if (m_disc.isEmpty())
        return;
    QPainterPath circle;
    circle.addEllipse(m_disc);
    painter.save();
    // Intersecting keeps any clip the painter already has.
    painter.setClipPath(circle, Qt::IntersectClip);
    HomeMascot::paintPicture(painter);
    painter.restore();
}

} // namespace velkin
