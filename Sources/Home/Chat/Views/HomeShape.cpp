/*
 * Supplies the outline for OutlineItem, built from the item's rectangle and the neck's size.
 */
#include "Home/Chat/Views/HomeShape.h"

#include "Core/HomeLayout/HomeOutline.h"

namespace velkin {

HomeShape::HomeShape(QQuickItem* parent)
    : OutlineItem(parent)
{
}

ShapePath HomeShape::outline(const QRectF& rect) const
{
    return HomeOutline::path(rect, m_neckWidth, m_neckHeight);
}

} // namespace velkin
