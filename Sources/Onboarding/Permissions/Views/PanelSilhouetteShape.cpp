/*
 * Fills the panel's outline in black and repaints it when the ear or the bottom radius changes.
 */
#include "Onboarding/Permissions/Views/PanelSilhouetteShape.h"

#include "SharedUI/ShapePaths.h"

#include <QPainter>

namespace velkin {

PanelSilhouetteShape::PanelSilhouetteShape(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void PanelSilhouetteShape::setEar(double ear)
{
    // An exact comparison is enough here, since it only has to catch the same value being set
    // again.
    if (ear == m_ear)
        return;
    m_ear = ear;
    update();
    Q_EMIT earChanged();
}

void PanelSilhouetteShape::setBottomRadius(double radius)
{
    if (radius == m_bottomRadius)
        return;
    m_bottomRadius = radius;
    update();
    Q_EMIT bottomRadiusChanged();
}

QPainterPath PanelSilhouetteShape::silhouette() const
{
    // Built anew from the current bounds on each call, so a resized item needs no cached path
    // updated.
    return ShapePaths::painterPath(PanelSilhouette::path(boundingRect(), m_ear, m_bottomRadius));
}

void PanelSilhouetteShape::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(silhouette(), Qt::black);
}

} // namespace velkin
