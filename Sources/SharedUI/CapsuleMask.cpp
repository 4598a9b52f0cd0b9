/*
 * Tests a point against the capsule built afresh from the item's current bounds.
 */
#include "SharedUI/CapsuleMask.h"

#include "SharedUI/Capsule.h"

namespace velkin {

CapsuleMask::CapsuleMask(QQuickItem* parent)
    : QQuickItem(parent)
{
}

bool CapsuleMask::contains(const QPointF& point) const
{
    return Capsule::path(boundingRect()).contains(point);
}

} // namespace velkin
