/*
 * Walks the item tree under a root, joins the cached region of each shown area and clips the union
 * to the window.
 */
#include "SharedUI/ShapeArea.h"

#include <QPainterPath>

#include <algorithm>

namespace velkin {

namespace {

void add(const QQuickItem& item, QRegion& region)
{
    // Leaving here skips the whole subtree, so the children of a hidden or fully faded item add
    // nothing.
    if (!item.isVisible() || item.opacity() <= 0)
        return;
    if (const auto* area = qobject_cast<const ShapeArea*>(&item))
        region += area->placedRegion();
    for (const QQuickItem* child : item.childItems())
        add(*child, region);
}

} // namespace

ShapeArea::ShapeArea(QQuickItem* parent)
    : QQuickItem(parent)
{
}

void ShapeArea::setRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
}

const QRegion& ShapeArea::placedRegion() const
{
    const QRectF local = boundingRect();
    const QRectF placed = mapRectToScene(local);
    if (placed == m_placed && m_radius == m_placedRadius)
        return m_region;
    m_placed = placed;
    m_placedRadius = m_radius;
    m_region = QRegion();
    if (!placed.isEmpty() && !local.isEmpty()) {
        // The item's own radius, grown or shrunk as the scene scales it.
        const double grown = std::min(placed.width() / local.width(), placed.height() / local.height());
        // Capped at half the shorter side: radius 30 on a 100 × 40 item scaled by 2 grows to 60
        // and is cut to 40.
        const double radius = std::min(m_radius * grown, std::min(placed.width(), placed.height()) / 2);
        QPainterPath path;
        path.addRoundedRect(placed, radius, radius);
        // A QRegion holds whole points, so toPolygon() rounds the curve's corners to them.
        m_region = QRegion(path.toFillPolygon().toPolygon());
    }
    return m_region;
}

QRegion ShapeArea::region(const QQuickItem& root, const QRect& window)
{
    QRegion region;
    add(root, region);
    return region.intersected(window);
}

} // namespace velkin
