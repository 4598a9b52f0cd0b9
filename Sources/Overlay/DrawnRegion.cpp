/*
 * Works out which part of a window an item tree draws on, as a region in scene coordinates. `of`
 * walks down from the root, adding each drawing item's bounding rectangle, or for a LayerCanvas
 * just its painted areas. The total is then cut to the window.
 */
#include "Overlay/DrawnRegion.h"

#include "Overlay/LayerCanvas.h"

#include <QPolygonF>
#include <QQuickItem>
#include <QTransform>

namespace velkin::DrawnRegion {

namespace {

// How the scene places the item's points (moved, scaled and turned).
QTransform toScene(const QQuickItem& item)
{
    // Three mapped points give the whole transform: with origin (100, 50) and scale 2, point (3,
    // 4) lands on (106, 58).
    const QPointF origin = item.mapToScene(QPointF(0, 0));
    const QPointF x = item.mapToScene(QPointF(1, 0)) - origin;
    const QPointF y = item.mapToScene(QPointF(0, 1)) - origin;
    return QTransform(x.x(), x.y(), y.x(), y.y(), origin.x(), origin.y());
}

QRegion painted(const LayerCanvas& canvas, const QRect& bounds)
{
    const QTransform transform = toScene(canvas);
    QRegion region;
    for (const QPainterPath& area : canvas.paintedAreas()) {
        for (const QPolygonF& polygon : area.toFillPolygons(transform))
            region += QRegion(polygon.toPolygon(), Qt::WindingFill);
    }
    return region.intersected(bounds);
}

void add(const QQuickItem& item, QRegion& region)
{
    // Returning here drops the children too, since they are hidden or faded out with their parent.
    if (!item.isVisible() || item.opacity() <= 0)
        return;
    if (item.flags().testFlag(QQuickItem::ItemHasContents)) {
        const QRect bounds = item.mapRectToScene(item.boundingRect()).toAlignedRect();
        const auto* canvas = qobject_cast<const LayerCanvas*>(&item);
        region += canvas ? painted(*canvas, bounds) : QRegion(bounds);
    }
    for (const QQuickItem* child : item.childItems())
        add(*child, region);
}

} // namespace

QRegion of(const QQuickItem& root, const QRect& window)
{
    QRegion region;
    add(root, region);
    return region.intersected(window);
}

} // namespace velkin::DrawnRegion
