#include "Onboarding/Permissions/Views/PanelSilhouetteShape.h"

#include "Core/Permissions/PanelSilhouette.h"
#include "SharedUI/ShapePaths.h"

#include <QPainter>

namespace velkin {

PanelSilhouetteShape::PanelSilhouetteShape(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void PanelSilhouetteShape::setEar(double ear)
{
    if (ear == m_ear)
        return;
    m_ear = ear;
    update();
    Q_EMIT earChanged();
}

void PanelSilhouetteShape::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(ShapePaths::painterPath(PanelSilhouette::path(boundingRect(), m_ear)), Qt::black);
}

} // namespace velkin
