/*
 * Binds the two outline items to the shared shape functions: each passes on the rectangle it is
 * given with its own current radii, and keeps no path.
 */
#include "Home/Notch/Views/NotchShapes.h"

#include "Core/Notch/NotchShapes.h"

namespace velkin {

NotchSilhouette::NotchSilhouette(QQuickItem* parent)
    : OutlineItem(parent)
{
}

ShapePath NotchSilhouette::outline(const QRectF& rect) const
{
    return NotchShapes::notchSilhouette(rect, m_cornerRadius);
}

EaredSilhouette::EaredSilhouette(QQuickItem* parent)
    : OutlineItem(parent)
{
}

ShapePath EaredSilhouette::outline(const QRectF& rect) const
{
    return NotchShapes::earedSilhouette(rect, m_ear, m_bottomRadius);
}

} // namespace velkin
